/*
 * Decides how option-file lines naming files and folders are spelled for the chosen emulator.
 * ofProgram classifies the program and takes the Wine prefix from the environment only for a
 * Windows kind. soundFolderFor, backgroundPathFor and fileNameFor pass paths through unchanged for
 * other kinds. For Windows they map paths through the prefix's drives and check Windows names and
 * Windows-1252, reporting any failure as an OptionPath problem that reason() turns into user text.
 */
#include "core/emulator/EmulatorTarget.h"

#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/PlatformPaths.h"
#include "core/common/SettingsKeys.h"
#include "core/common/TextCodec.h"
#include "core/emulator/WindowsNames.h"
#include "core/language/ProgramTexts.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

EmulatorTarget EmulatorTarget::ofProgram(const QString &path, const QProcessEnvironment &environment)
{
    // Classified by absolute path; a non-Windows kind gets a prefix with an empty path.
    const EmulatorKind kind = EmulatorKinds::ofFile(QFileInfo(path).absoluteFilePath());
    if (kind != EmulatorKind::Windows)
        return {kind, WinePrefix(QString())};
    return {kind, WinePrefix::fromEnvironment(environment)};
}

QString EmulatorTarget::storedPath(const DataFolder &data, const QString &romFolder)
{
    // A relative stored name is resolved against the ROM folder.
    return FileNames::inFolder(romFolder, data.settings().read(SettingsKeys::Emulator));
}

EmulatorTarget EmulatorTarget::stored(const DataFolder &data, const QString &romFolder)
{
    return ofProgram(storedPath(data, romFolder));
}

SoundFolder soundFolderFor(EmulatorKind kind, const WinePrefix &prefix)
{
    // Windows: the Linux folder to create differs from the name the emulator sees, joined with
    // backslashes; otherwise both are the same path with '/'.
    if (kind == EmulatorKind::Windows)
        return {prefix.soundFolder(), WinePrefix::soundFolderAsSeen(), u'\\'};
    const QString folder = PlatformPaths::soundFolder();
    return {folder, folder, u'/'};
}

namespace {

OptionPath windowsSpelling(const QString &seen)
{
    // The path is kept in seen even when it fails the check.
    if (!TextCodec::fitsWindows1252(seen))
        return {seen, OptionPath::Problem::NotWindows1252, {}};
    return {seen, OptionPath::Problem::None, {}};
}

} // namespace

QString OptionPath::reason(bool english) const
{
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::NoDrive:
        return ProgramTexts::NoDriveLeadsThere.in(english);
    case Problem::ForbiddenCharacter:
        return ProgramTexts::ForbiddenWindowsCharacter.in(english).arg(badName);
    case Problem::ForbiddenName:
        return ProgramTexts::ReservedWindowsName.in(english).arg(badName);
    case Problem::NotWindows1252:
        return ProgramTexts::NotWindows1252.in(english);
    }
    // Reached only for a value outside the enum.
    return QString();
}

OptionPath backgroundPathFor(EmulatorKind kind, const WinePrefix &prefix, const QString &picture)
{
    if (kind != EmulatorKind::Windows)
        return {picture, OptionPath::Problem::None, {}};
    // A settings file brought from Windows names the picture by its drive.
    static const QRegularExpression windowsForm(u"^[A-Za-z]:\\\\"_s);
    // For example, "C:\Fondos\a.png" matches and is only checked for Windows-1252, with no mapping
    // through the prefix.
    if (windowsForm.match(picture).hasMatch())
        return windowsSpelling(picture);
    // NoDrive is what the switch reports unless windowsPath sets another reason.
    WinePrefix::Unreachable why = WinePrefix::Unreachable::NoDrive;
    QString badName;
    const std::optional<QString> seen = prefix.windowsPath(picture, &why, &badName);
    if (seen)
        return windowsSpelling(*seen);
    switch (why) {
    case WinePrefix::Unreachable::NoDrive:
        return {QString(), OptionPath::Problem::NoDrive, {}};
    case WinePrefix::Unreachable::ForbiddenCharacter:
        return {QString(), OptionPath::Problem::ForbiddenCharacter, badName};
    case WinePrefix::Unreachable::ForbiddenName:
        return {QString(), OptionPath::Problem::ForbiddenName, badName};
    }
    return {QString(), OptionPath::Problem::NoDrive, {}};
}

OptionPath fileNameFor(EmulatorKind kind, const QString &name)
{
    if (kind != EmulatorKind::Windows)
        return {name, OptionPath::Problem::None, {}};
    // On a forbidden character or reserved name, the whole name becomes badName.
    switch (WindowsNames::nameProblem(name)) {
    case WindowsNames::Problem::None:
        break;
    case WindowsNames::Problem::ForbiddenCharacter:
        return {QString(), OptionPath::Problem::ForbiddenCharacter, name};
    case WindowsNames::Problem::ForbiddenName:
        return {QString(), OptionPath::Problem::ForbiddenName, name};
    }
    return windowsSpelling(name);
}
