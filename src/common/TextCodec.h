#pragma once

#include <QByteArray>
#include <QString>

// Files written by the Windows program are Windows-1252; ours are UTF-8.
namespace TextCodec {

bool isValidUtf8(const QByteArray &bytes);
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeLegacy(const QByteArray &bytes);
QString fromWindows1252(const QByteArray &bytes);
// Characters outside Windows-1252 become 0x1A, as the encoder does.
QByteArray toWindows1252(const QString &text);

} // namespace TextCodec
