#include "app/Program.h"

#include "core/archive/TempRomFolder.h"
#include "core/archive/ZipWriter.h"
#include "core/common/FileNames.h"
#include "core/common/FileNotices.h"
#include "core/common/LeftoverFiles.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/GameLauncher.h"
#include "core/language/LanguageSwitch.h"
#include "core/titles/TitleCatalog.h"
#include "ui/archive/ArchiveCommands.h"
#include "ui/archive/ArchiveNameDialog.h"
#include "ui/common/Handlers.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/FileCommands.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/HelpCommands.h"
#include "ui/mainwindow/HomePageDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomFolder.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"
#include "ui/mainwindow/TextFileView.h"
#include "ui/settings/AudioVideoDialog.h"
#include "ui/settings/ControlsDialog.h"
#include "ui/settings/JoystickDialog.h"
#include "ui/settings/KeyboardDialog.h"
#include "ui/settings/OtherSettingsDialog.h"
#include "ui/titles/ChangeTitleDialog.h"
#include "ui/titles/PropertiesDialog.h"
#include "ui/titles/TitleCommands.h"

#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;

Program::Program(UserDialogs &dialogs, const QString &programFolder)
    : m_data(programFolder)
    , m_context{dialogs, m_data, m_captions, m_optionLines}
{ }

Program::~Program()
{
    // The dialogs are parentless top-level windows; the main window goes last.
    delete m_propertiesDialog;
    delete m_homePageDialog;
    delete m_changeTitleDialog;
    delete m_archiveNameDialog;
    delete m_codeEditor;
    delete m_controlsDialog;
    delete m_joystickDialog;
    delete m_otherSettingsDialog;
    delete m_keyboardDialog;
    delete m_audioVideoDialog;
    delete m_folderBrowser;
    delete m_mainWindow;
}

bool Program::create()
{
    if (!createMainWindow())
        return false;
    createOtherWindows();
    return true;
}

bool Program::createMainWindow()
{
    m_mainWindow = new MainWindow(m_context);
    MainWindow &w = *m_mainWindow;
    FileNotices::showThrough(m_context.dialogs, m_mainWindow);
    m_romFolder = std::make_unique<RomFolder>(m_context, *w.romList,
        RomFolder::FilterActions{w.filterGbAction, w.filterGbcAction, w.filterAllAction, w.filterZipAction},
        *w.showTitlesAction, *w.titleLabel, *w.panels[2]);

    // The archive library is checked first: without it the program ends.
    const QString libraryError = ZipWriter::checkLibrary();
    if (!libraryError.isEmpty()) {
        m_context.dialogs.error(libraryError);
        return false;
    }
    m_tempFolder = std::make_unique<TempRomFolder>();
    w.restoreState();
    w.romList->model()->setTitleLookup([this](const QStringList &names) { return TitleCatalog::titlesOf(m_data.titleCatalog(), names); });
    m_romFolder->startUp();
    LeftoverFiles::sweepInBackground(w.romList->model()->folder(), m_data.path());

    // The main window shows the chosen language from its first paint; the other windows take
    // the captions in force when they bind theirs.
    m_language = std::make_unique<LanguageSwitch>(m_context);
    runHandler(m_context.dialogs, [this] {
        if (m_mainWindow->spanishAction->isChecked())
            m_language->load(LanguageSwitch::Language::Spanish);
        if (m_mainWindow->englishAction->isChecked())
            m_language->load(LanguageSwitch::Language::English);
    });
    return true;
}

void Program::createOtherWindows()
{
    MainWindow &w = *m_mainWindow;
    m_folderBrowser = new FolderBrowser(m_context, *w.romList);
    const auto romFolder = [&w] { return w.romList->folder(); };
    m_audioVideoDialog = new AudioVideoDialog(m_context, romFolder);
    m_keyboardDialog = new KeyboardDialog(m_context);
    m_otherSettingsDialog = new OtherSettingsDialog(m_context, romFolder);
    m_joystickDialog = new JoystickDialog(m_context);
    m_controlsDialog = new ControlsDialog(m_context);
    m_codeEditor = new CodeEditor(m_context, w);
    m_codeEditor->restorePosition();
    m_archiveNameDialog = new ArchiveNameDialog(m_context);
    m_changeTitleDialog = new ChangeTitleDialog(m_context);
    m_homePageDialog = new HomePageDialog(m_context);
    m_propertiesDialog = new PropertiesDialog(m_context);
    m_readmeViewer = new TextFileView(&w);
    createCommands();
}

void Program::createCommands()
{
    MainWindow &w = *m_mainWindow;
    const auto codesInUse = [&w] { return w.useCodesCheck->isChecked(); };
    m_codeEditor->setCodesInUse(codesInUse);
    QObject::connect(m_codeEditor, &CodeEditor::titleStored, w.titleLabel, &QLabel::setText);
    QObject::connect(m_codeEditor, &CodeEditor::titleStored, &w, [this, &w] { runHandler(m_context.dialogs, [&w] { w.titlesChanged(); }); });

    m_launcher = std::make_unique<GameLauncher>(m_context, *m_codeEditor);
    m_selection = std::make_unique<SelectionController>(m_context, *w.romList, *w.titleLabel,
        SelectionController::StatusPanels{w.panels[0], w.panels[1]}, *m_codeEditor, *m_launcher,
        SelectionController::Commands{
            {w.launchAction, w.copyTitleToCodeBookAction, w.catalogSelectedAction, w.deleteAction,
                w.renameAction, w.changeTitleAction, w.propertiesAction, w.listPropertiesAction,
                w.listLaunchAction, w.listCopyTitleToCodeBookAction, w.listCatalogSelectedAction,
                w.listDeleteAction, w.listRenameAction, w.listChangeTitleAction},
            {w.compressAction, w.listCompressAction}, {w.extractAction, w.listExtractAction}});
    m_selection->setShortPathMode([&w] { return w.shortPathMode(); });

    SelectionController *selection = m_selection.get();
    m_files = std::make_unique<FileCommands>(
        m_context, *w.romList, *w.deleteAction, [selection] { selection->enableCommands(); });
    OtherSettingsDialog *options = m_otherSettingsDialog;
    ArchiveNameDialog *namePrompt = m_archiveNameDialog;
    m_archives = std::make_unique<ArchiveCommands>(
        m_context, *w.romList, *m_tempFolder, [options] { return options->compressChoices(); },
        [namePrompt] { return namePrompt->ask(); });
    m_titles = std::make_unique<TitleCommands>(m_context, *w.romList, *w.titleLabel, *m_codeEditor,
        *m_selection, *m_tempFolder, *m_changeTitleDialog);
    m_help = std::make_unique<HelpCommands>(m_context, *m_readmeViewer, *m_homePageDialog);

    MainWindow::Commands commands;
    commands.romFolder = m_romFolder.get();
    commands.selection = m_selection.get();
    commands.launch = [this] { launchSelected(); };
    commands.useCodesToggled = [this, codesInUse] {
        m_codeEditor->applyCheatLines(codesInUse());
        m_launcher->writeOptionFile(m_mainWindow->romList->folder());
    };
    commands.editCodes = [this] { m_codeEditor->openDocked(); };
    commands.locateEmulator
        = [this, &w] { m_launcher->locateEmulator(w.locateEmulatorAction->text(), w.romList->folder()); };
    commands.showProperties = [this, &w] {
        const QString rom = w.romList->selectedPath();
        if (!rom.isEmpty())
            m_propertiesDialog->showRom(rom);
    };
    commands.files = m_files.get();
    commands.archives = m_archives.get();
    commands.titles = m_titles.get();
    commands.language = m_language.get();
    commands.help = m_help.get();
    commands.folderBrowser = m_folderBrowser;
    commands.audioVideo = m_audioVideoDialog;
    commands.keyboard = m_keyboardDialog;
    commands.joystick = m_joystickDialog;
    commands.controls = m_controlsDialog;
    commands.otherSettings = m_otherSettingsDialog;
    commands.shutdown = [this] { shutdown(); };
    w.connectCommands(commands);
}

void Program::launchSelected()
{
    m_launcher->removeShortCopy();
    const RomListView &list = *m_mainWindow->romList;
    const QString rom = list.selectedPath();
    if (rom.isEmpty())
        return;
    const auto commandLine = m_launcher->launch(
        rom, list.folder(), m_mainWindow->shortPathMode(), m_mainWindow->useCodesCheck->isChecked());
    if (commandLine)
        m_selection->selection().commandLine = *commandLine;
}

void Program::shutdown()
{
    // The short copy goes even when the positions cannot be stored.
    struct RemoveCopy
    {
        GameLauncher &launcher;
        ~RemoveCopy() { launcher.removeShortCopy(); }
    } removeCopy{*m_launcher};
    // Both windows' positions in one write: each write of the settings takes a lock and waits
    // for the disk, which would hold the exit.
    m_data.settings().writeStrings(m_mainWindow->positionWrites() + m_codeEditor->positionWrites());
}
