/*
 * Builds and wires the whole program: Program owns the shared data, every window and the command
 * objects, and connects them through closures that capture this or the main window. Creation has a
 * required order: createMainWindow builds the main window, the ROM folder, the temporary folder
 * and the language, and may end the program; createOtherWindows then builds the dialogs, reparents
 * them to the main window and calls createCommands, which needs all of them. The command objects
 * reach each other only through the lambdas given here, so each target must exist before its
 * lambda can run. Launching, opening a file from outside and the shutdown write stay in Program
 * itself.
 */
#include "app/Program.h"

#include "app/AfterFirstPaint.h"
#include "core/archive/TempRomFolder.h"
#include "core/archive/ZipWriter.h"
#include "core/common/FileNotices.h"
#include "core/common/LeftoverFiles.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/GameLauncher.h"
#include "core/language/LanguageSwitch.h"
#include "core/language/ProgramTexts.h"
#include "core/titles/TitleCatalog.h"
#include "ui/archive/ArchiveCommands.h"
#include "ui/archive/ArchiveNameDialog.h"
#include "ui/common/EmulatorWindows.h"
#include "ui/common/AppFont.h"
#include "ui/common/FontFit.h"
#include "ui/common/Handlers.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/FileCommands.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/GameListCommands.h"
#include "ui/mainwindow/HelpCommands.h"
#include "ui/mainwindow/HomePageDialog.h"
#include "ui/mainwindow/LaunchStatus.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomFolder.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"
#include "ui/mainwindow/TextFileView.h"
#include "ui/mainwindow/TitleScreens.h"
#include "ui/settings/AudioVideoDialog.h"
#include "ui/settings/ControlsDialog.h"
#include "ui/settings/JoystickDialog.h"
#include "ui/settings/KeyboardDialog.h"
#include "ui/settings/OtherSettingsDialog.h"
#include "ui/titles/ChangeTitleDialog.h"
#include "ui/titles/PropertiesDialog.h"
#include "ui/titles/TitleCommands.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

// m_context holds references to m_data, m_captions and m_optionLines; these are declared before
// it, so they are built first and the references are valid.
Program::Program(UserDialogs &dialogs, const QString &programFolder)
    : m_data(programFolder)
    , m_context{dialogs, m_data, m_captions, m_optionLines}
{ }

// Deleting a dialog that was reparented to the main window first detaches it, so the main window's
// own deletion does not reach it again; members still null after a failed createMainWindow are
// deleted as null, which does nothing. The readme viewer is a child of the main window and goes
// with it.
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

// createOtherWindows runs only after the first step succeeded, since it dereferences the main
// window and the temporary folder made there.
bool Program::create()
{
    if (!createMainWindow())
        return false;
    createOtherWindows();
    return true;
}

bool Program::createMainWindow()
{
    // The stored font choice is applied before the main window exists, so the window is built and
    // laid out with it; the desktopFont command writes the same key.
    if (m_data.settings().read(SettingsKeys::DesktopFont))
        AppFont::use(true);
    m_mainWindow = new MainWindow(m_context, commandDeclarations());
    MainWindow &w = *m_mainWindow;
    FileNotices::showThrough(m_context.dialogs, m_mainWindow);
    m_romFolder = std::make_unique<RomFolder>(
        m_context, w.list(), [&w](const QString &count) { w.showGameCount(count); });

    // The archive library is checked first: without it the program ends.
    const QString libraryError = ZipWriter::checkLibrary();
    // On failure nothing after this runs: m_tempFolder, the title lookup and the language stay
    // unset, and create() returns false without building the other windows.
    if (!libraryError.isEmpty()) {
        m_context.dialogs.error(libraryError);
        return false;
    }
    m_tempFolder = std::make_unique<TempRomFolder>();
    w.restoreSize();
    w.restorePosition();
    w.list().model()->setTitleLookup([catalog = m_data.titleCatalog()](const QStringList &names) {
        return TitleCatalog::titlesOf(catalog, names);
    });
    m_romFolder->startUp();
    // The preview pane, when it is on, is in the window from its first paint.
    m_titleScreens = new TitleScreens(m_context, w, w.list());
    LeftoverFiles::sweepInBackground(w.list().model()->folder(), m_data.path());

    // The main window shows the chosen language from its first paint; the other windows take
    // the captions in force when they bind theirs.
    m_language = std::make_unique<LanguageSwitch>(m_context);
    // runHandler shows a failing language load in the error box, and the start-up still returns
    // true.
    runHandler(m_context.dialogs, [this] { m_language->load(m_language->restoreChoice()); });
    return true;
}

void Program::createOtherWindows()
{
    MainWindow &w = *m_mainWindow;
    m_folderBrowser = new FolderBrowser(m_context, w.list());
    // The dialogs get a function, not a folder, so each reads the list's folder at the moment it
    // asks.
    const auto romFolder = [&w] { return w.list().folder(); };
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
    // The dialogs open centred on the main window (not on the screen) and stay above it.
    for (QWidget *dialog : std::initializer_list<QWidget *>{m_folderBrowser, m_audioVideoDialog, m_keyboardDialog,
             m_otherSettingsDialog, m_joystickDialog, m_controlsDialog, m_archiveNameDialog, m_changeTitleDialog,
             m_homePageDialog, m_propertiesDialog})
        dialog->setParent(&w, dialog->windowFlags());
    // Those laid out in fixed pixels grow with the desktop's font.
    for (QWidget *window : std::initializer_list<QWidget *>{m_folderBrowser, m_audioVideoDialog, m_keyboardDialog,
             m_otherSettingsDialog, m_joystickDialog, m_controlsDialog, m_changeTitleDialog, m_codeEditor})
        FontFit::install(window);
    // Commands come last because their closures reach every window created above.
    createCommands();
}

void Program::createCommands()
{
    MainWindow &w = *m_mainWindow;
    // The editor asks the main window for the codes in use on each call rather than holding a
    // copy.
    m_codeEditor->setCodesInUse([&w] { return w.codesInUse(); });
    m_launcher = std::make_unique<GameLauncher>(m_context);
    m_launcher->processes().setWindowProbe(EmulatorWindows::shown);
    // LaunchStatus is parented to the main window, which deletes it; no pointer to it is kept.
    new LaunchStatus(m_launcher->processes(), m_captions, [&w](const QString &text) { w.showLaunchStatus(text); }, &w);
    m_selection = std::make_unique<SelectionController>(m_context, w.list(), *m_codeEditor, *m_launcher,
        SelectionController::View{[&w](const QString &title) { w.showTitle(title); },
            [&w](int commandLength, int fullLength) { w.showCommandLengths(commandLength, fullLength); },
            [&w](SelectionKind selected) { w.updateCommandStates(selected); }});
    m_selection->restoreShortPathMode();
    // A title stored from the code editor is shown at once; the main window's update runs inside
    // runHandler, so an error there reaches the error box instead of escaping the signal.
    QObject::connect(m_codeEditor, &CodeEditor::titleStored, &w, [this, &w](const QString &title) {
        m_selection->showTitle(title);
        runHandler(m_context.dialogs, [&w] { w.titlesChanged(); });
    });

    SelectionController *selection = m_selection.get();
    m_files = std::make_unique<FileCommands>(
        m_context, w.list(), [&w] { return w.commandCaption(u"delete"_s); },
        [selection] { selection->enableCommands(); });
    OtherSettingsDialog *options = m_otherSettingsDialog;
    ArchiveNameDialog *namePrompt = m_archiveNameDialog;
    m_archives = std::make_unique<ArchiveCommands>(
        m_context, w.list(), *m_tempFolder, [options] { return options->compressChoices(); },
        [namePrompt](const QString &suggested) { return namePrompt->ask(suggested); });
    m_titles = std::make_unique<TitleCommands>(
        m_context, w.list(), *m_selection, *m_tempFolder, *m_changeTitleDialog);
    m_help = std::make_unique<HelpCommands>(m_context, *m_readmeViewer, *m_homePageDialog);
    m_games = std::make_unique<GameListCommands>(
        m_context, w.list(), [this] { m_selection->update(); }, [this] { launchSelected(); },
        [this](const QString &rom) { launchRom(rom); });
    // Set only now because the hook calls m_games, which exists from the line above.
    m_files->setRenamedHook([this] { m_games->reloadFavourites(); });
    TitleScreens *titleScreens = m_titleScreens;
    m_propertiesDialog->setPictureLookup(
        [titleScreens](const QString &rom) { return titleScreens->cachedPicture(rom); });
    // No picture is made before the window is on screen.
    if (w.isVisible())
        titleScreens->start();
    else
        new AfterFirstPaint(&w, [titleScreens] { titleScreens->start(); });

    // connectCommands receives the handlers only here, once every object they forward to exists.
    MainWindow::Handlers handlers;
    handlers.selectionChanged = [this] { m_selection->update(); };
    handlers.refill = [this] { m_romFolder->refill(); };
    handlers.listChanged = [this] { m_romFolder->showCount(); };
    handlers.useCodesToggled = [this, &w] {
        m_codeEditor->applyCheatLines(w.codesInUse());
        m_launcher->writeOptionFile(w.list().folder());
    };
    handlers.editCodes = [this] { m_codeEditor->openDocked(); };
    handlers.renamed = [this](int row, const QString &newName) { m_files->finishRename(row, newName); };
    handlers.shutdown = [this] { shutdown(); };
    // A drop's problem is shown as a message, not an error; an empty result means the file was
    // listed and selected.
    handlers.fileDropped = [this](const QString &path) {
        const QString problem = openFile(path);
        if (!problem.isEmpty())
            m_context.dialogs.message(problem);
    };
    w.connectCommands(std::move(handlers));
    w.updateCommandStates();
    // The entry the list selected at start-up is loaded like any other selection.
    if (w.list().selectedRow() >= 0)
        runHandler(m_context.dialogs, [this] { m_selection->update(); });
}

// The text follows the captions' language: a missing path gives OpenedFileMissing with the path in
// its placeholder, an existing file that showFile refuses gives OpenedFileNotRom, an accepted one
// gives an empty string.
QString Program::openFile(const QString &path)
{
    const bool english = m_captions.english();
    const QFileInfo file(path);
    if (!file.exists())
        return ProgramTexts::OpenedFileMissing.in(english).arg(path);
    // absoluteFilePath resolves a relative path against the current folder before it is shown.
    if (!m_romFolder->showFile(file.absoluteFilePath()))
        return ProgramTexts::OpenedFileNotRom.in(english).arg(path);
    return {};
}

void Program::launchSelected()
{
    launchRom(m_mainWindow->list().selectedPath());
}

void Program::launchRom(const QString &rom)
{
    // The previous short copy is removed even when the ROM path is empty and nothing is launched.
    m_launcher->removeShortCopy();
    const RomListView &list = m_mainWindow->list();
    if (rom.isEmpty())
        return;
    // The launch checks the codes on show; the editor shows what it left of them.
    std::optional<QString> commandLine;
    // launch runs inside changeEntry so it may change the code entry; commandLine stays empty when
    // launch returns none.
    m_codeEditor->changeEntry([&](CodeBookEntry &codes) {
        commandLine = m_launcher->launch(
            rom, list.folder(), m_selection->shortPathMode(), codes, m_mainWindow->codesInUse());
    });
    if (commandLine) {
        // A ROM from the recent menu need not be the selected one; only a launch that produced a
        // command line is counted, and the line is stored only for the selected ROM.
        if (rom == list.selectedPath())
            m_selection->selection().commandLine = *commandLine;
        m_games->launched(rom);
    }
}

void Program::shutdown()
{
    // The short copy goes even when the positions cannot be stored.
    struct RemoveCopy
    {
        GameLauncher &launcher;
        // The removal sits in a destructor so that it runs whether writeStrings returns or throws.
        ~RemoveCopy() { launcher.removeShortCopy(); }
    } removeCopy{*m_launcher};
    // Both windows' positions in one write: each write of the settings takes a lock and waits
    // for the disk, which would hold the exit.
    m_data.settings().writeStrings(
        m_mainWindow->positionWrites() + m_mainWindow->sizeWrites() + m_codeEditor->positionWrites());
}
