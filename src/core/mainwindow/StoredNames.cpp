/*
 * Converts names to and from the quoted, percent-escaped form the settings file keeps, and keeps
 * lists in numbered slots in step with it. readSlots and slotWrites both decode what is stored, so
 * comparisons are always between names, never between encodings.
 */
#include "core/mainwindow/StoredNames.h"

namespace {

constexpr char16_t FirstEscape = 0xDC80; // NativeNames' escape of the byte 0x80 ... 0xFF
constexpr char16_t LastEscape = 0xDCFF;

// The digits encode() writes.
const QString HexDigits = QStringLiteral("0123456789ABCDEF");

} // namespace

namespace StoredNames {

QString encode(const QString &name)
{
    QString stored = QStringLiteral("\"");
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'%' || u == u'\r' || u == u'\n')
            stored += QStringLiteral("%%1").arg(int(u), 2, 16, QChar(u'0')).toUpper();
        else if (u >= FirstEscape && u <= LastEscape)
            stored += QStringLiteral("%%1").arg(int(u - FirstEscape + 0x80), 2, 16).toUpper();
        else
            stored += c;
    }
    return stored + u'"';
}

QString decode(const QString &stored)
{
    QString name;
    name.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // A "%" is taken as an escape only with two more characters that are both uppercase hex
        // digits. Otherwise it stays literal, so "%e9" or a trailing "%4" read as typed.
        const int high = i + 2 < stored.size() && stored[i] == u'%' ? int(HexDigits.indexOf(stored[i + 1])) : -1;
        const int low = high >= 0 ? int(HexDigits.indexOf(stored[i + 2])) : -1;
        if (low < 0) {
            name += stored[i];
            continue;
        }
        const int byte = high * 16 + low;
        // Values from 0x80 up return to NativeNames' escape range; lower ones become the plain
        // character.
        name += byte >= 0x80 ? QChar(char16_t(FirstEscape + byte - 0x80)) : QChar(char16_t(byte));
        i += 2;
    }
    return name;
}

bool rename(QStringList &names, const QString &oldName, const QString &newName)
{
    if (!names.contains(oldName) || oldName == newName)
        return false;
    // Removing newName first avoids a duplicate; oldName differs from it, so indexOf still finds
    // it.
    names.removeAll(newName);
    names[names.indexOf(oldName)] = newName;
    return true;
}

QStringList readSlots(const ProfileSection &section, const QString &prefix, int slots)
{
    QStringList names;
    for (int i = 1; i <= slots; ++i) {
        const QString name = decode(section.readString(prefix + QString::number(i), QString()));
        // Empty and repeated values are skipped, so the names after them move up a place.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

QList<ProfileFile::Write> slotWrites(const ProfileSection &section, const QString &sectionName,
    const QString &prefix, const QStringList &names, int slots)
{
    QList<ProfileFile::Write> writes;
    for (int i = 0; i < slots; ++i) {
        const QString key = prefix + QString::number(i + 1);
        const QString wanted = i < names.size() ? names[i] : QString();
        // Comparing decoded values leaves a key alone when it already means the wanted name; a
        // slot with nothing wanted is written empty to blank it.
        if (decode(section.readString(key, QString())) != wanted)
            writes.append({sectionName, key, wanted.isEmpty() ? QString() : encode(wanted)});
    }
    return writes;
}

} // namespace StoredNames
