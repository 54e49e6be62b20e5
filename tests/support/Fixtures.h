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

// The header fields of a made-up cartridge image.
struct CartridgeHeader
{
    QByteArray title; // up to 16 bytes, padded with zeros
    quint8 colorFlag = 0x00; // written over the last title byte when not zero
    QByteArray newLicensee = "00";
    quint8 superGameBoy = 0x00;
    quint8 cartridgeType = 0x00;
    quint8 romSize = 0x00;
    quint8 ramSize = 0x00;
    quint8 destination = 0x01;
    quint8 oldLicensee = 0x01;
    quint8 version = 0x00;
    bool standardLogo = true;
    bool fixChecksums = true; // else both checksums stay zero
};
// A cartridge image of `size` bytes (the header's declared size when 0): the body holds a
// pattern of bytes, the header the given fields.
QByteArray cartridgeImage(const CartridgeHeader &header, int size = 0);

// A ZIP archive of the given members (name, bytes), made with libzip.
QString writeZip(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &members);
// The members of an archive, by name.
QMap<QString, QByteArray> readZip(const QString &path);

} // namespace Fixtures
