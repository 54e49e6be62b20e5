/*
 * Splits a language file's bytes into table rows: it cuts at the first zero byte, decodes the rest
 * with the legacy codec, then breaks it into lines.
 */
#include "core/language/LanguageFile.h"

#include "core/common/TextCodec.h"

namespace LanguageFile {

QStringList rows(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QString text = TextCodec::decodeLegacy(nul < 0 ? bytes : bytes.left(nul));
    QStringList result;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        result << text.mid(start, end - start);
        // A CR directly followed by LF is one break, so "a\r\nb" gives the rows "a" and "b", not
        // "a", "" and "b".
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return result;
}

} // namespace LanguageFile
