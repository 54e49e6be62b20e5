#pragma once

#include "core/common/ProfileFile.h"
#include "core/emulator/EmulatorKind.h"
#include "core/emulator/WinePrefix.h"

#include <QProcessEnvironment>
#include <QString>
#include <optional>

class DataFolder;

// The emulator the option file is written for: what sort of program it is and, for a Windows
// one, the Wine prefix whose drives it sees. Option lines that name a place on disk read
// differently for each.
struct EmulatorTarget
{
    // The stored emulator; a launch with nothing stored looks for this name in the listed folder.
    static inline const ProfileKey<QString> FileKey{
        QStringLiteral("Directorios"), QStringLiteral("tovy"), QStringLiteral("tovy.exe")};

    EmulatorKind kind = EmulatorKind::Unknown;
    WinePrefix prefix{QString()};

    // The emulator file at path (a relative path from the current directory), with the prefix
    // Wine uses in this environment.
    static EmulatorTarget ofProgram(const QString &path,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // The emulator stored in the settings; with none stored, the tovy.exe a launch would find
    // in the current directory.
    static EmulatorTarget stored(const DataFolder &data);
};

// Where the emulator records sound: the Linux folder to create and how its option names it.
struct SoundFolder
{
    QString folder;
    QString named;
    QChar separator;
};
SoundFolder soundFolderFor(EmulatorKind kind, const WinePrefix &prefix);

// The background picture as the emulator names it: for a Windows emulator its Windows path
// (nothing when Wine cannot reach it; a path already written the Windows way is kept), the
// path itself otherwise.
std::optional<QString> backgroundPathFor(EmulatorKind kind, const WinePrefix &prefix, const QString &picture);
