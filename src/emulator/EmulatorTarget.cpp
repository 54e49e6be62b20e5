/*
 * Decides how the emulator is reached: whether it is a Windows program run under Wine, and so how
 * the sound folder and a background picture's path must be written for it. Only the Windows kind
 * carries a Wine prefix; the other kinds get a prefix with an empty path.
 */
#include "emulator/EmulatorTarget.h"

#include "common/DataFolder.h"
#include "common/PlatformPaths.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// The kind is judged on the absolute path; for a Windows program the prefix comes from the given
// environment.
EmulatorTarget EmulatorTarget::ofProgram(const QString &path, const QProcessEnvironment &environment)
{
    const EmulatorKind kind = EmulatorKinds::ofFile(QFileInfo(path).absoluteFilePath());
    if (kind != EmulatorKind::Windows)
        return {kind, WinePrefix(QString())};
    return {kind, WinePrefix::fromEnvironment(environment)};
}

EmulatorTarget EmulatorTarget::stored(const DataFolder &data)
{
    // The same keys and default as the launch's test for the emulator.
    return ofProgram(data.settings().readString(u"Directorios"_s, u"tovy"_s, u"tovy.exe"_s));
}

SoundFolder soundFolderFor(EmulatorKind kind, const WinePrefix &prefix)
{
    // The host folder, the same folder as the Windows program sees it, and a backslash separator.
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
    // For example D:\fondos\a.bmp passes unchanged; a host path goes through the prefix, which may
    // find no drive for it and give nothing.
    if (windowsForm.match(picture).hasMatch())
        return picture;
    return prefix.windowsPath(picture);
}

namespace LaunchTexts {

QString pictureUnreachable(const QString &picture, const WinePrefix &prefix, bool english)
{
    return english ? u"The background picture \"%1\" cannot be given to the Windows emulator: no drive of "
                     u"the Wine prefix %2 leads to it, or its name holds a character Windows does not "
                     u"allow. The emulator starts without a background picture."_s.arg(picture, prefix.path())
                   : u"La imagen de fondo \"%1\" no se puede pasar al emulador de Windows: ninguna unidad "
                     u"del prefijo de Wine %2 lleva a ella, o su nombre tiene un carácter que Windows no "
                     u"admite. El emulador se inicia sin imagen de fondo."_s.arg(picture, prefix.path());
}

} // namespace LaunchTexts
