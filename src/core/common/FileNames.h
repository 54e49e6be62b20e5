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

} // namespace FileNames
