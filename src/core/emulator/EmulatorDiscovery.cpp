/*
 * Offers an emulator for a first launch. searchFolders() builds the folder list from PATH plus the
 * usual games folders, then find() looks for tovy.exe in the program folder before any mGBA
 * executable in those folders.
 */
#include "core/emulator/EmulatorDiscovery.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace EmulatorDiscovery {

QStringList searchFolders(const QProcessEnvironment &environment)
{
    QStringList folders;
    // A relative folder of the PATH would depend on where the program happens to be.
    for (const QString &folder : environment.value(u"PATH"_s).split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    }
    // Each games folder is appended only when PATH did not already list it, so no folder appears
    // twice.
    for (const QString &games : {u"/usr/local/games"_s, u"/usr/games"_s}) {
        if (!folders.contains(games))
            folders << games;
    }
    return folders;
}

std::optional<Found> find(const QString &programFolder, const QStringList &folders)
{
    const QString tovy = programFolder + u"/tovy.exe"_s;
    if (QFileInfo(tovy).isFile())
        return Found{u"tovy.exe"_s, tovy};
    // QStandardPaths::findExecutable searches the system PATH when given no folders, so an empty
    // list returns here instead.
    if (folders.isEmpty())
        return std::nullopt;
    // The first name found wins, and it is reported as "mGBA" whichever of the three matched.
    for (const QString &name : {u"mgba-qt"_s, u"mgba"_s, u"mgba-sdl"_s}) {
        const QString path = QStandardPaths::findExecutable(name, folders);
        if (!path.isEmpty())
            return Found{u"mGBA"_s, path};
    }
    return std::nullopt;
}

} // namespace EmulatorDiscovery
