#pragma once

#include <QByteArray>
#include <QStringList>

// A language file: line i becomes row i of the message table.
namespace LanguageFile {

// Lines end with CR LF, CR or LF; a break at the very end adds no row; a zero byte ends the
// text. Nothing is trimmed.
QStringList rows(const QByteArray &bytes);

} // namespace LanguageFile
