/*
 * Keeps the favourite games as numbered slots plus a count in one settings section. Each call
 * reads the section afresh. toggle and renamed change a copy of the list and hand it to store,
 * which writes everything back in one batch.
 */
#include "core/mainwindow/Favourites.h"

#include "core/mainwindow/StoredNames.h"

ProfileKey<QString> Favourites::entryKey(int number)
{
    return {Count.section, EntryPrefix + QString::number(number), QString()};
}

QStringList Favourites::names() const
{
    const ProfileSection section = m_settings.readSection(Count.section);
    return StoredNames::readSlots(section, EntryPrefix, section.readInteger(Count.name, Count.defaultValue));
}

QSet<QString> Favourites::nameSet() const
{
    const QStringList list = names();
    return QSet<QString>(list.begin(), list.end());
}

bool Favourites::toggle(const QString &name)
{
    if (name.isEmpty())
        return false;
    QStringList after = names();
    // removeAll returns how many copies it dropped. Zero means the name was not marked, so it is
    // appended at the end; otherwise every copy is gone and it stays unmarked.
    const bool marked = !after.removeAll(name);
    if (marked)
        after.append(name);
    store(after);
    return marked;
}

void Favourites::renamed(const QString &oldName, const QString &newName)
{
    QStringList after = names();
    if (StoredNames::rename(after, oldName, newName))
        store(after);
}

void Favourites::store(const QStringList &after)
{
    // One write for all the keys: the slots that change, those no longer in use blanked, the count.
    const ProfileSection section = m_settings.readSection(Count.section);
    // Covering the old count lets the write reach slots the shorter list no longer fills: going
    // from 3 names to 2 still writes slot 3.
    const int slots = qMax(int(after.size()), section.readInteger(Count.name, Count.defaultValue));
    QList<ProfileFile::Write> writes = StoredNames::slotWrites(section, Count.section, EntryPrefix, after, slots);
    writes.append({Count.section, Count.name, QString::number(after.size())});
    m_settings.writeStrings(writes);
}
