#pragma once

#include <QString>

// The copy of a ROM in the private short folder, used when the command line must be short.
// It never replaces or deletes a file it did not make: a name already taken gets a number.
namespace ShortCopy {

// Where the copy of this ROM goes when the name is free (shown in the preview).
QString shortName(const QString &rom);
// The same in another folder (a Wine prefix's drive C:).
QString shortName(const QString &rom, const QString &folder);

struct Copy
{
    QString path; // what the emulator is given
    bool made = false; // true when this call made the file, which may then be deleted
};

// Makes the copy, writable by the user. A ROM already in the short folder is used as it is.
// When the copy fails the short name is still returned, unmade, as the launch goes on.
Copy make(const QString &rom);
// The same in another folder, created when missing but otherwise left as it is.
Copy make(const QString &rom, const QString &folder);

} // namespace ShortCopy
