#pragma once

#include "core/common/ProfileFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// File names and paths as the game lists of Palvoreen.ini keep them: in double quotes (so blanks
// at either end survive the profile file's trimming), with "%" and what a profile line cannot
// hold (bytes of names that are not UTF-8, line breaks) as "%XX". A plain name reads as itself.
namespace StoredNames {

// The value to write, quotes included.
QString encode(const QString &name);
// The name again from the value as read (the profile file removes the quotes); text that is
// not such an encoding is taken as it is.
QString decode(const QString &stored);

// A name of the list renamed in place (an entry already of the new name goes); false when the
// list does not hold the old name.
bool rename(QStringList &names, const QString &oldName, const QString &newName);

// A list kept in numbered keys of one section (Juego1, Juego2...): the names of the first
// `slots` keys, in order, each once, empty keys skipped.
QStringList readSlots(const ProfileSection &section, const QString &prefix, int slots);
// The writes that make those keys hold `names` and blank the rest of the first `slots`; keys that
// already hold theirs are left out, so an unchanged list writes nothing.
QList<ProfileFile::Write> slotWrites(const ProfileSection &section, const QString &sectionName,
    const QString &prefix, const QStringList &names, int slots);

} // namespace StoredNames
