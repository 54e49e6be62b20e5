#pragma once

#include <QString>

// The Windows file attributes the program relies on, in Unix terms.
namespace FileAttributes {

// "Read-only": the user may not write the file by its permission bits (the mark holds even
// for the superuser, as the read-only attribute does on Windows). False for a missing file.
bool isReadOnly(const QString &path);
// "Reset to the archive attribute": make the file writable by its owner. False on failure, and
// for a symbolic link, which is left alone: the file it points to is not the program's to change.
bool makeWritable(const QString &path);

} // namespace FileAttributes
