/*
 * Converts text between QString and bytes in Windows-1252, UTF-8 and UTF-16, and renders control
 * characters visibly for messages. Both Windows-1252 directions use the highControls table, but
 * only for bytes 0x80 to 0x9F; every other byte passes through as the Latin-1 code point of the
 * same value. windows1252Byte is the reverse lookup shared by toWindows1252 and fitsWindows1252.
 */
#include "core/common/TextCodec.h"

#include <QStringDecoder>

namespace TextCodec {

namespace {

// Bytes 0x80 to 0x9F; the rest of Windows-1252 is Latin-1. Unassigned bytes keep their value.
constexpr char16_t highControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for a character, or -1.
int windows1252Byte(char16_t c)
{
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; for example, U+00E9 gives
    // 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // A linear search over the 32 entries, where index i stands for byte 0x80 + i. A C1 code point
    // that is absent from the table returns -1.
    for (int i = 0; i < 32; ++i) {
        if (highControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isValidUtf8(QByteArrayView bytes)
{
    // ASCII is always valid UTF-8, so the common case needs no decoder.
    if (isAscii(bytes))
        return true;
    // The Stateless flag makes the decoder judge the bytes as one complete text instead of holding
    // a trailing partial sequence for later input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString fromWindows1252(QByteArrayView bytes)
{
    // The text has exactly one character per byte and is filled through the raw pointer.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? highControls[b - 0x80] : char16_t(b));
    }
    return text;
}

QString decodeLegacy(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    // Any UTF-8 error sends the whole input to Windows-1252. For example, a lone 0xE9 byte is not
    // valid UTF-8 and comes back as 'é'.
    return fromWindows1252(bytes);
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    // Each code point yields exactly one byte, so the UTF-16 length is an upper bound.
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = windows1252Byte(c);
        // For example, "é😀" gives 0xE9 and then a single 0x1A, because the surrogate pair is
        // skipped as one character below.
        bytes += b < 0 ? '\x1A' : char(b);
        // A surrogate pair is one character.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return bytes;
}

bool fitsWindows1252(QStringView text)
{
    for (QChar c : text) {
        // Surrogate halves always return -1, so any character outside the basic plane makes the
        // text not fit.
        if (windows1252Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

QString fromUtf16(QByteArrayView bytes, bool bigEndian)
{
    // Integer division drops an odd last byte, and the loop bound i + 1 < size skips it too; 5
    // bytes give 2 characters.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        *out++ = QChar(char16_t(bigEndian ? first << 8 | second : second << 8 | first));
    }
    return text;
}

QByteArray toUtf16(QStringView text, bool bigEndian)
{
    // Two bytes per code unit and no byte-order mark; surrogates are written as they are.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    }
    return bytes;
}

QString visibleControls(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        const char16_t u = c.unicode();
        // For example, a tab (U+0009) becomes U+2409. DEL becomes U+2421, and C1 characters become
        // U+FFFD because that block has no signs for them.
        if (u < 0x20)
            c = QChar(char16_t(0x2400 + u)); // the Control Pictures block: U+240A for LF
        else if (u == 0x7F)
            c = QChar(char16_t(0x2421));
        else if (u >= 0x80 && u < 0xA0)
            c = QChar(char16_t(0xFFFD));
    }
    return shown;
}

} // namespace TextCodec
