#pragma once

#include "core/emulator/EmulatorKind.h"
#include "core/emulator/WinePrefix.h"

#include <QProcessEnvironment>
#include <QString>

class DataFolder;

// The emulator the option file is written for: what sort of program it is and, for a Windows
// one, the Wine prefix whose drives it sees. Option lines that name a place on disk read
// differently for each.
struct EmulatorTarget
{
    EmulatorKind kind = EmulatorKind::Unknown;
    WinePrefix prefix{QString()};

    // The emulator file at an absolute path, with the prefix Wine uses in this environment.
    static EmulatorTarget ofProgram(const QString &path,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // The stored emulator's file (tovy.exe when none is stored); a relative name is looked up in
    // the listed ROM folder, as a launch from that folder does.
    static QString storedPath(const DataFolder &data, const QString &romFolder);
    // The emulator stored in the settings, as a launch from the listed ROM folder finds it.
    static EmulatorTarget stored(const DataFolder &data, const QString &romFolder);
};

// Where the emulator records sound: the Linux folder to create and how its option names it.
struct SoundFolder
{
    QString folder;
    QString named;
    QChar separator;
};
SoundFolder soundFolderFor(EmulatorKind kind, const WinePrefix &prefix);

// A place as the option file names it for the emulator, or why it cannot be named there. A
// Windows emulator sees Wine's drive paths, Windows names and Tovy.cfg's Windows-1252 only.
struct OptionPath
{
    enum class Problem
    {
        None,
        NoDrive, // no drive of the prefix leads to it
        ForbiddenCharacter, // a name holds a character Windows does not allow
        ForbiddenName, // a name Windows does not allow (CON, "Fondos.")
        NotWindows1252, // a character the option file cannot hold
    };
    QString seen;
    Problem problem = Problem::None;
    QString badName; // the name at fault, for ForbiddenCharacter and ForbiddenName

    bool ok() const { return problem == Problem::None; }
    // Why, as the end of a sentence ("it holds characters that Tovy.cfg ... cannot hold").
    QString reason(bool english) const;
};

// The background picture as the emulator names it: for a Windows emulator its Windows path (a
// path already written the Windows way is kept), the path itself otherwise.
OptionPath backgroundPathFor(EmulatorKind kind, const WinePrefix &prefix, const QString &picture);
// Whether a file name can be given to a Windows emulator in its option file (always, to others).
OptionPath fileNameFor(EmulatorKind kind, const QString &name);
