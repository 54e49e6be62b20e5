#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Fixtures {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString writeRom(const QString &path, const QByteArray &title, int size)
{
    QByteArray bytes(qMax(size, 0), '\0');
    for (int i = 0; i < 16 && 0x134 + i < bytes.size(); ++i)
        bytes[0x134 + i] = i < title.size() ? title[i] : '\0';
    return writeFile(path, bytes);
}

} // namespace Fixtures
