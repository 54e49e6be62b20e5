#pragma once

#include "ScriptedDialogs.h"
#include "app/Program.h"
#include "core/archive/TempRomFolder.h"
#include "core/emulator/GameLauncher.h"
#include "core/language/Captions.h"
#include "core/settings/AudioVideoOptions.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/SelectionController.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class MainWindow;

// The whole program, all windows created and hidden, on a temporary program directory
// with private XDG folders and scripted dialogs. The process's current directory is another
// folder, so that nothing can lean on it.
class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();

    // Palvoreen.ini content to start with (CR LF added after each line).
    void setIni(const QStringList &lines);
    // Creates a folder under the program directory with empty files of the given names.
    QString makeFolder(const QString &name, const QStringList &files);

    // Creates the windows.
    bool start();
    // The same with the main window only, as the program starts: the others follow through
    // Program::createOtherWindows().
    bool startMainWindow();

    MainWindow *mainWindow() const;
    Program &program() const { return *m_program; }
    Captions &captions() const { return m_program->context().captions; }

    QString dir() const { return m_dir.path(); }
    // The process's current directory while the program runs.
    QString currentFolder() const { return m_elsewhere.path(); }
    QString iniPath() const { return dir() + QStringLiteral("/Palvoreen.ini"); }
    QByteArray iniBytes() const;

    ScriptedDialogs dialogs;

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_elsewhere;
    std::unique_ptr<Program> m_program;
};
