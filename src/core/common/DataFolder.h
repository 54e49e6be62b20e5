#pragma once

#include "core/common/ProfileFile.h"

#include <QString>

// The program folder: where the settings, the title catalog and the code book live. It is the
// current directory when the program starts, as the files users bring from Windows expect.
class DataFolder
{
public:
    static inline const QString SettingsFile = QStringLiteral("Palvoreen.ini");
    static inline const QString TitleCatalogFile = QStringLiteral("Titulos.ini");
    static inline const QString CodeBookFile = QStringLiteral("GGCodes.ini");

    // path has no trailing separator.
    explicit DataFolder(QString path)
        : m_path(std::move(path))
    { }

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const { return m_path + u'/' + fileName; }

    ProfileFile settings() const { return ProfileFile(filePath(SettingsFile)); }
    ProfileFile titleCatalog() const { return ProfileFile(filePath(TitleCatalogFile)); }
    ProfileFile codeBook() const { return ProfileFile(filePath(CodeBookFile)); }

private:
    QString m_path;
};
