#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <utility>

// Small files made by the tests.
namespace Fixtures {

// Writes bytes to a file (creating folders); returns the path.
QString writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// A cartridge image whose header holds the given 16 title bytes (padded with zeros);
// `size` lets a test make a file shorter than the header.
QString writeRom(const QString &path, const QByteArray &title, int size = 0x150);
// The bytes of such a cartridge image.
QByteArray romBytes(const QByteArray &title, int size = 0x150);

// A ZIP archive of the given members (name, bytes), made with libzip.
QString writeZip(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &members);
// The members of an archive, by name.
QMap<QString, QByteArray> readZip(const QString &path);

} // namespace Fixtures
