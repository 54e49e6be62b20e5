#pragma once

#include <sys/stat.h>
#include <time.h>

// What tells one state of a file or folder from another: device, inode, size, and modification
// and change times to the nanosecond. The change time also moves when a tool sets the
// modification time back (as rsync -t or cp -p do).
//
// Only a stamp that is settled (both times a few seconds old) proves that nothing changed since:
// a later change then always moves a time, even on a file system whose clock is coarse (seconds,
// or a timer tick).
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};
    struct timespec changed = {};

    static FileStamp of(const struct stat &info)
    {
        return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    bool operator==(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && same(modified, other.modified) && same(changed, other.changed);
    }
    bool settled() const
    {
        struct timespec now;
        ::clock_gettime(CLOCK_REALTIME, &now);
        return modified.tv_sec < now.tv_sec - 3 && changed.tv_sec < now.tv_sec - 3;
    }

private:
    static bool same(const timespec &a, const timespec &b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};
