/*
 * Copies a ROM under a plain name into the short-copy folder, so the emulator's command line stays
 * short. A ROM already in that folder is used as it is and reported as not made.
 */
#include "emulator/ShortCopy.h"

#include "common/FileAttributes.h"
#include "common/FileNames.h"
#include "common/PlatformPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ShortCopy {

QString nombreCorto(const QString &rom)
{
    return nombreCorto(rom, PlatformPaths::shortCopyFolder());
}

QString nombreCorto(const QString &rom, const QString &folder)
{
    return folder + u'/' + FileNames::nombrearchivo(rom);
}

Copia hacer(const QString &rom)
{
    const QString folder = PlatformPaths::shortCopyFolder();
    if (QFileInfo(rom).absoluteDir() != QDir(folder))
        PlatformPaths::ensurePrivateFolder(folder);
    return hacer(rom, folder);
}

Copia hacer(const QString &rom, const QString &folder)
{
    const QString wanted = nombreCorto(rom, folder);
    if (QFileInfo(rom).absoluteDir() == QDir(folder))
        return {rom, false};
    QDir().mkpath(folder);
    const QString name = FileNames::nombrearchivo(rom);
    const QString base = FileNames::nombrebase(rom);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The first try is the plain name. Later tries use the base name, a tilde, the number 2 to 999
    // and the part from the last dot, or name~2 when there is no dot.
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? wanted
                                         : folder + u'/'
                + (dot < 0 ? name + u'~' + QString::number(n)
                           : base + u'~' + QString::number(n) + name.mid(dot));
        // exists() follows links, so a dangling link reads as absent; the isSymLink check skips it
        // too.
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            continue;
        // QFile::copy never overwrites, so a file that appears meanwhile is left alone too.
        if (!QFile::copy(rom, candidate))
            return {candidate, false};
        FileAttributes::makeWritable(candidate);
        return {candidate, true};
    }
    return {wanted, false};
}

} // namespace ShortCopy
