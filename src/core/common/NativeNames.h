#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system stores them: bytes. Names copied from Windows archives are often
// Windows-1252 (a lone 0xE9 for "é"), which is not UTF-8, and Qt's own conversion would turn
// such a name into another one. Here every byte that is not part of valid UTF-8 becomes one
// escape character (U+DC80 to U+DCFF), so a name or path decoded here encodes back to the very
// same bytes; names that are valid UTF-8 decode and encode exactly as Qt does.
namespace NativeNames {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// Whether the text holds escaped bytes (then Qt's file functions cannot reach it).
bool hasEscapes(QStringView text);
// The text a user sees: every path component that holds escaped bytes is read as Windows-1252.
QString displayText(QStringView text);

} // namespace NativeNames
