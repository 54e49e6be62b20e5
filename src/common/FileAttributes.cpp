#include "common/FileAttributes.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace FileAttributes {

bool isReadOnly(const QString &path)
{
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
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace FileAttributes
