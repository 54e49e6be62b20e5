#include "ui/mainwindow/SelectionController.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/NativeNames.h"
#include "core/common/SettingsKeys.h"
#include "core/emulator/GameLauncher.h"
#include "core/language/Captions.h"
#include "core/language/MessageRow.h"
#include "core/titles/TitleCatalog.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/RomListView.h"

using namespace Qt::StringLiterals;

namespace {

// The fewer-characters mode is stored as one flag per mode, in menu order.
const std::pair<const ProfileKey<bool> &, CommandLine::Mode> ShortPathFlags[]
    = {{SettingsKeys::AutoShortPath, CommandLine::Mode::AutoShort},
        {SettingsKeys::AlwaysShortPath, CommandLine::Mode::AlwaysShort},
        {SettingsKeys::NeverShortPath, CommandLine::Mode::NeverShort}};

} // namespace

SelectionController::SelectionController(
    AppContext &context, RomListView &list, CodeEditor &editor, const GameLauncher &launcher, View view)
    : m_context(context)
    , m_list(list)
    , m_editor(editor)
    , m_launcher(launcher)
    , m_view(std::move(view))
{ }

void SelectionController::restoreShortPathMode()
{
    const ProfileFile settings = m_context.data.settings();
    m_shortPathMode = CommandLine::Mode::None;
    for (const auto &[key, mode] : ShortPathFlags) {
        if (settings.read(key))
            m_shortPathMode = mode;
    }
}

void SelectionController::chooseShortPathMode(CommandLine::Mode mode)
{
    m_shortPathMode = mode;
    ProfileFile settings = m_context.data.settings();
    for (const auto &[key, flagged] : ShortPathFlags)
        settings.write(key, flagged == mode);
}

void SelectionController::enableCommands()
{
    const QString path = m_list.selectedPath();
    SelectionKind selected = SelectionKind::None;
    if (!path.isEmpty())
        selected = FileNames::isZipArchive(path) ? SelectionKind::Archive : SelectionKind::Rom;
    m_view.enableCommands(selected);
}

void SelectionController::showTitle(const QString &title)
{
    m_selection.title = title;
    m_view.showTitle(title);
}

void SelectionController::loadGame()
{
    const QString path = m_list.selectedPath();
    if (path.isEmpty())
        return;
    // The catalogue and the code book name a game as it is shown.
    m_selection.loadedBaseName = FileNames::baseName(NativeNames::displayText(path));
    const QString title = TitleCatalog::titleOf(m_context.data.titleCatalog(), m_selection.loadedBaseName);
    const QString shown = title.isEmpty() ? m_selection.loadedBaseName : title;
    showTitle(shown);
    m_editor.showName(shown);
    // Every selection loads the entry, the same game's too.
    m_editor.showGame(m_selection.loadedBaseName, CodeEditor::Reload::Always);
}

void SelectionController::showCatalogued(const QString &game, const QString &title)
{
    m_editor.showGame(game);
    // The title shown is this game's: after a refresh the list selects its first entry without
    // loading it, so the base name last loaded may belong to another file.
    m_selection.loadedBaseName = game;
    if (!title.isEmpty()) {
        showTitle(title);
        m_editor.showName(title);
    } else {
        showTitle(m_context.captions.message(MessageRow::TitleNotFound));
        m_editor.showName(game);
    }
}

void SelectionController::titleChanged(const QString &game, const QString &title)
{
    showTitle(title);
    m_editor.showGame(game);
    loadGame();
}

void SelectionController::update()
{
    enableCommands();
    const QString path = m_list.selectedPath();
    if (path.isEmpty()) {
        // No title of a game that is not selected (any more).
        showTitle(QString());
        return;
    }
    loadGame();
    // The command line as the emulator would see it (Windows paths for a Windows emulator).
    const CommandLine::Mode mode = m_shortPathMode;
    const GameLauncher::Preview preview = m_launcher.preview(
        path, m_list.folder(), mode == CommandLine::Mode::None ? CommandLine::Mode::NeverShort : mode);
    const QString fullLine = preview.fullCommandLine;
    if (mode != CommandLine::Mode::None)
        m_selection.commandLine = preview.commandLine;
    m_selection.fileName = FileNames::fileName(path);
    m_view.showLengths(int(m_selection.commandLine.size()), int(fullLine.size()));
    if (!m_selection.filesToCompress.isEmpty())
        m_selection.filesToCompress.removeFirst();
    m_selection.filesToCompress.prepend(path);
}
