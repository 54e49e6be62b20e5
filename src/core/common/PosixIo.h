#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The system-call loops every raw file descriptor needs: retry on EINTR, carry on after a
// short read or write, and report the error number. No allocation except in readAll, so the
// write and read loops may run in a forked child before exec.
namespace PosixIo {

// open() with O_CLOEXEC added, retried while a signal interrupts it; -1 with errno set.
int openRetry(const char *path, int flags, mode_t mode = 0);

// Reads until `size` bytes are in or the end of the file: the count read (short only at the
// end), or -1 with errno set.
ssize_t readFully(int fd, char *data, size_t size);

// Appends everything up to the end of the file to `bytes`; 0, or the error number.
int readAll(int fd, QByteArray &bytes);

// Writes every byte: 0, or the error number (EIO when the system writes nothing).
int writeAll(int fd, const char *data, size_t size);
// The same at `offset`, leaving the file position alone.
int pwriteAll(int fd, const char *data, size_t size, off_t offset);

// Writes a file's or a folder's data to the disk (`extraFlags` as O_DIRECTORY): whether it
// could be opened and synced.
bool syncPath(const char *path, int extraFlags = 0);

// The system's text for an error number.
QString errorText(int error);

// Closes `fd`: 0, or the error number. EINTR counts as closed, as Linux has released the
// descriptor by then and a second close could hit another file.
int closeChecked(int fd);

} // namespace PosixIo
