#include "core/emulator/GameLauncher.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileAttributes.h"
#include "core/common/FileNames.h"
#include "core/common/NativeFile.h"
#include "core/common/NativeNames.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/EmulatorDiscovery.h"
#include "core/emulator/LaunchPlan.h"
#include "core/gamegenie/CheatLines.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString Folders = EmulatorTarget::FileKey.section;
const QString EmulatorFolderKey = u"tovyd"_s;
const QString OptionFileName = u"Tovy.cfg"_s;

} // namespace

GameLauncher::GameLauncher(AppContext &context, CheatLines &cheats)
    : m_context(context)
    , m_cheats(cheats)
    , m_searchFolders(EmulatorDiscovery::searchFolders())
{
    QObject::connect(&m_processes, &EmulatorProcess::endedEarly, &m_processes,
        [this](const EarlyExit &exit) { m_context.dialogs.error(exit.text(m_context.captions.english())); });
}

QString GameLauncher::emulatorFolder(const QString &fallback) const
{
    QString folder = m_context.data.settings().readString(Folders, EmulatorFolderKey, fallback);
    // A folder stored without its separator still names the folder, not a file prefix.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

GameLauncher::~GameLauncher() = default;

std::optional<QString> GameLauncher::launch(const QString &rom, CommandLine::Mode mode, bool codesInUse)
{
    const DataFolder &data = m_context.data;
    const bool english = m_context.captions.english();
    // One cheats file at a time: mGBA has read the last one when it started.
    if (!m_cheatsFilePath.isEmpty()) {
        NativeFile::remove(m_cheatsFilePath);
        m_cheatsFilePath.clear();
    }
    // A relative name is looked up in the current directory, the listed ROM folder.
    if (!QFileInfo(data.settings().read(EmulatorTarget::FileKey)).isFile() && !offerFoundEmulator()) {
        m_context.dialogs.message(m_context.captions.message(12));
        return std::nullopt;
    }
    const QString wanted = data.settings().read(EmulatorTarget::FileKey);
    const QString emulator = data.settings().read(EmulatorTarget::FileKey.withDefault(QString()));
    LaunchRequest request;
    request.emulator = emulator;
    // With nothing stored, the tovy.exe found in the listed folder is the one started.
    if (emulator.isEmpty())
        request.program = QFileInfo(wanted).absoluteFilePath();
    request.rom = rom;
    request.mode = mode == CommandLine::Mode::None ? CommandLine::Mode::NeverShort : mode;
    request.workingFolder = QDir::currentPath();
    // Worked out before anything is written: a launch that cannot start writes and copies nothing.
    const LaunchPlan plan = LaunchPlan::make(request);
    if (!plan.ok()) {
        m_context.dialogs.error(plan.problemText(english));
        return std::nullopt;
    }

    m_cheats.dropShortCodes();
    m_cheats.applyCheatLines(codesInUse);
    const QString folder = data.settings().readString(Folders, EmulatorFolderKey, data.path());
    if (!QFileInfo(folder).isDir()) {
        m_context.dialogs.message(m_context.captions.message(10) + folder + m_context.captions.message(11));
        return std::nullopt;
    }
    // Lines naming places are made for the emulator being started, whichever was stored when
    // they were set: the user may have located another since. Where the file cannot go, the
    // launch goes on without it.
    m_optionFile.write(m_context, plan.target(), emulatorFolder(data.path() + u'/') + OptionFileName);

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

GameLauncher::Preview GameLauncher::preview(const QString &rom, CommandLine::Mode mode) const
{
    if (mode == CommandLine::Mode::None)
        return {};
    LaunchRequest request;
    request.emulator = m_context.data.settings().read(EmulatorTarget::FileKey.withDefault(QString()));
    request.rom = rom;
    request.mode = mode;
    request.workingFolder = QDir::currentPath();
    const LaunchPlan plan = LaunchPlan::make(request);
    return {plan.previewCommandLine(), plan.fullCommandLine()};
}

void GameLauncher::locateEmulator(const QString &title)
{
    const bool english = m_context.captions.english();
    const QString chosen = m_context.dialogs.openFile(title,
        {ProgramTexts::EmulatorFilter.in(english), ProgramTexts::ExecutablesFilter.in(english),
            ProgramTexts::AllFilesFilter.in(english)},
        QDir::currentPath());
    if (!chosen.isEmpty())
        storeEmulator(chosen);
}

void GameLauncher::storeEmulator(const QString &path)
{
    ProfileFile settings = m_context.data.settings();
    settings.writeString(Folders, u"Tovy"_s, path);
    settings.writeString(Folders, u"Tovyd"_s, FileNames::folderWithSeparator(path));
}

bool GameLauncher::offerFoundEmulator()
{
    // Only while nothing is stored, and not again in this run once declined.
    if (m_offerDeclined
        || !m_context.data.settings().read(EmulatorTarget::FileKey.withDefault(QString())).isEmpty())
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

void GameLauncher::writeOptionFile()
{
    m_optionFile.write(
        m_context, EmulatorTarget::stored(m_context.data), emulatorFolder(QString()) + OptionFileName);
}

void GameLauncher::removeShortCopy()
{
    if (m_shortCopyPath.isEmpty())
        return;
    FileAttributes::makeWritable(m_shortCopyPath);
    NativeFile::remove(m_shortCopyPath);
    m_shortCopyPath.clear();
}
