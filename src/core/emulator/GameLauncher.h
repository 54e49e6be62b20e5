#pragma once

#include "core/emulator/CommandLine.h"
#include "core/emulator/EmulatorProcess.h"
#include "core/emulator/OptionFileWriter.h"

#include <QString>
#include <QStringList>
#include <optional>

struct AppContext;
class CheatLines;

// Starts the emulator on a ROM: checks that it can be found and started (a Windows emulator
// through Wine), puts the codes into the option lines, writes Tovy.cfg beside the emulator
// where it may, makes the short copy the mode asks for and starts the emulator with the ROM as
// its one argument (mGBA with the options and codes before it). With no emulator stored, the
// first launch offers one it finds. Remembers the short copy and the cheats file it made, to
// delete them later, and explains an emulator that ends at once.
//
// Each call names the listed ROM folder (romFolder): the emulator starts there, and a relative
// emulator name or emulator folder as stored is looked up there.
class GameLauncher
{
public:
    GameLauncher(AppContext &context, CheatLines &cheats);
    ~GameLauncher();

    // The command line shown for the launch, or nullopt when nothing was started (the user has
    // been told why, or no mode is chosen).
    std::optional<QString> launch(
        const QString &rom, const QString &romFolder, CommandLine::Mode mode, bool codesInUse);

    // The command line the emulator would see for rom, as the selection shows it, and the full
    // one; both empty when no mode is chosen.
    struct Preview
    {
        QString commandLine;
        QString fullCommandLine;
    };
    Preview preview(const QString &rom, const QString &romFolder, CommandLine::Mode mode) const;

    // Asks for the emulator's file (title: the command's caption), starting in the listed
    // folder, and stores it with its folder.
    void locateEmulator(const QString &title, const QString &romFolder);

    // Writes the option lines to Tovy.cfg in the stored emulator folder.
    void writeOptionFile(const QString &romFolder);

    // Deletes the short copy the last launch made, if any.
    void removeShortCopy();
    // The cheats file the last mGBA launch was given; deleted at the next launch.
    const QString &cheatsFilePath() const { return m_cheatsFilePath; }
    // Where a first launch looks for mGBA (by default $PATH and the games folders).
    void setEmulatorSearchFolders(const QStringList &folders) { m_searchFolders = folders; }
    const QString &shortCopyPath() const { return m_shortCopyPath; }
    // Takes charge of a short copy made for this program, to delete it like its own.
    void adoptShortCopy(const QString &path) { m_shortCopyPath = path; }

    EmulatorProcess &processes() { return m_processes; }

private:
    // Where Tovy.cfg goes: in the stored emulator folder, else in fallback.
    QString optionFilePath(const QString &romFolder, const QString &fallback) const;
    // With nothing stored: asks whether to use an emulator found, and stores it if so.
    bool offerFoundEmulator();
    void storeEmulator(const QString &path);

    AppContext &m_context;
    CheatLines &m_cheats;
    EmulatorProcess m_processes;
    OptionFileWriter m_optionFile;
    QString m_shortCopyPath;
    QString m_cheatsFilePath;
    QStringList m_searchFolders;
    bool m_offerDeclined = false;
};
