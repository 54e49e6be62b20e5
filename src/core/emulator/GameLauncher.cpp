#include "core/emulator/GameLauncher.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileAttributes.h"
#include "core/common/FileNames.h"
#include "core/common/NativeFile.h"
#include "core/common/ProgramFiles.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/EmulatorDiscovery.h"
#include "core/emulator/EmulatorTarget.h"
#include "core/emulator/LaunchPlan.h"
#include "core/gamegenie/CodeBookEntry.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

GameLauncher::GameLauncher(AppContext &context)
    : m_context(context)
    , m_searchFolders(EmulatorDiscovery::searchFolders())
{
    QObject::connect(&m_processes, &EmulatorProcess::endedEarly, &m_processes,
        [this](const EarlyExit &exit) { m_context.dialogs.error(exit.text(m_context.captions.english())); });
}

QString GameLauncher::optionFilePath(const QString &romFolder, const QString &fallback) const
{
    QString folder = m_context.data.settings().read(SettingsKeys::EmulatorFolder.withDefault(fallback));
    // A folder stored without its separator still names the folder, not a file prefix.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return FileNames::inFolder(romFolder, folder + ProgramFiles::EmulatorOptions);
}

GameLauncher::~GameLauncher() = default;

std::optional<QString> GameLauncher::launch(const QString &rom, const QString &romFolder, CommandLine::Mode mode,
    CodeBookEntry &codes, bool codesInUse)
{
    const DataFolder &data = m_context.data;
    const Captions &captions = m_context.captions;
    const bool english = captions.english();
    // One cheats file at a time: mGBA has read the last one when it started.
    if (!m_cheatsFilePath.isEmpty()) {
        NativeFile::remove(m_cheatsFilePath);
        m_cheatsFilePath.clear();
    }
    if (!QFileInfo(EmulatorTarget::storedPath(data, romFolder)).isFile() && !offerFoundEmulator()) {
        m_context.dialogs.message(captions.message(MessageRow::EmulatorNotFound));
        return std::nullopt;
    }
    const QString program = EmulatorTarget::storedPath(data, romFolder);
    LaunchRequest request;
    // The command line names the emulator as stored, nothing when none is; the file found is started.
    request.emulator = data.settings().read(SettingsKeys::Emulator.withDefault(QString()));
    request.program = program;
    request.rom = rom;
    request.mode = mode == CommandLine::Mode::None ? CommandLine::Mode::NeverShort : mode;
    request.workingFolder = romFolder;
    // Worked out before anything is written: a launch that cannot start writes and copies nothing.
    const LaunchPlan plan = LaunchPlan::make(request);
    if (!plan.ok()) {
        m_context.dialogs.error(plan.problemText(english));
        return std::nullopt;
    }

    codes.dropShortCodes();
    codes.applyCheatLines(m_context.optionLines, codesInUse);
    const QString folder = data.settings().read(SettingsKeys::EmulatorFolder.withDefault(data.path()));
    if (!QFileInfo(FileNames::inFolder(romFolder, folder)).isDir()) {
        m_context.dialogs.message(captions.message(MessageRow::OptionFolderMissingPrefix) + folder
            + captions.message(MessageRow::OptionFolderMissingSuffix));
        return std::nullopt;
    }
    // Lines naming places are made for the emulator being started, whichever was stored when
    // they were set: the user may have located another since. Where the file cannot go, the
    // launch goes on without it.
    m_optionFile.write(m_context, plan.target(), optionFilePath(romFolder, data.path()));

    if (mode == CommandLine::Mode::None)
        return std::nullopt;
    const EmulatorCommand command = plan.command(m_context.optionLines.lines());
    if (!command.madeCopy.isEmpty())
        m_shortCopyPath = command.madeCopy;
    m_cheatsFilePath = command.cheatsFile;
    const EmulatorProcess::Started started = m_processes.start(command);
    if (!started.ok())
        m_context.dialogs.error(started.failure->text(english));
    return command.commandLine;
}

GameLauncher::Preview GameLauncher::preview(
    const QString &rom, const QString &romFolder, CommandLine::Mode mode) const
{
    if (mode == CommandLine::Mode::None)
        return {};
    LaunchRequest request;
    request.emulator = m_context.data.settings().read(SettingsKeys::Emulator.withDefault(QString()));
    request.program = FileNames::inFolder(romFolder, request.emulator);
    request.rom = rom;
    request.mode = mode;
    request.workingFolder = romFolder;
    const LaunchPlan plan = LaunchPlan::make(request);
    return {plan.previewCommandLine(), plan.fullCommandLine()};
}

void GameLauncher::locateEmulator(const QString &title, const QString &romFolder)
{
    const bool english = m_context.captions.english();
    const QString chosen = m_context.dialogs.openFile(title,
        {ProgramTexts::EmulatorFilter.in(english), ProgramTexts::MgbaFilter.in(english),
            ProgramTexts::ExecutablesFilter.in(english),
            ProgramTexts::AllFilesFilter.in(english)},
        romFolder);
    if (!chosen.isEmpty())
        storeEmulator(chosen);
}

void GameLauncher::storeEmulator(const QString &path)
{
    ProfileFile settings = m_context.data.settings();
    settings.write(SettingsKeys::Emulator, path);
    settings.write(SettingsKeys::EmulatorFolder, FileNames::folderWithSeparator(path));
}

bool GameLauncher::offerFoundEmulator()
{
    // Only while nothing is stored, and not again in this run once declined.
    if (m_offerDeclined
        || !m_context.data.settings().read(SettingsKeys::Emulator.withDefault(QString())).isEmpty())
        return false;
    const std::optional<EmulatorDiscovery::Found> found
        = EmulatorDiscovery::find(m_context.data.path(), m_searchFolders);
    if (!found)
        return false;
    const QString question
        = ProgramTexts::UseFoundEmulator.in(m_context.captions.english()).arg(found->name, found->path);
    if (!m_context.dialogs.question(u"Palvoreen"_s, question)) {
        m_offerDeclined = true;
        return false;
    }
    storeEmulator(found->path);
    return true;
}

void GameLauncher::writeOptionFile(const QString &romFolder)
{
    // With no emulator folder stored, Tovy.cfg goes to the listed folder.
    m_optionFile.write(
        m_context, EmulatorTarget::stored(m_context.data, romFolder), optionFilePath(romFolder, QString()));
}

void GameLauncher::removeShortCopy()
{
    if (m_shortCopyPath.isEmpty())
        return;
    FileAttributes::makeWritable(m_shortCopyPath);
    NativeFile::remove(m_shortCopyPath);
    m_shortCopyPath.clear();
}
