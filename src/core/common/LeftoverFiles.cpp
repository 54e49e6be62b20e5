/*
 * Finds and deletes temporary files that a killed writer left behind. sweep reads one folder
 * through a directory descriptor and keeps only names matching one of three patterns. It checks
 * each with fstatat (a regular file of this user, older than the cutoff) and, for libzip names,
 * that the archive is cut short, then unlinks it relative to the same descriptor.
 * sweepInBackground gathers the folders and sweeps them on Qt's global thread pool.
 */
#include "core/common/LeftoverFiles.h"

#include "core/common/AtomicFile.h"
#include "core/common/NativeNames.h"
#include "core/common/PlatformPaths.h"
#include "core/common/PosixIo.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace LeftoverFiles {

namespace {

// "<name>.zip.XXXXXX", as mkstemp() fills the X's: letters and digits.
bool hasLibzipTemporaryName(QByteArrayView name)
{
    constexpr qsizetype Suffix = 6;
    const QByteArrayView zip(".zip.");
    if (name.size() < zip.size() + Suffix + 1)
        return false;
    // The five bytes just before the six-byte suffix. "a.zip.Ab3xQ9" (12 bytes, the shortest
    // accepted) has them at offset 1, and ".ZIP." matches too once lowered.
    const QByteArrayView marker = name.sliced(name.size() - Suffix - zip.size(), zip.size());
    if (QByteArray(marker.data(), marker.size()).toLower() != zip)
        return false;
    const QByteArrayView x = name.last(Suffix);
    return std::all_of(x.begin(), x.end(),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// "<40 hex digits>.png.part": a title screen picture the snapshot helper was writing, named by
// the SHA-1 of its ROM.
bool hasPictureTemporaryName(QByteArrayView name)
{
    constexpr qsizetype KeyLength = 40;
    const QByteArrayView suffix(".png.part");
    // Exactly 49 bytes: 40 lowercase hex digits, then the nine-byte suffix.
    if (name.size() != KeyLength + suffix.size() || !name.endsWith(suffix))
        return false;
    const QByteArrayView key = name.first(KeyLength);
    return std::all_of(
        key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// An archive whose writing stopped before its end record: empty, or a local header first and
// no end record in its last 64 KiB.
bool isUnfinishedArchive(int folder, const char *name, off_t size)
{
    if (size == 0)
        return true;
    const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[4];
    // The end record is 22 bytes plus a comment of up to 0xFFFF bytes, so its signature lies
    // within the last 65557 bytes; a smaller file is read whole.
    const qint64 tailSize = std::min<qint64>(size, 22 + 0xFFFF);
    QByteArray tail(tailSize, '\0');
    const bool read = PosixIo::readFully(fd, head, sizeof head) == sizeof head
        && ::lseek(fd, off_t(size - tailSize), SEEK_SET) >= 0
        && PosixIo::readFully(fd, tail.data(), size_t(tailSize)) == tailSize;
    ::close(fd);
    // A file that cannot be opened or is shorter than four bytes counts as finished and is kept.
    return read && QByteArrayView(head, 4) == QByteArrayView("PK\x03\x04", 4)
        && !tail.contains(QByteArrayView("PK\x05\x06", 4));
}

} // namespace

QStringList sweep(const QString &folder, std::chrono::seconds minimumAge)
{
    QStringList removed;
    const int dirFd = PosixIo::openRetry(NativeNames::encode(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd < 0)
        return removed;
    // On success the DIR owns dirFd and closedir closes it; only a failed fdopendir needs the
    // close below.
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return removed;
    }
    // With the default minute and the clock at 1000, newest is 940, so a file modified at second
    // 941 is still kept.
    const time_t newest = ::time(nullptr) - time_t(minimumAge.count());
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        const bool ours = AtomicFile::isTemporaryName(name) || hasPictureTemporaryName(name);
        if (!ours && !hasLibzipTemporaryName(name))
            continue;
        struct stat info;
        // AT_SYMLINK_NOFOLLOW together with S_ISREG skips links and folders; the name test comes
        // first, so most entries need no stat.
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid() || info.st_mtim.tv_sec > newest)
            continue;
        if (!ours && !isUnfinishedArchive(dirFd, entry->d_name, info.st_size))
            continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0)
            removed << NativeNames::decode(name);
    }
    ::closedir(dir);
    return removed;
}

void sweepInBackground(const QString &romFolder, const QString &programFolder)
{
    const QString cache = QFileInfo(PlatformPaths::tempRomFolder()).path();
    QStringList folders{romFolder, programFolder, PlatformPaths::shortCopyFolder()};
    QThreadPool::globalInstance()->start([folders, cache]() mutable {
        // The cache folder and the folders of its own inside it (never through a link).
        folders << cache;
        for (const QString &inside :
            QDir(cache).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            folders << cache + u'/' + inside;
        for (QString &folder : folders)
            folder = QDir::cleanPath(folder);
        // A folder named twice, such as the ROM folder equal to the program folder or one given
        // with a trailing slash, is swept once.
        folders.removeDuplicates();
        for (const QString &folder : std::as_const(folders))
            sweep(folder);
    });
}

} // namespace LeftoverFiles
