#include "core/emulator/WinePrefix.h"

#include "core/common/NativeNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The canonical form of a path whose last parts may not exist yet: the deepest existing
// folder is resolved, the rest is appended as written.
QString canonicalPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString existing = clean;
    QString rest;
    while (true) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty())
            return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + u'/' + rest);
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return clean;
        rest = rest.isEmpty() ? existing.mid(slash + 1) : existing.mid(slash + 1) + u'/' + rest;
        existing = existing.left(slash);
    }
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder == u"/")
        return true;
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

bool hasForbiddenCharacter(const QString &relative)
{
    for (const QChar c : relative) {
        if (c.unicode() < 0x20 || QStringView(u"\\:*?\"<>|").contains(c))
            return true;
    }
    return false;
}

} // namespace

WinePrefix WinePrefix::fromEnvironment(const QProcessEnvironment &environment)
{
    const QString chosen = environment.value(u"WINEPREFIX"_s);
    if (!chosen.isEmpty())
        return WinePrefix(chosen);
    return WinePrefix(environment.value(u"HOME"_s, QDir::homePath()) + u"/.wine"_s);
}

WinePrefix::WinePrefix(const QString &path)
    : m_path(QDir::cleanPath(path))
{ }

QString WinePrefix::driveC() const
{
    const QString standard = m_path + u"/drive_c"_s;
    // The user may have pointed drive C: somewhere else.
    const QFileInfo link(m_path + u"/dosdevices/c:"_s);
    if (link.isSymLink()) {
        const QString folder = link.canonicalFilePath();
        if (!folder.isEmpty() && QFileInfo(folder).isDir()
            && folder != QFileInfo(standard).canonicalFilePath())
            return folder;
    }
    return standard;
}

QString WinePrefix::soundFolder() const
{
    return driveC() + u"/sndfiles"_s;
}

QString WinePrefix::soundFolderAsSeen()
{
    return u"c:\\sndfiles"_s;
}

QList<WinePrefix::Drive> WinePrefix::drives() const
{
    const QDir devices(m_path + u"/dosdevices"_s);
    if (!devices.exists())
        return {{u'c', canonicalPath(driveC())}, {u'z', u"/"_s}};
    static const QRegularExpression driveName(u"^[a-z]:$"_s, QRegularExpression::CaseInsensitiveOption);
    QList<Drive> result;
    const QFileInfoList links = devices.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &link : links) {
        if (!link.isSymLink() || !driveName.match(link.fileName()).hasMatch())
            continue;
        // A link to nothing is a drive Wine cannot open either.
        const QString folder = link.canonicalFilePath();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            result.append({link.fileName().at(0).toLower(), folder});
    }
    return result;
}

std::optional<QString> WinePrefix::windowsPath(const QString &linuxPath, Unreachable *why) const
{
    // Bytes of a name that is not UTF-8 (see NativeNames): a Windows program cannot be given them.
    if (NativeNames::hasEscapes(linuxPath)) {
        if (why)
            *why = Unreachable::ForbiddenCharacter;
        return std::nullopt;
    }
    const QString path = canonicalPath(linuxPath);
    const Drive *best = nullptr;
    const QList<Drive> all = drives();
    for (const Drive &drive : all) {
        if (isInside(path, drive.folder) && (!best || drive.folder.size() > best->folder.size()))
            best = &drive;
    }
    if (!best) {
        if (why)
            *why = Unreachable::NoDrive;
        return std::nullopt;
    }
    QString relative = path.mid(best->folder.size());
    if (relative.startsWith(u'/'))
        relative.remove(0, 1);
    if (hasForbiddenCharacter(relative)) {
        if (why)
            *why = Unreachable::ForbiddenCharacter;
        return std::nullopt;
    }
    relative.replace(u'/', u'\\');
    return QString(best->letter.toUpper()) + u":\\"_s + relative;
}
