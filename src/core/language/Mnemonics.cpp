/*
 * Chooses keyboard mnemonics for a set of captions and strips them again for display. marked()
 * walks the captions in order and keeps a set of case-folded characters already used. For each
 * caption, choose() tries three passes, each looser than the last. The caption is then rebuilt
 * with '&' before the chosen character and every literal '&' doubled.
 */
#include "core/language/Mnemonics.h"

#include <QSet>

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    // ASCII only: the code is below 0x80 and is a letter or digit, so 'é' fails here and is left
    // to the last pass.
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

bool startsWord(const QString &text, qsizetype i)
{
    // A character starts a word at index 0 or after a non-letter, non-digit. In "Cambiar Nombre",
    // 'N' at index 8 starts a word.
    return i == 0 || !text.at(i - 1).isLetterOrNumber();
}

// The index of the character to mark, or -1.
qsizetype choose(const QString &caption, const QSet<QString> &taken)
{
    const auto free = [&](qsizetype i) {
        const QChar c = caption.at(i);
        // Case folding makes 'a' and 'A' the same key, so one blocks the other.
        return c.isLetterOrNumber() && !taken.contains(QString(c).toCaseFolded());
    };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (isAsciiLetterOrDigit(caption.at(i)) && startsWord(caption, i) && free(i))
            return i;
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (isAsciiLetterOrDigit(caption.at(i)) && free(i))
            return i;
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (free(i))
            return i;
    }
    return -1;
}

} // namespace

QStringList Mnemonics::marked(const QStringList &captions)
{
    QSet<QString> taken;
    QStringList result;
    result.reserve(captions.size());
    for (const QString &caption : captions) {
        const qsizetype chosen = choose(caption, taken);
        // A caption with no free character takes nothing from the set.
        if (chosen >= 0)
            taken.insert(QString(caption.at(chosen)).toCaseFolded());
        QString text;
        text.reserve(caption.size() + 2);
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == chosen)
                text += u'&';
            // A literal '&' is doubled after any marker: "A&B" with index 0 chosen becomes
            // "&A&&B".
            if (caption.at(i) == u'&')
                text += u'&';
            text += caption.at(i);
        }
        result.append(text);
    }
    return result;
}

QString Mnemonics::shown(const QString &marked)
{
    QString text;
    text.reserve(marked.size());
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked.at(i) == u'&') {
            // A single '&' is dropped. At a pair, the index skips to the second '&', which is then
            // copied once.
            if (i + 1 < marked.size() && marked.at(i + 1) == u'&')
                ++i; // "&&" shows one '&'
            else
                continue;
        }
        text += marked.at(i);
    }
    return text;
}
