#pragma once

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/language/Captions.h"

#include <memory>

class ArchiveCommands;
class ArchiveNameDialog;
class AudioVideoDialog;
class ChangeTitleDialog;
class CodeEditor;
struct CommandDeclarations;
class ControlsDialog;
class FileCommands;
class FolderBrowser;
class GameListCommands;
class GameLauncher;
class HelpCommands;
class HomePageDialog;
class JoystickDialog;
class KeyboardDialog;
class LanguageSwitch;
class MainWindow;
class OtherSettingsDialog;
class PropertiesDialog;
class RomFolder;
class SelectionController;
class TempRomFolder;
class TextFileView;
class TitleCommands;
class TitleScreens;
class UserDialogs;

// The composition root: the shared state, every window (created once, in the fixed order) and
// the commands that connect them. Tests build the same whole program.
class Program
{
public:
    // programFolder: where the settings, the title catalog and the code book live, as start-up
    // decided it (no trailing separator).
    Program(UserDialogs &dialogs, const QString &programFolder);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Creates every window in the fixed order, runs the start-up and connects the commands;
    // false when the start-up ended the program.
    bool create();
    // The same in two steps, so that the main window is on screen sooner: the main window with
    // the start-up and the chosen language (false when the start-up ended the program), then
    // every other window in the fixed order and the commands. The accessors after mainWindow()
    // answer once the second step has run.
    bool createMainWindow();
    void createOtherWindows();

    AppContext &context() { return m_context; }
    MainWindow *mainWindow() const { return m_mainWindow; }
    FolderBrowser *folderBrowser() const { return m_folderBrowser; }
    AudioVideoDialog *audioVideoDialog() const { return m_audioVideoDialog; }
    KeyboardDialog *keyboardDialog() const { return m_keyboardDialog; }
    OtherSettingsDialog *otherSettingsDialog() const { return m_otherSettingsDialog; }
    JoystickDialog *joystickDialog() const { return m_joystickDialog; }
    ControlsDialog *controlsDialog() const { return m_controlsDialog; }
    CodeEditor *codeEditor() const { return m_codeEditor; }
    ArchiveNameDialog *archiveNameDialog() const { return m_archiveNameDialog; }
    ChangeTitleDialog *changeTitleDialog() const { return m_changeTitleDialog; }
    HomePageDialog *homePageDialog() const { return m_homePageDialog; }
    PropertiesDialog *propertiesDialog() const { return m_propertiesDialog; }
    TextFileView *readmeViewer() const { return m_readmeViewer; }
    SelectionController &selection() { return *m_selection; }
    GameLauncher &launcher() { return *m_launcher; }
    RomFolder &romFolder() { return *m_romFolder; }
    TempRomFolder &tempFolder() { return *m_tempFolder; }
    TitleScreens &titleScreens() { return *m_titleScreens; }
    GameListCommands &gameLists() { return *m_games; }

    // A ROM or archive given from outside (the command line, a drop on the window): its folder
    // is listed and it is selected. Returns what kept it from being opened, else empty.
    QString openFile(const QString &path);

    // The steps every launch command shares: the last short copy goes, then the selected ROM starts.
    void launchSelected();

private:
    // Every command of the main window's menus, declared once (ProgramCommands.cpp).
    CommandDeclarations commandDeclarations();
    void createCommands();
    void launchRom(const QString &rom);
    void shutdown();

    DataFolder m_data;
    Captions m_captions;
    ConfigTemplate m_optionLines;
    AppContext m_context;

    MainWindow *m_mainWindow = nullptr;
    FolderBrowser *m_folderBrowser = nullptr;
    AudioVideoDialog *m_audioVideoDialog = nullptr;
    KeyboardDialog *m_keyboardDialog = nullptr;
    OtherSettingsDialog *m_otherSettingsDialog = nullptr;
    JoystickDialog *m_joystickDialog = nullptr;
    ControlsDialog *m_controlsDialog = nullptr;
    CodeEditor *m_codeEditor = nullptr;
    ArchiveNameDialog *m_archiveNameDialog = nullptr;
    ChangeTitleDialog *m_changeTitleDialog = nullptr;
    HomePageDialog *m_homePageDialog = nullptr;
    PropertiesDialog *m_propertiesDialog = nullptr;
    TextFileView *m_readmeViewer = nullptr;

    std::unique_ptr<TempRomFolder> m_tempFolder;
    std::unique_ptr<RomFolder> m_romFolder;
    std::unique_ptr<GameLauncher> m_launcher;
    std::unique_ptr<SelectionController> m_selection;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<ArchiveCommands> m_archives;
    std::unique_ptr<TitleCommands> m_titles;
    std::unique_ptr<LanguageSwitch> m_language;
    std::unique_ptr<HelpCommands> m_help;
    std::unique_ptr<GameListCommands> m_games;
    TitleScreens *m_titleScreens = nullptr; // a child of the main window
};
