#pragma once

#include "core/common/FileNames.h"
#include "core/common/ProfileFile.h"

#include <QString>
#include <QStringList>

// The title catalog: one section per base name, the display title under one key.
namespace TitleCatalog {

inline const QString TitleKey = QStringLiteral("Titulo");

// The titles of files named as shown, in their order (empty where there is none), from one
// reading of the catalogue.
inline QStringList titlesOf(const ProfileFile &catalog, const QStringList &shownNames)
{
    QStringList sections;
    sections.reserve(shownNames.size());
    for (const QString &name : shownNames)
        sections.append(FileNames::baseName(name));
    return catalog.readStrings(sections, TitleKey, QString());
}

} // namespace TitleCatalog
