/*
 * Keeps the per-user folder for unpacked ROMs. The constructor prepares it. list() reads the
 * folder again on each call, filters it by ';'-separated wildcard patterns and remembers the mask.
 * addWritten() records names the program put there, and clear() deletes only those plain files and
 * then forgets all of them.
 */
#include "core/archive/TempRomFolder.h"

#include "core/common/PlatformPaths.h"
#include "core/common/Wildcard.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

TempRomFolder::TempRomFolder()
    : m_folder(PlatformPaths::tempRomFolder() + u'/')
    , m_mask(u"*.gb;*.gbc"_s)
{
    prepare(); // a failure shows later, in the commands that need the folder
}

QString TempRomFolder::path() const
{
    return m_folder;
}

QString TempRomFolder::mask() const
{
    return m_mask;
}

bool TempRomFolder::prepare()
{
    return PlatformPaths::ensurePrivateFolder(PlatformPaths::tempRomFolder());
}

QStringList TempRomFolder::list(const QString &mask)
{
    m_mask = mask;
    const QStringList patterns = mask.split(u';', Qt::SkipEmptyParts);
    QStringList names;
    // QDir::Files without QDir::Hidden leaves hidden entries out; names come sorted
    // case-insensitively.
    for (const QString &name : QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (std::any_of(patterns.cbegin(), patterns.cend(),
                [&name](const QString &pattern) { return Wildcard::matches(name, pattern.trimmed()); }))
            names << name;
    }
    return names;
}

void TempRomFolder::addWritten(const QStringList &names)
{
    for (const QString &name : names) {
        // Names within the folder only.
        if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
            continue;
        // A name added twice is recorded once.
        if (!m_written.contains(name))
            m_written << name;
    }
}

void TempRomFolder::clear()
{
    for (const QString &name : std::as_const(m_written)) {
        // Only a plain file of that name goes; removing it needs no change of its mode.
        const QByteArray file = QFile::encodeName(m_folder + name);
        struct stat info;
        // lstat sees a link itself rather than its target, so a link of that name is left alone; a
        // failed unlink is ignored and the name is still forgotten.
        if (::lstat(file.constData(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(file.constData());
    }
    m_written.clear();
}
