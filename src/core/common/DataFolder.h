#pragma once

#include "core/common/ProfileFile.h"
#include "core/common/ProgramFiles.h"

#include <QString>

// The program folder: where the settings, the title catalog and the code book live. Start-up
// decides it (the current directory when the program starts, as the files users bring from
// Windows expect) and hands it over; nothing later asks the current directory.
class DataFolder
{
public:
    // path has no trailing separator.
    explicit DataFolder(QString path)
        : m_path(std::move(path))
    { }

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const { return m_path + u'/' + fileName; }

    ProfileFile settings() const { return ProfileFile(filePath(ProgramFiles::Settings)); }
    ProfileFile titleCatalog() const { return ProfileFile(filePath(ProgramFiles::TitleCatalog)); }
    ProfileFile codeBook() const { return ProfileFile(filePath(ProgramFiles::CodeBook)); }

private:
    QString m_path;
};
