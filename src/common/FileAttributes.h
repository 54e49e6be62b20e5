#pragma once

#include <QString>

// The Windows file attributes the program relies on, in Unix terms.
namespace FileAttributes {

// "Read-only": the user cannot write the file, or no write permission bit is set at all
// (so the mark holds even for an administrator, as on Windows).
bool isReadOnly(const QString &path);
// "Reset to the archive attribute": make the file writable by its owner. False on failure.
bool makeWritable(const QString &path);

} // namespace FileAttributes
