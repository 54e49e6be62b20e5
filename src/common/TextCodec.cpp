/*
 * Converts between bytes and text in UTF-8 and Windows-1252. When this Qt build has no
 * Windows-1252 codec, it falls back to Latin-1. Decoding is stateless, so each buffer is judged on
 * its own bytes and not on earlier calls.
 */
#include "common/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextCodec {

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString fromWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString decodeLegacy(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Any invalid UTF-8 sequence sends the whole buffer to Windows-1252, not just the bad part.
    if (!decoder.hasError())
        return text;
    return fromWindows1252(bytes);
}

QByteArray toWindows1252(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

} // namespace TextCodec
