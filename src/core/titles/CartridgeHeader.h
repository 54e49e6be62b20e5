#pragma once

#include <QByteArrayView>
#include <QString>

// Reads the title field of a Game Boy cartridge header (bytes 0x134 to 0x143) and keeps the
// bytes from 0x20 to 0x80 inclusive, in order, untrimmed.
namespace CartridgeHeader {

// How much of the start of a ROM the title reader reads.
constexpr qint64 HeaderRead = 330;

// The title of a ROM file. Raises AppError("Cannot open file <path>") when it cannot be read,
// or is not a regular file.
QString title(const QString &path);
// The title held by the first bytes of a ROM, wherever they were read from; a short start gives
// the title bytes it has.
QString titleFromHeader(QByteArrayView start);

} // namespace CartridgeHeader
