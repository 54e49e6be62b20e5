#pragma once

#include "core/common/FileNames.h"
#include "core/common/ProfileFile.h"

#include <QString>
#include <QStringList>

// The title catalog: one section per base name, the display title under one key.
namespace TitleCatalog {

inline const QString TitleKey = QStringLiteral("Titulo");

// A title as read is cut to this many characters: a header holds 16, a user's own title fits,
// and a damaged catalogue's megabyte of text would slow every paint of the list and the label.
constexpr qsizetype MaxTitleLength = 256;

inline QString cutTitle(QString title)
{
    if (title.size() > MaxTitleLength) {
        // Never half a surrogate pair.
        title.truncate(title[MaxTitleLength - 1].isHighSurrogate() ? MaxTitleLength - 1 : MaxTitleLength);
    }
    return title;
}

// The title of a game by its base name; empty when it has none.
inline QString titleOf(const ProfileFile &catalog, const QString &baseName)
{
    return cutTitle(catalog.readString(baseName, TitleKey, QString()));
}

// The titles of files named as shown, in their order (empty where there is none), from one
// reading of the catalogue.
inline QStringList titlesOf(const ProfileFile &catalog, const QStringList &shownNames)
{
    QStringList sections;
    sections.reserve(shownNames.size());
    for (const QString &name : shownNames)
        sections.append(FileNames::baseName(name));
    QStringList titles = catalog.readStrings(sections, TitleKey, QString());
    for (QString &title : titles) {
        if (title.size() > MaxTitleLength)
            title = cutTitle(std::move(title));
    }
    return titles;
}

} // namespace TitleCatalog
