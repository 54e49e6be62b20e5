#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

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

QByteArray romBytes(const QByteArray &title, int size)
{
    QByteArray bytes(qMax(size, 0), '\0');
    for (int i = 0; i < 16 && 0x134 + i < bytes.size(); ++i)
        bytes[0x134 + i] = i < title.size() ? title[i] : '\0';
    return bytes;
}

QString writeRom(const QString &path, const QByteArray &title, int size)
{
    return writeFile(path, romBytes(title, size));
}

QString writeZip(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &members)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return path;
    for (const auto &[name, bytes] : members) {
        zip_source_t *src = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE);
    }
    zip_close(za);
    return path;
}

QMap<QString, QByteArray> readZip(const QString &path)
{
    QMap<QString, QByteArray> result;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za)
        return result;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (f) {
            zip_fread(f, bytes.data(), st.size);
            zip_fclose(f);
        }
        result.insert(QString::fromUtf8(st.name), bytes);
    }
    zip_discard(za);
    return result;
}

} // namespace Fixtures
