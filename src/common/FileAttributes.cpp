#include "common/FileAttributes.h"

#include <QFile>
#include <QFileInfo>

namespace FileAttributes {

bool isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || (info.permissions() & anyWrite) == 0;
}

bool makeWritable(const QString &path)
{
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace FileAttributes
