/*
 * Starts the emulator on a ROM. It checks the stored emulator and its folder, applies the cheat
 * codes, writes the option file, and then runs the emulator on the ROM path or on a short copy of
 * it. Settings are read again from the data folder at each step. A short copy made for a launch is
 * remembered until removeShortCopy() deletes it, and the process object for names that are not
 * UTF-8 is created once and kept.
 */
#include "emulator/GameLauncher.h"

#include "common/AppContext.h"
#include "common/DataFolder.h"
#include "common/FileAttributes.h"
#include "common/FileNames.h"
#include "common/NativeFile.h"
#include "common/NativeNames.h"
#include "common/UserDialogs.h"
#include "emulator/ConfigTemplate.h"
#include "emulator/EmulatorProcess.h"
#include "emulator/ShortCopy.h"
#include "gamegenie/CheatLines.h"
#include "language/Captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

const QString Folders = u"Directorios"_s;
const QString EmulatorKey = u"tovy"_s;
const QString EmulatorFolderKey = u"tovyd"_s;
const QString OptionFileName = u"Tovy.cfg"_s;

} // namespace

GameLauncher::GameLauncher(AppContext &context, CheatLines &cheats)
    : m_context(context)
    , m_cheats(cheats)
{ }

GameLauncher::~GameLauncher() = default;

// Returns the command line as shown to the user. It returns nothing when the emulator or its
// folder is missing, or when the mode is None; in that last case the option file has still been
// written.
std::optional<QString> GameLauncher::launch(const QString &rom, CommandLine::Mode mode, bool codesInUse)
{
    const DataFolder &data = m_context.data;
    const QString wanted = data.settings().readString(Folders, EmulatorKey, u"tovy.exe"_s);
    // A relative name is looked up in the current directory, the listed ROM folder.
    if (!QFileInfo(wanted).isFile()) {
        m_context.dialogs.message(m_context.captions.message(12));
        return std::nullopt;
    }
    m_cheats.dropShortCodes();
    m_cheats.applyCheatLines(codesInUse);

    const QString folder = data.settings().readString(Folders, EmulatorFolderKey, data.path());
    if (!QFileInfo(folder).isDir()) {
        m_context.dialogs.message(m_context.captions.message(10) + folder + m_context.captions.message(11));
        return std::nullopt;
    }
    // The stored folder is joined straight to the file name, so it must end in a separator, as
    // locateEmulator() stores it. With no folder stored, the data folder plus a slash is used.
    m_context.optionLines.writeTo(
        data.settings().readString(Folders, EmulatorFolderKey, data.path() + u'/') + OptionFileName);

    const QString emulator = data.settings().readString(Folders, EmulatorKey, QString());
    const QString fullLine = CommandLine::fullLine(emulator, rom);
    // With nothing stored, the tovy.exe found in the listed folder is the one started.
    const QString program = emulator.isEmpty() ? QFileInfo(wanted).absoluteFilePath() : emulator;
    if (mode == CommandLine::Mode::None)
        return std::nullopt;
    if (CommandLine::usesShortLine(mode, fullLine)) {
        const ShortCopy::Copy copy = ShortCopy::make(rom);
        // Only a copy this launch made is kept for deletion; a ROM already in the copy folder is
        // run in place and never removed.
        if (copy.made)
            m_shortCopyPath = copy.path;
        start(program, copy.path);
        // The shown line names the copy, quoted like the full line.
        return CommandLine::shortLine(emulator, copy.path, true);
    }
    start(program, rom);
    return fullLine;
}

void GameLauncher::locateEmulator(const QString &title)
{
    const QString chosen = m_context.dialogs.openFile(title,
        {u"Tovy (tovy.exe tovy)"_s, u"Ejecutables (*.exe)"_s, u"Todos los archivos (*)"_s}, QDir::currentPath());
    // An empty answer means the dialog was cancelled, and the settings stay as they were.
    if (chosen.isEmpty())
        return;
    ProfileFile settings = m_context.data.settings();
    settings.writeString(u"Directorios"_s, u"Tovy"_s, chosen);
    settings.writeString(u"Directorios"_s, u"Tovyd"_s, FileNames::folderWithSeparator(chosen));
}

void GameLauncher::writeOptionFile()
{
    // With no folder stored, Tovy.cfg goes to the current directory.
    m_context.optionLines.writeTo(
        m_context.data.settings().readString(Folders, EmulatorFolderKey, QString()) + OptionFileName);
}

void GameLauncher::removeShortCopy()
{
    if (m_shortCopyPath.isEmpty())
        return;
    // The copy is made writable before removal; clearing the path makes a second call do nothing.
    FileAttributes::makeWritable(m_shortCopyPath);
    NativeFile::remove(m_shortCopyPath);
    m_shortCopyPath.clear();
}

void GameLauncher::start(const QString &program, const QString &argument)
{
    // The ROM path is one argument whatever it holds: no shell ever sees it. The emulator
    // runs in the listed ROM folder, the current directory.
    if (NativeNames::hasEscapes(argument)) {
        // A name that is not UTF-8: QProcess would hand over other bytes; this start keeps them.
        if (!m_process)
            m_process = std::make_unique<EmulatorProcess>();
        EmulatorCommand command;
        command.program = program;
        command.arguments = {argument};
        command.workingFolder = QDir::currentPath();
        command.environment = QProcessEnvironment::systemEnvironment();
        // A failure is shown in a message rather than raised, as in the QProcess branch below.
        const EmulatorProcess::Started started = m_process->start(command);
        if (!started.ok())
            m_context.dialogs.message(
                u"No se pudo iniciar el emulador \"%1\": %2"_s.arg(program, started.failure->text(false)));
        return;
    }
    QProcess process;
    process.setProgram(QFileInfo(program).absoluteFilePath());
    process.setArguments({argument});
    process.setWorkingDirectory(QDir::currentPath());
    // Detached, so the emulator outlives the local QProcess object.
    if (!process.startDetached()) {
        m_context.dialogs.message(
            u"No se pudo iniciar el emulador \"%1\": %2"_s.arg(program, process.errorString()));
    }
}
