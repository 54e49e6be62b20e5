#pragma once

#include "core/emulator/CommandLine.h"
#include "core/emulator/EmulatorKind.h"
#include "core/emulator/EmulatorTarget.h"
#include "core/emulator/WinePrefix.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// What a launch asks for.
struct LaunchRequest
{
    QString emulator{}; // the emulator path as stored: named in a native emulator's command line
    QString program{}; // the file to start when it differs from `emulator` (nothing stored); empty = emulator
    QString rom{};
    CommandLine::Mode mode = CommandLine::Mode::NeverShort;
    QString workingFolder{}; // where the emulator starts: the listed ROM folder; empty = here
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// Everything needed to start the emulator once the short copy (if any) is made.
struct EmulatorCommand
{
    QString program; // the file to execute: wine, or the emulator itself
    QStringList arguments;
    QString workingFolder;
    QProcessEnvironment environment;
    QString commandLine; // the command line as shown to the user
    QString madeCopy; // the short copy made for this launch, to delete later; empty when none
    QString cheatsFile; // the cheats file made for this launch (mGBA), to delete later; empty when none
    QString emulatorName; // the emulator's file name, for messages
    // An exit within this time of the emulator's start is explained.
    std::chrono::milliseconds watchTime{3000};
    // Under Wine the emulator starts once Wine has made its prefix ready: the process takes
    // this name then, and the watch counts from that moment. Empty for a native emulator.
    QString windowsProgramName;
    bool newWinePrefix = false; // Wine makes its prefix first, which may take a minute
};

// How a launch starts the emulator on a ROM, worked out before anything is written: a
// Windows emulator runs through Wine and sees the prefix's drive paths, a native one is
// started directly. Making the plan touches nothing on disk; command() makes the short copy.
class LaunchPlan
{
public:
    enum class Problem
    {
        None,
        WineMissing, // a Windows emulator and no wine on the PATH
        EmulatorUnreachable, // Wine cannot be given the emulator (no drive leads to it, or its name is not
                             // UTF-8)
        RomUnreachable // the ROM cannot be given to a Windows program, not even through a copy
    };

    static LaunchPlan make(const LaunchRequest &request);

    bool ok() const { return m_problem == Problem::None; }
    Problem problem() const { return m_problem; }
    // The explanation of a problem, in Spanish or English.
    QString problemText(bool english) const;

    EmulatorKind kind() const { return m_kind; }
    // mGBA, started with the options of the option lines on its command line.
    bool isMgba() const { return m_mgba; }
    const WinePrefix &prefix() const { return m_prefix; }
    // The emulator as the option lines name places for it.
    EmulatorTarget target() const { return {m_kind, m_prefix}; }
    // The full command line (the ROM at its own place), as the emulator sees paths.
    QString fullCommandLine() const { return m_fullLine; }
    // The command line shown before a launch: the short form is unquoted there.
    QString previewCommandLine() const;
    bool usesShortCopy() const { return m_useShortCopy; }
    // Where the short copy is made (a Linux folder).
    QString shortCopyFolder() const { return m_copyFolder; }

    // Makes the short copy when the plan uses one (a failed copy is not an error: the
    // emulator is started on the short name all the same), for mGBA the cheats file of the
    // active codes in the option lines, and gives the command to start. Only for a plan that
    // is ok().
    EmulatorCommand command(const QStringList &optionLines = {}) const;

private:
    QString emulatorSeenAs() const;
    QString romSeenAs(const QString &linuxPath) const;

    LaunchRequest m_request;
    QString m_program; // absolute path of the emulator file
    EmulatorKind m_kind = EmulatorKind::Unknown;
    WinePrefix m_prefix{QString()};
    QString m_wine;
    Problem m_problem = Problem::None;
    WinePrefix::Unreachable m_why = WinePrefix::Unreachable::NoDrive;
    QString m_badName; // the name Windows cannot take
    bool m_mgba = false;
    QString m_fullLine;
    bool m_useShortCopy = false;
    QString m_copyFolder;
};
