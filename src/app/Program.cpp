#include "app/Program.h"

#include "archive/ArchiveNameDialog.h"
#include "gamegenie/CodeEditor.h"
#include "language/LanguageLoader.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/FolderBrowser.h"
#include "mainwindow/HomePageDialog.h"
#include "settings/AudioVideoDialog.h"
#include "settings/ControlsDialog.h"
#include "settings/KeyboardDialog.h"
#include "settings/JoystickDialog.h"
#include "settings/OtherSettingsDialog.h"
#include "titles/ChangeTitleDialog.h"

Program::Program(UserDialogs &dialogs)
{
    m_windows.dialogs = &dialogs;
}

Program::~Program()
{
    // The dialogs are parentless top-level windows; the main window goes last.
    delete m_windows.languageLoader;
    delete m_windows.homePageDialog;
    delete m_windows.changeTitleDialog;
    delete m_windows.archiveNameDialog;
    delete m_windows.codeEditor;
    delete m_windows.controlsDialog;
    delete m_windows.joystickDialog;
    delete m_windows.otherSettingsDialog;
    delete m_windows.keyboardDialog;
    delete m_windows.audioVideoDialog;
    delete m_windows.folderBrowser;
    delete m_windows.mainWindow;
}

bool Program::create()
{
    ProgramWindows &v = m_windows;
    v.mainWindow = new MainWindow(v);
    if (!v.mainWindow->FormCreate())
        return false;
    v.folderBrowser = new FolderBrowser(v);
    v.audioVideoDialog = new AudioVideoDialog(v);
    v.keyboardDialog = new KeyboardDialog(v);
    v.otherSettingsDialog = new OtherSettingsDialog(v);
    v.joystickDialog = new JoystickDialog(v);
    v.controlsDialog = new ControlsDialog(v);
    v.codeEditor = new CodeEditor(v);
    v.codeEditor->FormCreate();
    v.archiveNameDialog = new ArchiveNameDialog(v);
    v.changeTitleDialog = new ChangeTitleDialog(v);
    v.homePageDialog = new HomePageDialog(v);
    v.languageLoader = new LanguageLoader(v);
    return true;
}
