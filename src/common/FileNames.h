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

QString nombrearchivo(const QString &path, QChar sep = nativeSeparator());
QString nombrebase(const QString &path, QChar sep = nativeSeparator());
QString extension(const QString &path, QChar sep = nativeSeparator());
QString ext3(const QString &text);
QString directorio(const QString &path, QChar sep = nativeSeparator());
QString directoriobarra(const QString &path, QChar sep = nativeSeparator());
QString espaciosaguiones(const QString &text);

// An archive is a file whose extension starts with "zip" in any case ("game.zipx" included).
bool esArchivoZip(const QString &path, QChar sep = nativeSeparator());

} // namespace FileNames
