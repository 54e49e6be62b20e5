#pragma once

#include <QByteArray>
#include <QString>

// Small files made by the tests.
namespace Fixtures {

// Writes bytes to a file (creating folders); returns the path.
QString writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// A cartridge image whose header holds the given 16 title bytes (padded with zeros);
// `size` lets a test make a file shorter than the header.
QString writeRom(const QString &path, const QByteArray &title, int size = 0x150);

} // namespace Fixtures
