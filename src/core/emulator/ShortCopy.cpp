/*
 * Makes a uniquely named copy of a ROM in the short-copy folder and reports whether this call made
 * it, so a caller deletes only files it created. The one-argument functions take
 * PlatformPaths::shortCopyFolder and pass it on to the two-argument forms.
 */
#include "core/emulator/ShortCopy.h"

#include "core/common/FileAttributes.h"
#include "core/common/FileNames.h"
#include "core/common/NativeFile.h"
#include "core/common/PlatformPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ShortCopy {

QString shortName(const QString &rom)
{
    return shortName(rom, PlatformPaths::shortCopyFolder());
}

QString shortName(const QString &rom, const QString &folder)
{
    return folder + u'/' + FileNames::fileName(rom);
}

Copy make(const QString &rom)
{
    const QString folder = PlatformPaths::shortCopyFolder();
    // A folder that cannot be made private (another user's) is not written to.
    if (QFileInfo(rom).absoluteDir() != QDir(folder) && !PlatformPaths::ensurePrivateFolder(folder))
        return {shortName(rom, folder), false};
    return make(rom, folder);
}

Copy make(const QString &rom, const QString &folder)
{
    const QString wanted = shortName(rom, folder);
    // A ROM already in the folder is returned as it is, marked unmade, so it is never deleted as a
    // copy.
    if (QFileInfo(rom).absoluteDir() == QDir(folder))
        return {rom, false};
    QDir().mkpath(folder);
    const QString name = FileNames::fileName(rom);
    const QString base = FileNames::baseName(rom);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The first try is the plain name. Later tries put ~n before the last dot, or after a name
    // without a dot, so a taken ROM becomes ROM~2, then ROM~3. After 999 tries the plain name is
    // returned unmade.
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? wanted
                                         : folder + u'/'
                + (dot < 0 ? name + u'~' + QString::number(n)
                           : base + u'~' + QString::number(n) + name.mid(dot));
        if (NativeFile::exists(candidate))
            continue;
        // QFile::copy never overwrites, so a file that appears meanwhile is left alone too.
        if (!NativeFile::copy(rom, candidate))
            return {candidate, false};
        // This keeps the header's promise that the copy is writable by the user.
        FileAttributes::makeWritable(candidate);
        return {candidate, true};
    }
    return {wanted, false};
}

} // namespace ShortCopy
