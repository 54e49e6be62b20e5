#include "core/emulator/EmulatorTarget.h"

#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/PlatformPaths.h"
#include "core/common/SettingsKeys.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

EmulatorTarget EmulatorTarget::ofProgram(const QString &path, const QProcessEnvironment &environment)
{
    const EmulatorKind kind = EmulatorKinds::ofFile(QFileInfo(path).absoluteFilePath());
    if (kind != EmulatorKind::Windows)
        return {kind, WinePrefix(QString())};
    return {kind, WinePrefix::fromEnvironment(environment)};
}

QString EmulatorTarget::storedPath(const DataFolder &data, const QString &romFolder)
{
    return FileNames::inFolder(romFolder, data.settings().read(SettingsKeys::Emulator));
}

EmulatorTarget EmulatorTarget::stored(const DataFolder &data, const QString &romFolder)
{
    return ofProgram(storedPath(data, romFolder));
}

SoundFolder soundFolderFor(EmulatorKind kind, const WinePrefix &prefix)
{
    if (kind == EmulatorKind::Windows)
        return {prefix.soundFolder(), WinePrefix::soundFolderAsSeen(), u'\\'};
    const QString folder = PlatformPaths::soundFolder();
    return {folder, folder, u'/'};
}

std::optional<QString> backgroundPathFor(EmulatorKind kind, const WinePrefix &prefix, const QString &picture)
{
    if (kind != EmulatorKind::Windows)
        return picture;
    // A settings file brought from Windows names the picture by its drive.
    static const QRegularExpression windowsForm(u"^[A-Za-z]:\\\\"_s);
    if (windowsForm.match(picture).hasMatch())
        return picture;
    return prefix.windowsPath(picture);
}
