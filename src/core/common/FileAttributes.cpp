#include "core/common/FileAttributes.h"

#include "core/common/NativeNames.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileAttributes {

bool isReadOnly(const QString &path)
{
#ifdef Q_OS_UNIX
    // A name that is not UTF-8: the same rules on the file's own bytes.
    if (NativeNames::hasEscapes(path)) {
        const QByteArray bytes = NativeNames::encode(path);
        struct stat st;
        if (::stat(bytes.constData(), &st) != 0)
            return false;
        if (::access(bytes.constData(), W_OK) != 0)
            return true;
        if (st.st_uid == ::geteuid())
            return (st.st_mode & S_IWUSR) == 0;
        return ::geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }
#endif
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (!info.isWritable())
        return true;
#ifdef Q_OS_UNIX
    // The superuser passes every access check, so the permission bits decide: the owner's
    // for a file the user owns, any write bit for somebody else's.
    if (info.ownerId() == ::geteuid())
        return !info.permissions().testFlag(QFileDevice::WriteOwner);
    if (::geteuid() == 0)
        return (info.permissions()
                   & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther))
            == 0;
#endif
    return false;
}

bool makeWritable(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray bytes = NativeNames::encode(path);
    struct stat st;
    if (::lstat(bytes.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    if ((st.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR))
        return true;
    // Refuses a link that took the file's place since the look above.
    return ::fchmodat(
               AT_FDCWD, bytes.constData(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR, AT_SYMLINK_NOFOLLOW)
        == 0;
#else
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
#endif
}

} // namespace FileAttributes
