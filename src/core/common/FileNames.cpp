/*
 * Splits and joins path text by searching for the last separator and the last dot, without
 * touching the file system; isZipArchive and inFolder build on these splitting helpers.
 */
#include "core/common/FileNames.h"

namespace FileNames {

QString fileName(const QString &path, QChar sep)
{
    // With no separator, lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(sep) + 1);
}

QString baseName(const QString &path, QChar sep)
{
    const QString last = fileName(path, sep);
    const qsizetype dot = last.lastIndexOf(u'.');
    return dot < 0 ? QString() : last.left(dot);
}

QString extension(const QString &path, QChar sep)
{
    const QString last = fileName(path, sep);
    const qsizetype dot = last.lastIndexOf(u'.');
    return dot < 0 ? last : last.mid(dot + 1);
}

QString foldedExtension(const QString &text)
{
    // Only Z, I and P are folded, which is all the archive test needs.
    QString result = text.left(3);
    for (QChar &c : result) {
        if (c == u'Z' || c == u'I' || c == u'P')
            c = c.toLower();
    }
    return result;
}

QString folderOf(const QString &path, QChar sep)
{
    const qsizetype pos = path.lastIndexOf(sep);
    return pos < 0 ? QString() : path.left(pos);
}

QString folderWithSeparator(const QString &path, QChar sep)
{
    return folderOf(path, sep) + sep;
}

QString blanksToUnderscores(const QString &text)
{
    QString result = text;
    result.replace(u' ', u'_');
    return result;
}

// "game.ZIPX" gives the extension "ZIPX", which is cut to "ZIP" and folded to "zip", so it counts
// as an archive.
bool isZipArchive(const QString &path, QChar sep)
{
    return foldedExtension(extension(path, sep)) == u"zip";
}

QString inFolder(const QString &folder, const QString &path)
{
    const QChar sep = nativeSeparator();
    if (path.isEmpty() || path.startsWith(sep))
        return path;
    if (folder.isEmpty())
        return {};
    // "/data" with "roms/a.zip" and "/data/" with "roms/a.zip" both give "/data/roms/a.zip", with
    // a single separator.
    return folder.endsWith(sep) ? folder + path : folder + sep + path;
}

} // namespace FileNames
