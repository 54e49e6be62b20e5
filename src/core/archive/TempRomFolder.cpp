#include "core/archive/TempRomFolder.h"

#include "core/common/FileAttributes.h"
#include "core/common/PlatformPaths.h"
#include "core/mainwindow/RomListModel.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

TempRomFolder::TempRomFolder()
    : m_listing(new RomListModel)
{
    m_listing->setIncludesHidden(false); // the listing leaves hidden files out
    const QString folder = PlatformPaths::tempRomFolder();
    PlatformPaths::ensurePrivateFolder(folder); // a failure shows later, in the archive commands
    m_listing->setMask(u"*.gb;*.gbc"_s);
    m_listing->setFolder(folder);
}

TempRomFolder::~TempRomFolder()
{
    delete m_listing;
}

QString TempRomFolder::path() const
{
    return m_listing->folder();
}

QString TempRomFolder::mask() const
{
    return m_listing->mask();
}

void TempRomFolder::prepare()
{
    const QString folder = PlatformPaths::tempRomFolder();
    PlatformPaths::ensurePrivateFolder(folder);
    if (m_listing->folder().isEmpty())
        m_listing->setFolder(folder);
}

QStringList TempRomFolder::list(const QString &mask)
{
    if (!m_listing->setMask(mask))
        m_listing->fill();
    QStringList names;
    for (int i = 0; i < m_listing->count(); ++i)
        names << m_listing->name(i);
    return names;
}

void TempRomFolder::clear()
{
    const QString folder = PlatformPaths::tempRomFolder();
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString file = folder + u'/' + name;
        FileAttributes::makeWritable(file);
        QFile::remove(file);
    }
    list(u"*.*"_s);
}
