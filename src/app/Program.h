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
class ControlsDialog;
class FileCommands;
class FolderBrowser;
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

    // Creates the windows and runs the start-up; false when the start-up ended the program.
    bool create();
    // The same in two steps, so the main window can be on screen before the others are built:
    // the main window with the start-up sequence and the chosen language (false when the
    // start-up ended the program), then every other window in the fixed order and the
    // commands. The second step runs once; the accessors below run it when it has not run.
    bool createMainWindow();
    void createOtherWindows();

    AppContext &context() { return m_context; }
    MainWindow *mainWindow() const { return m_mainWindow; }
    FolderBrowser *folderBrowser() { return built(m_folderBrowser); }
    AudioVideoDialog *audioVideoDialog() { return built(m_audioVideoDialog); }
    KeyboardDialog *keyboardDialog() { return built(m_keyboardDialog); }
    OtherSettingsDialog *otherSettingsDialog() { return built(m_otherSettingsDialog); }
    JoystickDialog *joystickDialog() { return built(m_joystickDialog); }
    ControlsDialog *controlsDialog() { return built(m_controlsDialog); }
    CodeEditor *codeEditor() { return built(m_codeEditor); }
    ArchiveNameDialog *archiveNameDialog() { return built(m_archiveNameDialog); }
    ChangeTitleDialog *changeTitleDialog() { return built(m_changeTitleDialog); }
    HomePageDialog *homePageDialog() { return built(m_homePageDialog); }
    PropertiesDialog *propertiesDialog() { return built(m_propertiesDialog); }
    TextFileView *readmeViewer() { return built(m_readmeViewer); }
    SelectionController &selection() { return built(m_selection); }
    GameLauncher &launcher() { return built(m_launcher); }
    RomFolder &romFolder() { return *m_romFolder; }
    TempRomFolder &tempFolder() { return *m_tempFolder; }

    // The steps every launch command shares: the last short copy goes, then the selected ROM starts.
    void launchSelected();

private:
    void createCommands();
    // A window or command of the second step, built first when it is not yet.
    template <class T> T *built(T *const &window)
    {
        createOtherWindows();
        return window;
    }
    template <class T> T &built(const std::unique_ptr<T> &part)
    {
        createOtherWindows();
        return *part;
    }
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

    // The palette line as the start-up read it; the audio/video dialog's line takes it.
    QString m_startupPalette;
    bool m_otherWindowsCreated = false;
};
