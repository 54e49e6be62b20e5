#pragma once

class MainWindow;
class FolderBrowser;
class AudioVideoDialog;
class KeyboardDialog;
class OtherSettingsDialog;
class JoystickDialog;
class ControlsDialog;
class CodeEditor;
class ArchiveNameDialog;
class ChangeTitleDialog;
class HomePageDialog;
class LanguageLoader;
class UserDialogs;

// The windows of one running program, filled in as they are created. Each window keeps
// a reference to reach the others, as the windows of the program reach each other.
struct ProgramWindows
{
    UserDialogs *dialogs = nullptr;
    MainWindow *mainWindow = nullptr;
    FolderBrowser *folderBrowser = nullptr;
    AudioVideoDialog *audioVideoDialog = nullptr;
    KeyboardDialog *keyboardDialog = nullptr;
    OtherSettingsDialog *otherSettingsDialog = nullptr;
    JoystickDialog *joystickDialog = nullptr;
    ControlsDialog *controlsDialog = nullptr;
    CodeEditor *codeEditor = nullptr;
    ArchiveNameDialog *archiveNameDialog = nullptr;
    ChangeTitleDialog *changeTitleDialog = nullptr;
    HomePageDialog *homePageDialog = nullptr;
    LanguageLoader *languageLoader = nullptr;
};
