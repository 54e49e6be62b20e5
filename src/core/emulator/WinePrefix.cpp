/*
 * Maps Linux paths to the drive letters of a Wine prefix. drives reads the letter links in
 * dosdevices, or assumes c: and z: before they exist. onDrive picks the drive whose canonical
 * folder holds the canonical path most deeply. windowsPath adds checks that each name below that
 * drive is one Windows takes, while drivePath skips them. canonicalPath lets all this work for
 * paths not yet created.
 */
#include "core/emulator/WinePrefix.h"

#include "core/common/NativeNames.h"
#include "core/emulator/WindowsNames.h"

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
        // When no part below the root exists, the cleaned absolute path is returned unresolved.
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
    // The '/' after the prefix keeps /home/user2 from counting as inside /home/user; the root
    // folder holds everything.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

} // namespace

WinePrefix WinePrefix::fromEnvironment(const QProcessEnvironment &environment)
{
    const QString chosen = environment.value(u"WINEPREFIX"_s);
    if (!chosen.isEmpty())
        return WinePrefix(chosen);
    // Only a non-empty WINEPREFIX counts. Otherwise HOME from the given environment is used, or
    // the process's home when HOME is not set there.
    return WinePrefix(environment.value(u"HOME"_s, QDir::homePath()) + u"/.wine"_s);
}

WinePrefix::WinePrefix(const QString &path)
    : m_path(QDir::cleanPath(path))
{ }

bool WinePrefix::isMade() const
{
    // The registry is written once the prefix is ready.
    return QFileInfo(m_path + u"/system.reg"_s).isFile();
}

QString WinePrefix::driveC() const
{
    const QString standard = m_path + u"/drive_c"_s;
    // The user may have pointed drive C: somewhere else.
    const QFileInfo link(m_path + u"/dosdevices/c:"_s);
    if (link.isSymLink()) {
        const QString folder = link.canonicalFilePath();
        // A c: link that leads to drive_c itself, or to nothing usable, leaves the standard path.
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
        // Only links named by one letter and a colon count, in either case; the letter is stored
        // lower case.
        if (!link.isSymLink() || !driveName.match(link.fileName()).hasMatch())
            continue;
        // A link to nothing is a drive Wine cannot open either.
        const QString folder = link.canonicalFilePath();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            result.append({link.fileName().at(0).toLower(), folder});
    }
    return result;
}

std::optional<QString> WinePrefix::windowsPath(
    const QString &linuxPath, Unreachable *why, QString *badName) const
{
    const auto refuse = [&](Unreachable reason, const QString &name) -> std::optional<QString> {
        if (why)
            *why = reason;
        if (badName)
            *badName = name;
        return std::nullopt;
    };
    // Bytes of a name that is not UTF-8 (see NativeNames): a Windows program cannot be given them.
    if (NativeNames::hasEscapes(linuxPath))
        return refuse(Unreachable::ForbiddenCharacter,
            NativeNames::displayText(WindowsNames::pathFault(linuxPath).name));
    const std::optional<OnDrive> place = onDrive(linuxPath);
    if (!place)
        return refuse(Unreachable::NoDrive, QString());
    const WindowsNames::Fault fault = WindowsNames::pathFault(place->relative);
    if (fault.problem == WindowsNames::Problem::ForbiddenCharacter)
        return refuse(Unreachable::ForbiddenCharacter, fault.name);
    if (fault.problem == WindowsNames::Problem::ForbiddenName)
        return refuse(Unreachable::ForbiddenName, fault.name);
    return place->windowsPath();
}

std::optional<QString> WinePrefix::drivePath(const QString &linuxPath) const
{
    const std::optional<OnDrive> place = onDrive(linuxPath);
    return place ? std::optional<QString>(place->windowsPath()) : std::nullopt;
}

QString WinePrefix::OnDrive::windowsPath() const
{
    return QString(letter.toUpper()) + u":\\"_s + QString(relative).replace(u'/', u'\\');
}

std::optional<WinePrefix::OnDrive> WinePrefix::onDrive(const QString &linuxPath) const
{
    const QString path = canonicalPath(linuxPath);
    const Drive *best = nullptr;
    const QList<Drive> all = drives();
    for (const Drive &drive : all) {
        // The longest containing folder wins: a file in drive_c lies under both c: and z: (the
        // root) and gets C:.
        if (isInside(path, drive.folder) && (!best || drive.folder.size() > best->folder.size()))
            best = &drive;
    }
    if (!best)
        return std::nullopt;
    // When the path is the drive folder itself, relative is empty and the result is just the
    // letter, colon and backslash. For the root drive, mid already starts after the slash.
    QString relative = path.mid(best->folder.size());
    if (relative.startsWith(u'/'))
        relative.remove(0, 1);
    return OnDrive{best->letter, relative};
}
