#include "core/common/PlatformPaths.h"

#include "core/common/FileNotices.h"
#include "core/common/PosixIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString xdgFolder(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    // The XDG rules say a relative value is invalid and must be ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + u'/' + fallbackBelowHome;
}

// A refused folder is told once a run, not at each command that wants it.
void tellOnce(const QString &text)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker locker(&mutex);
    if (!told.contains(text)) {
        told.insert(text);
        FileNotices::post(text);
    }
}

} // namespace

namespace PlatformPaths {

QString tempRomFolder()
{
    return xdgFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("/palvoreen/gbrom");
}

QString shortCopyFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists())
        return QDir::cleanPath(runtime) + QStringLiteral("/palvoreen");
    return xdgFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("/palvoreen/short");
}

QString soundFolder()
{
    return dataFolder() + QStringLiteral("/sndfiles");
}

QString dataFolder()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/palvoreen");
}

bool ensurePrivateFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(path);
    if (!QDir().mkpath(QFileInfo(folder).path()))
        return false;
    const QByteArray native = QFile::encodeName(folder);
    // A few rounds, in case something else makes or removes the entry meanwhile.
    for (int round = 0; round < 3; ++round) {
        struct stat info;
        if (::lstat(native.constData(), &info) != 0) {
            if (errno != ENOENT)
                return false;
            if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
                return false;
            continue; // looked at again: the mode the mask left, or what came first
        }
        if (S_ISLNK(info.st_mode)) {
            if (::unlink(native.constData()) != 0 && errno != ENOENT)
                return false;
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            return false;
        if (info.st_uid != ::geteuid()) {
            tellOnce(QStringLiteral("%1 belongs to another user; this program does not use it.").arg(folder));
            return false;
        }
        if ((info.st_mode & 07777) == 0700)
            return true;
        // Through a handle on the folder itself, so a link put there meanwhile is never followed.
        const int fd = PosixIo::openRetry(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat opened;
        const bool ok = ::fstat(fd, &opened) == 0 && opened.st_uid == ::geteuid() && ::fchmod(fd, 0700) == 0;
        ::close(fd);
        return ok;
    }
    return false;
}

} // namespace PlatformPaths
