/*
 * Keeps the recently launched games in numbered settings slots. Each method reads the slots as
 * stored now through StoredNames, edits the list in memory and passes it to store, which writes
 * only the slots whose value differs.
 */
#include "core/mainwindow/RecentGames.h"

#include "core/common/NativeFile.h"
#include "core/mainwindow/StoredNames.h"

ProfileKey<QString> RecentGames::entryKey(int number)
{
    return {Section, EntryPrefix + QString::number(number), QString()};
}

QStringList RecentGames::paths() const
{
    return StoredNames::readSlots(m_settings.readSection(Section), EntryPrefix, Size);
}

void RecentGames::launched(const QString &path)
{
    if (path.isEmpty())
        return;
    QStringList list = paths();
    // removeAll before prepend keeps the path once, and mid drops the oldest. For example, a full
    // list of ten plus a new path keeps the new one and the nine newest.
    list.removeAll(path);
    list.prepend(path);
    store(list.mid(0, Size));
}

bool RecentGames::stillThere(const QString &path)
{
    if (NativeFile::isFile(path))
        return true;
    QStringList list = paths();
    // The list is written only when the path was on it, but the hook runs either way.
    if (list.removeAll(path))
        store(list);
    if (m_missing)
        m_missing(path);
    return false;
}

void RecentGames::renamed(const QString &oldPath, const QString &newPath)
{
    QStringList list = paths();
    if (StoredNames::rename(list, oldPath, newPath))
        store(list);
}

void RecentGames::store(const QStringList &paths)
{
    const QList<ProfileFile::Write> writes
        = StoredNames::slotWrites(m_settings.readSection(Section), Section, EntryPrefix, paths, Size);
    if (!writes.isEmpty())
        m_settings.writeStrings(writes);
}
