/*
 * Turns file-name bytes into a QString and back without loss: ASCII and well-formed UTF-8 decode
 * normally, and every other byte becomes one code unit EscapeBase plus that byte. encode walks the
 * text, writes plain runs as UTF-8 and each escape as its original byte, so decode followed by
 * encode returns the input bytes. displayText splits a path at '/' and shows only the components
 * that hold escapes as Windows-1252 text.
 */
#include "core/common/NativeNames.h"

#include "core/common/TextCodec.h"

namespace NativeNames {

namespace {

// Only bytes of 0x80 and above are escaped, so escapes span 0xDC80 to 0xDCFF; the byte 0xE9
// becomes U+DCE9.
constexpr char16_t EscapeBase = 0xDC00;

bool isEscape(char16_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

// Length of the well-formed UTF-8 sequence starting at i (shortest form, no surrogates, at
// most U+10FFFF), or 0.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype i, char32_t &code)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b = at(i);
    qsizetype length = 0;
    char32_t min = 0;
    // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF are left out: they can only start overlong or
    // out-of-range sequences.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        code = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        code = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        code = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (qsizetype k = 1; k < length; ++k) {
        const unsigned char c = at(i + k);
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    // E0 80 80 yields 0, below the minimum of 0x800, so it is refused; ED A0 80 yields 0xD800, a
    // surrogate, also refused.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    // Pure ASCII maps one byte to one character, so the loop is skipped.
    if (TextCodec::isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text += QChar(b);
            ++i;
            continue;
        }
        char32_t code = 0;
        const qsizetype length = sequenceLength(bytes, i, code);
        if (length == 0) {
            // Only the one bad byte is escaped and decoding resumes at the next byte, so "caf"
            // followed by 0xE9 becomes "caf" plus U+DCE9.
            text += QChar(char16_t(EscapeBase + b));
            ++i;
            continue;
        }
        // A code point above U+FFFF is added as a surrogate pair.
        text += QStringView(QChar::fromUcs4(code));
        i += length;
    }
    return text;
}

bool hasEscapes(QStringView text)
{
    for (QChar c : text) {
        if (isEscape(c.unicode()))
            return true;
    }
    return false;
}

QByteArray encode(QStringView text)
{
    if (!hasEscapes(text))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    qsizetype run = 0; // start of the characters not yet written
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!isEscape(c))
            continue;
        // The plain run before the escape goes out as UTF-8, then the escape's own byte: U+DCE9
        // writes 0xE9.
        bytes += text.mid(run, i - run).toUtf8();
        bytes += char(c - EscapeBase);
        run = i + 1;
    }
    bytes += text.mid(run).toUtf8();
    return bytes;
}

QString displayText(QStringView text)
{
    if (!hasEscapes(text))
        return text.toString();
    QString shown;
    shown.reserve(text.size());
    qsizetype start = 0;
    // With "a/", the loop runs a second time on the empty part after the slash, which adds nothing
    // and appends no slash.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'/', start);
        if (end < 0)
            end = text.size();
        const QStringView component = text.mid(start, end - start);
        // A component without escapes is copied unchanged.
        shown += hasEscapes(component) ? TextCodec::fromWindows1252(encode(component)) : component.toString();
        if (end < text.size())
            shown += u'/';
        start = end + 1;
    }
    return shown;
}

} // namespace NativeNames
