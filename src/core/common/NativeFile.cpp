/*
 * Gives each file operation two routes: a path without escapes goes through QFile or QFileInfo,
 * while an escaped one is encoded back to its bytes by NativeNames and handed to POSIX calls. On
 * the byte route, moveToTrash builds the freedesktop.org trash itself. trashFor picks and creates
 * the trash folder on the file's device, then an info file is claimed under a free name and the
 * file is renamed into files/.
 */
#include "core/common/NativeFile.h"

#include "core/common/NativeNames.h"
#include "core/common/PosixIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NativeFile {

namespace {

QByteArray parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    // "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives "."; "/" gives itself, which ends
    // the climb in trashFor.
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

bool isUsableFolder(const QByteArray &path)
{
    struct stat st;
    // Uses lstat, so a link to a folder is not accepted, and only a folder the effective user owns
    // passes.
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool makeFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) == 0)
        return true;
    // A name that already exists is used only when it passes isUsableFolder.
    return errno == EEXIST && isUsableFolder(path);
}

// The trash folder for a file on device `device`, with files/ and info/ made, or empty.
// The user's own trash when it is on the same device, else the trash at the top of the
// file's mount ($topdir/.Trash-$uid), so the move is a rename.
QByteArray trashFor(const QByteArray &file, dev_t device, QByteArray &pathBase)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Created first so the stat below can find it and learn its device.
    QDir().mkpath(data);
    QByteArray trash = QFile::encodeName(data) + "/Trash";
    struct stat st;
    if (::stat(QFile::encodeName(data).constData(), &st) == 0 && st.st_dev == device) {
        pathBase.clear();
    } else {
        QByteArray top = parentOf(file);
        // Climbs while the parent stays on the file's device. For "/mnt/usb/roms/a.zip" on a
        // device mounted at /mnt/usb, top stops at "/mnt/usb", giving the trash
        // "/mnt/usb/.Trash-<uid>" and the pathBase "/mnt/usb/".
        for (;;) {
            const QByteArray up = parentOf(top);
            if (up == top || ::stat(up.constData(), &st) != 0 || st.st_dev != device)
                break;
            top = up;
        }
        trash = (top == "/" ? QByteArray() : top) + "/.Trash-" + QByteArray::number(uint(::geteuid()));
        pathBase = top == "/" ? QByteArray("/") : top + '/';
    }
    if (!makeFolder(trash) || !makeFolder(trash + "/files") || !makeFolder(trash + "/info"))
        return {};
    return trash;
}

} // namespace

bool isFile(const QString &path)
{
    if (!NativeNames::hasEscapes(path))
        return QFileInfo(path).isFile();
    struct stat st;
    return ::stat(NativeNames::encode(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool exists(const QString &path)
{
    // QFileInfo::exists follows links and is false for a dangling one, hence the isSymLink test.
    if (!NativeNames::hasEscapes(path))
        return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    struct stat st;
    return ::lstat(NativeNames::encode(path).constData(), &st) == 0;
}

QDateTime lastModified(const QString &path)
{
    if (!NativeNames::hasEscapes(path))
        return QFileInfo(path).lastModified();
    struct stat st;
    if (::stat(NativeNames::encode(path).constData(), &st) != 0)
        return {};
    // Seconds become milliseconds, plus the whole milliseconds in the nanoseconds: 10 s and
    // 999999999 ns give 10999.
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

bool openForReading(QFile &file, const QString &path)
{
    if (!NativeNames::hasEscapes(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    const int fd = PosixIo::openRetry(NativeNames::encode(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    // AutoCloseHandle hands fd to file on success; on failure it is still ours to close.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool rename(const QString &from, const QString &to)
{
    if (!NativeNames::hasEscapes(from) && !NativeNames::hasEscapes(to))
        return QFile::rename(from, to);
    const QByteArray target = NativeNames::encode(to);
    // A hard link fails when the target exists, so no file is ever replaced.
    if (::link(NativeNames::encode(from).constData(), target.constData()) == 0) {
        // Both names now refer to the file. If the old one cannot be removed, the new link is
        // dropped so the file stays under its old name only.
        if (::unlink(NativeNames::encode(from).constData()) == 0)
            return true;
        ::unlink(target.constData());
        return false;
    }
    if (exists(to))
        return false;
    // File systems without hard links: the check above is the best there is.
    return ::rename(NativeNames::encode(from).constData(), target.constData()) == 0;
}

bool remove(const QString &path)
{
    if (!NativeNames::hasEscapes(path))
        return QFile::remove(path);
    return ::unlink(NativeNames::encode(path).constData()) == 0;
}

bool copy(const QString &from, const QString &to)
{
    if (!NativeNames::hasEscapes(from) && !NativeNames::hasEscapes(to))
        return QFile::copy(from, to);
    const int in = PosixIo::openRetry(NativeNames::encode(from).constData(), O_RDONLY);
    if (in < 0)
        return false;
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const QByteArray target = NativeNames::encode(to);
    // O_EXCL makes the open fail when the target exists; the mode is the source's permission bits,
    // masked by the process umask.
    const int out = PosixIo::openRetry(target.constData(), O_WRONLY | O_CREAT | O_EXCL, st.st_mode & 07777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = PosixIo::readFully(in, buffer, sizeof buffer);
        if (n < 0 || (n > 0 && PosixIo::writeAll(out, buffer, size_t(n)) != 0))
            ok = false;
        if (n <= 0)
            break;
    }
    // The close is checked because a write error may show only there; a failed copy is unlinked so
    // no partial file remains.
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok)
        ::unlink(target.constData());
    return ok;
}

bool moveToTrash(const QString &path)
{
    // The trash records where the file came from: only an absolute path says it.
    if (!QDir::isAbsolutePath(path))
        return false;
    if (!NativeNames::hasEscapes(path)) {
        // Without the data folder Qt would "trash" into ./files of the current directory.
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        return QFile::moveToTrash(path);
    }
    const QByteArray file = NativeNames::encode(path);
    struct stat st;
    // lstat means a link is trashed as itself, and the link's own device chooses the trash.
    if (::lstat(file.constData(), &st) != 0)
        return false;
    QByteArray pathBase;
    const QByteArray trash = trashFor(file, st.st_dev, pathBase);
    if (trash.isEmpty())
        return false;
    const QByteArray name = file.mid(file.lastIndexOf('/') + 1);
    // In the home trash the full path is recorded; in a top-level trash it is relative to the top,
    // "roms/a.zip" in the example above.
    const QByteArray recorded = pathBase.isEmpty() ? file : file.mid(pathBase.size());
    const QByteArray info = "[Trash Info]\nPath=" + recorded.toPercentEncoding("/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
    // Tries "a.zip", then "a.zip.2", "a.zip.3" and so on up to 9999; returns false when all are
    // taken.
    for (int n = 1; n < 10000; ++n) {
        const QByteArray trashed = n == 1 ? name : name + '.' + QByteArray::number(n);
        const QByteArray infoPath = trash + "/info/" + trashed + ".trashinfo";
        // The info file is the claim on the name.
        const int fd = PosixIo::openRetry(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = PosixIo::writeAll(fd, info.constData(), size_t(info.size())) == 0;
        if (::close(fd) != 0 || !written) {
            ::unlink(infoPath.constData());
            return false;
        }
        const QByteArray target = trash + "/files/" + trashed;
        struct stat taken;
        // A file already sits under this name without an info file of ours, so the claim is given
        // up and the next number is tried.
        if (::lstat(target.constData(), &taken) == 0) {
            ::unlink(infoPath.constData());
            continue;
        }
        // A rename within the device trashFor chose; on failure the info file is removed so no
        // record points at a missing file.
        if (::rename(file.constData(), target.constData()) == 0)
            return true;
        ::unlink(infoPath.constData());
        return false;
    }
    return false;
}

} // namespace NativeFile
