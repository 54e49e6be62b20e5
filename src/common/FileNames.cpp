/*
 * Splits paths into name, base, extension and folder by the last separator and the last dot,
 * working on text only.
 */
#include "common/FileNames.h"

namespace FileNames {

// With no separator the index is -1, so the whole path is the name.
QString nombrearchivo(const QString &path, QChar sep)
{
    return path.mid(path.lastIndexOf(sep) + 1);
}

QString nombrebase(const QString &path, QChar sep)
{
    const QString last = nombrearchivo(path, sep);
    const qsizetype dot = last.lastIndexOf(u'.');
    // No dot gives an empty base, while extension below then returns the whole name: "readme" has
    // base "" and extension "readme".
    return dot < 0 ? QString() : last.left(dot);
}

QString extension(const QString &path, QChar sep)
{
    const QString last = nombrearchivo(path, sep);
    const qsizetype dot = last.lastIndexOf(u'.');
    return dot < 0 ? last : last.mid(dot + 1);
}

QString ext3(const QString &text)
{
    // Only Z, I and P are folded, which is all the archive test needs.
    QString result = text.left(3);
    for (QChar &c : result) {
        if (c == u'Z' || c == u'I' || c == u'P')
            c = c.toLower();
    }
    return result;
}

QString directorio(const QString &path, QChar sep)
{
    const qsizetype pos = path.lastIndexOf(sep);
    // A path without a separator has no folder, so directoriobarra then returns only the
    // separator.
    return pos < 0 ? QString() : path.left(pos);
}

QString directoriobarra(const QString &path, QChar sep)
{
    return directorio(path, sep) + sep;
}

QString espaciosaguiones(const QString &text)
{
    QString result = text;
    result.replace(u' ', u'_');
    return result;
}

bool esArchivoZip(const QString &path, QChar sep)
{
    return ext3(extension(path, sep)) == u"zip";
}

} // namespace FileNames
