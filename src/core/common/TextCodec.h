#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Files written by the Windows program are Windows-1252; ours are UTF-8.
namespace TextCodec {

bool isAscii(QByteArrayView bytes);
bool isValidUtf8(QByteArrayView bytes);
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeLegacy(const QByteArray &bytes);
// Every byte maps to one character (the five unassigned ones to U+0081 and the like), so any
// bytes come back unchanged from toWindows1252().
QString fromWindows1252(QByteArrayView bytes);
// Characters outside Windows-1252 become 0x1A, one for each character.
QByteArray toWindows1252(QStringView text);
// Whether toWindows1252() keeps every character of the text.
bool fitsWindows1252(QStringView text);
// UTF-16 code units in either byte order, copied as they are (a lone surrogate too), so that
// the bytes come back unchanged; an odd last byte is dropped.
QString fromUtf16(QByteArrayView bytes, bool bigEndian);
QByteArray toUtf16(QStringView text, bool bigEndian);
// The text with each control character (C0, DEL, C1) shown as a visible sign, so that a name
// holding a line break reads on one line in a message.
QString visibleControls(const QString &text);

} // namespace TextCodec
