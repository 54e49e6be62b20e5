/*
 * Wraps raw descriptor calls in loops that retry on EINTR and keep going after short reads or
 * writes, returning errno values rather than throwing.
 */
#include "core/common/PosixIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace PosixIo {

namespace {

// Calls `write` on what is left until all is written: 0, or the error number.
template <typename Write> int writeLoop(const char *data, size_t size, Write write)
{
    while (size > 0) {
        const ssize_t n = write(data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 would loop forever, so it is reported as EIO.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        data += n;
        size -= size_t(n);
    }
    return 0;
}

} // namespace

int openRetry(const char *path, int flags, mode_t mode)
{
    int fd;
    do {
        // O_CLOEXEC is always added, so the descriptor does not leak into a program started with
        // exec.
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t readFully(int fd, char *data, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        // End of file: the count may be below `size`.
        if (n == 0)
            break;
        got += size_t(n);
    }
    return ssize_t(got);
}

int readAll(int fd, QByteArray &bytes)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        // Appends to whatever `bytes` already holds.
        bytes.append(buffer, n);
    }
}

int writeAll(int fd, const char *data, size_t size)
{
    return writeLoop(data, size, [fd](const char *part, size_t length) { return ::write(fd, part, length); });
}

int pwriteAll(int fd, const char *data, size_t size, off_t offset)
{
    return writeLoop(data, size, [fd, &offset](const char *part, size_t length) {
        const ssize_t n = ::pwrite(fd, part, length, offset);
        // pwrite leaves the file position alone, so the lambda advances the offset captured by
        // reference for the next round.
        if (n > 0)
            offset += n;
        return n;
    });
}

int closeChecked(int fd)
{
    // EINTR counts as success, since the descriptor is already released.
    if (::close(fd) == 0 || errno == EINTR)
        return 0;
    return errno;
}

bool syncPath(const char *path, int extraFlags)
{
    const int fd = openRetry(path, O_RDONLY | extraFlags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // The close result is ignored; only the fsync outcome is returned.
    closeChecked(fd);
    return synced;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace PosixIo
