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
    QString emulatorName; // the emulator's file name, for messages
    std::chrono::milliseconds watchTime{3000}; // an exit within this time is explained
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
        EmulatorUnreachable, // no drive of the Wine prefix leads to the emulator
        RomUnreachable // the ROM's name cannot be given to a Windows program
    };

    static LaunchPlan make(const LaunchRequest &request);

    bool ok() const { return m_problem == Problem::None; }
    Problem problem() const { return m_problem; }
    // The explanation of a problem, in Spanish or English.
    QString problemText(bool english) const;

    EmulatorKind kind() const { return m_kind; }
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
    // emulator is started on the short name all the same) and gives the command to start.
    // Only for a plan that is ok().
    EmulatorCommand command() const;

private:
    QString emulatorSeenAs() const;
    QString romSeenAs(const QString &linuxPath) const;

    LaunchRequest m_request;
    QString m_program; // absolute path of the emulator file
    EmulatorKind m_kind = EmulatorKind::Unknown;
    WinePrefix m_prefix{QString()};
    QString m_wine;
    Problem m_problem = Problem::None;
    WinePrefix::Unreachable m_romWhy = WinePrefix::Unreachable::NoDrive;
    QString m_fullLine;
    bool m_useShortCopy = false;
    QString m_copyFolder;
};
