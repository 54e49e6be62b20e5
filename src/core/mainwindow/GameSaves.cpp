/*
 * Finds the save files that sit beside a ROM and rename along with it: same base name, then a dot
 * and a known save extension. It also works out the battery RAM size from a cartridge header.
 * savesOf lists the ROM's folder, filters the names through saveKindOf and keeps only regular
 * files. renameWithSaves takes those saves, checks every target name for clashes first, then
 * renames in order and undoes the earlier steps if one fails.
 */
#include "core/mainwindow/GameSaves.h"

#include "core/common/NativeFile.h"
#include "core/common/NativeNames.h"
#include "core/titles/CartridgeInfo.h"

#include <QStringView>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// The save extensions of the common emulators (mGBA, VisualBoyAdvance, BGB, SameBoy, Gambatte,
// RetroArch...): "#" stands for one digit, a trailing "*" for anything.
struct SaveExtension
{
    QStringView pattern;
    GameSaves::Kind kind;
};
constexpr SaveExtension SaveExtensions[] = {
    {u"sav", GameSaves::Kind::Battery},
    {u"srm", GameSaves::Kind::Battery},
    {u"rtc", GameSaves::Kind::Clock},
    {u"sgm", GameSaves::Kind::State},
    {u"ss#", GameSaves::Kind::State},
    {u"st#", GameSaves::Kind::State},
    {u"state*", GameSaves::Kind::State},
};

bool extensionMatches(QStringView extension, QStringView pattern)
{
    // A trailing "*" matches by prefix, ignoring case, so "state", "State3" and "state12" all
    // match "state*".
    if (pattern.endsWith(u'*'))
        return extension.startsWith(pattern.chopped(1), Qt::CaseInsensitive);
    if (extension.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // isDigit also accepts non-ASCII digits, hence the code check; the patterns are lower
        // case, so "SS3" matches "ss#".
        const bool same = pattern[i] == u'#' ? extension[i].isDigit() && extension[i].unicode() < 0x80
                                             : extension[i].toLower() == pattern[i];
        if (!same)
            return false;
    }
    return true;
}

// The names of the folder's entries, escaped where they are not UTF-8.
QStringList entriesOf(const QString &folder)
{
    QStringList names;
    // A folder that cannot be opened gives an empty list; "." and ".." are listed but saveKindOf
    // rejects them.
    if (DIR *dir = ::opendir(NativeNames::encode(folder).constData())) {
        while (const dirent *entry = ::readdir(dir))
            names.append(NativeNames::decode(entry->d_name));
        ::closedir(dir);
    }
    return names;
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

namespace GameSaves {

QString saveBaseOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Only the last extension goes ("a.b.gb" gives "a.b"); a name without a dot, or whose only dot
    // leads (".gb"), is kept whole.
    return dot <= 0 ? fileName : fileName.left(dot);
}

std::optional<Kind> saveKindOf(const QString &baseName, const QString &fileName)
{
    // The base must be followed by a dot and at least one character, so "Golfer.sav" is not a save
    // of "Golf" while "Golf.sav" is.
    if (baseName.isEmpty() || fileName.size() <= baseName.size() + 1 || !fileName.startsWith(baseName)
        || fileName[baseName.size()] != u'.')
        return std::nullopt;
    const QStringView extension = QStringView(fileName).mid(baseName.size() + 1);
    for (const SaveExtension &e : SaveExtensions) {
        if (extensionMatches(extension, e.pattern))
            return e.kind;
    }
    return std::nullopt;
}

QList<SaveFile> savesOf(const QString &romPath)
{
    const qsizetype slash = romPath.lastIndexOf(u'/');
    // With no slash the folder is empty: the listing uses "./" and stat gets the bare name.
    const QString folder = romPath.left(slash + 1);
    const QString base = saveBaseOf(romPath.mid(slash + 1));
    QList<SaveFile> saves;
    for (const QString &name : entriesOf(folder.isEmpty() ? QStringLiteral("./") : folder)) {
        const std::optional<Kind> kind = saveKindOf(base, name);
        struct stat info;
        // stat follows links, so a link to a regular file counts; folders with a matching name are
        // skipped.
        if (kind && ::stat(NativeNames::encode(folder + name).constData(), &info) == 0 && S_ISREG(info.st_mode))
            saves.append({name, *kind, qint64(info.st_size)});
    }
    std::sort(saves.begin(), saves.end(), [](const SaveFile &a, const SaveFile &b) { return a.name < b.name; });
    return saves;
}

std::optional<qint64> batterySaveSize(const CartridgeInfo &info)
{
    // MBC2 carries 512 half-bytes of RAM of its own, whatever the header's RAM code says.
    if (info.cartridgeType && (*info.cartridgeType == 0x05 || *info.cartridgeType == 0x06))
        return 512;
    if (!info.ramSizeCode)
        return std::nullopt;
    const std::optional<int> kib = CartridgeCodes::ramSizeKiB(*info.ramSizeCode);
    // A RAM code of zero KiB, or one ramSizeKiB does not know, means no battery save.
    if (!kib || *kib == 0)
        return std::nullopt;
    return qint64(*kib) * 1024;
}

bool fitsRam(qint64 saveSize, qint64 ramSize)
{
    // For 8 KiB of RAM, sizes 8192, 8236 and 8240 fit.
    return saveSize == ramSize || saveSize == ramSize + 44 || saveSize == ramSize + 48;
}

RenameResult renameWithSaves(const QString &folder, const QString &oldName, const QString &newName)
{
    const QString dir = withSeparator(folder);
    const QString oldBase = saveBaseOf(oldName);
    const QString newBase = saveBaseOf(newName);
    // Old and new names of every file of the game, the ROM first.
    QList<std::pair<QString, QString>> renames = {{oldName, newName}};
    RenameResult result;
    // With an unchanged base, the saves already match the new name, so only the ROM is renamed.
    if (oldBase != newBase) {
        for (const SaveFile &save : savesOf(dir + oldName)) {
            // The text after the old base is kept: "Golf.sav" with new base "Mini Golf" becomes
            // "Mini Golf.sav".
            renames.append({save.name, newBase + save.name.mid(oldBase.size())});
            result.moved.append(save.name);
        }
    }
    for (const auto &[from, to] : std::as_const(renames)) {
        if (from != to && NativeFile::exists(dir + to))
            result.clashes.append(to);
    }
    // On any clash nothing has been renamed yet, and moved is emptied to match.
    if (!result.clashes.isEmpty()) {
        result.status = RenameResult::Status::Clash;
        result.moved.clear();
        return result;
    }
    for (qsizetype i = 0; i < renames.size(); ++i) {
        // The ROM goes first. On a failure, the earlier renames are reversed newest first, and the
        // results of those reversals are not checked.
        if (renames[i].first == renames[i].second || NativeFile::rename(dir + renames[i].first, dir + renames[i].second))
            continue;
        // Put back what was renamed, so the game stays whole under its old name.
        for (qsizetype j = i - 1; j >= 0; --j)
            NativeFile::rename(dir + renames[j].second, dir + renames[j].first);
        result.status = RenameResult::Status::Failed;
        result.moved.clear();
        result.failed = renames[i].first;
        return result;
    }
    // moved now holds the old names of every save renamed with the ROM.
    result.status = RenameResult::Status::Renamed;
    return result;
}

} // namespace GameSaves
