#include "core/settings/KeyboardOptions.h"

namespace KeyboardOptions {

const QStringList &keyNames()
{
    // N comes before M: the emulator's own order, kept because the indices are stored.
    static const QStringList names = [] {
        QStringList list;
        for (const char16_t *name :
            {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"N", u"M", u"Ñ", u"O",
                u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z", u"F1", u"F2", u"F3", u"F4",
                u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12", u"INS", u"DEL", u"NUM", u"SCR",
                u"HOME", u"END", u"TAB", u"ENTER", u"CAPS", u"LSHIFT", u"RSHIFT", u"LCONTROL", u"RCONTROL",
                u"ALT", u"SPACE", u"PGUP", u"PGDOWN", u"UP", u"DOWN", u"LEFT", u"RIGHT"})
            list << QString::fromUtf16(name);
        return list;
    }();
    return names;
}

QString keyName(int index)
{
    return keyNames().value(selectionFor(index));
}

int selectionFor(int storedIndex)
{
    return storedIndex >= 0 && storedIndex < KeyNameCount ? storedIndex : -1;
}

QString keysLine(const QStringList &names)
{
    // The emulator expects the closing bracket followed by one blank.
    return QStringLiteral("-keys [") + names.join(QStringLiteral("][")) + QStringLiteral("] ");
}

QString autofireText(const Autofire &autofire, bool on)
{
    // Off is a single blank, not an empty line.
    return on ? QString::fromUtf16(autofire.onText) : QStringLiteral(" ");
}

QString autofireTextOnLoad(const Autofire &autofire, bool on, const QString &current)
{
    // Off keeps the line untouched unless it still asks for autofire, so a first start with
    // no settings leaves the empty lines the option file begins with.
    if (on || current == QString::fromUtf16(autofire.onText))
        return autofireText(autofire, on);
    return current;
}

} // namespace KeyboardOptions
