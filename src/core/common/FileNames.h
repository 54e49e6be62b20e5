#pragma once

#include <QChar>
#include <QString>

// Pure text helpers on paths; the separator is a parameter so that Windows-style
// paths and the platform's own paths follow the same rules.
namespace FileNames {

inline constexpr QChar nativeSeparator()
{
    return QChar(u'/');
}

QString fileName(const QString &path, QChar sep = nativeSeparator());
QString baseName(const QString &path, QChar sep = nativeSeparator());
QString extension(const QString &path, QChar sep = nativeSeparator());
QString foldedExtension(const QString &text);
QString folderOf(const QString &path, QChar sep = nativeSeparator());
QString folderWithSeparator(const QString &path, QChar sep = nativeSeparator());
QString blanksToUnderscores(const QString &text);

// An archive is a file whose extension starts with "zip" in any case ("game.zipx" included).
bool isZipArchive(const QString &path, QChar sep = nativeSeparator());

// A platform path read from folder: an absolute path as it is, a relative one within folder. An
// empty path stays empty, and a relative one is empty without a folder: paths are never read
// from the process's current directory.
QString inFolder(const QString &folder, const QString &path);

} // namespace FileNames
