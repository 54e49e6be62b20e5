#include "ui/mainwindow/SelectionController.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/NativeNames.h"
#include "core/emulator/GameLauncher.h"
#include "core/titles/TitleCatalog.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

SelectionController::SelectionController(AppContext &context, RomListView &list, QLabel &titleLabel,
    StatusPanels panels, CodeEditor &editor, const GameLauncher &launcher, Commands commands)
    : m_context(context)
    , m_list(list)
    , m_titleLabel(titleLabel)
    , m_panels(panels)
    , m_editor(editor)
    , m_launcher(launcher)
    , m_commands(std::move(commands))
{ }

void SelectionController::enableCommands()
{
    const QString path = m_list.selectedPath();
    const bool selected = !path.isEmpty();
    const bool archive = selected && FileNames::isZipArchive(path);
    for (QAction *a : std::as_const(m_commands.needSelection))
        a->setEnabled(selected);
    for (QAction *a : std::as_const(m_commands.needRom))
        a->setEnabled(selected && !archive);
    for (QAction *a : std::as_const(m_commands.needArchive))
        a->setEnabled(archive);
}

void SelectionController::loadGame()
{
    const QString path = m_list.selectedPath();
    if (path.isEmpty())
        return;
    // The catalogue and the code book name a game as it is shown.
    m_selection.loadedBaseName = FileNames::baseName(NativeNames::displayText(path));
    const QString title = TitleCatalog::titleOf(m_context.data.titleCatalog(), m_selection.loadedBaseName);
    m_editor.nameEdit->setText(title);
    const QString shown = title.isEmpty() ? m_selection.loadedBaseName : title;
    m_titleLabel.setText(shown);
    m_editor.nameEdit->setText(shown);
    // Every selection loads the entry, the same game's too.
    m_editor.showGame(m_selection.loadedBaseName, CodeEditor::Reload::Always);
}

void SelectionController::update()
{
    enableCommands();
    loadGame();
    const QString path = m_list.selectedPath();
    if (path.isEmpty())
        return;
    // The command line as the emulator would see it (Windows paths for a Windows emulator).
    const CommandLine::Mode mode = m_mode ? m_mode() : CommandLine::Mode::None;
    const GameLauncher::Preview preview = m_launcher.preview(
        path, m_list.folder(), mode == CommandLine::Mode::None ? CommandLine::Mode::NeverShort : mode);
    const QString fullLine = preview.fullCommandLine;
    if (mode != CommandLine::Mode::None)
        m_selection.commandLine = preview.commandLine;
    m_selection.fileName = FileNames::fileName(path);
    m_panels.commandLength->setText(QString::number(m_selection.commandLine.size()));
    m_panels.fullLength->setText(QString::number(fullLine.size()));
    if (!m_selection.filesToCompress.isEmpty())
        m_selection.filesToCompress.removeFirst();
    m_selection.filesToCompress.prepend(path);
}
