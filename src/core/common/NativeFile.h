#pragma once

#include <QDateTime>
#include <QString>

class QFile;

// File operations on paths that may hold escaped bytes (see NativeNames): they act on the
// file's real name. A path without escapes goes through Qt as usual.
namespace NativeFile {

// A regular file (a symbolic link to one counts).
bool isFile(const QString &path);
// Anything at that path, a dangling link included.
bool exists(const QString &path);
QDateTime lastModified(const QString &path);
// Opens an existing file for reading into `file` (whose file name stays empty for an escaped path).
bool openForReading(QFile &file, const QString &path);
// Never replaces a file: false when `to` exists.
bool rename(const QString &from, const QString &to);
bool remove(const QString &path);
// Never overwrites; the copy gets the source's permissions.
bool copy(const QString &from, const QString &to);
// Moves the file at an absolute path to the desktop trash (the freedesktop.org layout), keeping
// its bytes; false for a relative path.
bool moveToTrash(const QString &path);

} // namespace NativeFile
