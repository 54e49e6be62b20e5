#pragma once

#include <QString>

// The title catalog: one section per base name, the display title under one key.
namespace TitleCatalog {

inline const QString FileName = QStringLiteral("Titulos.ini");
inline const QString TitleKey = QStringLiteral("Titulo");

} // namespace TitleCatalog
