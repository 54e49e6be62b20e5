#pragma once

#include <QString>

// Reads the title field of a Game Boy cartridge header (bytes 0x134 to 0x143) and keeps the
// bytes from 0x20 to 0x80 inclusive, in order, untrimmed. Raises AppError("Cannot open file
// <path>") when the file cannot be read.
namespace CartridgeHeader {

QString title(const QString &path);

} // namespace CartridgeHeader
