#include "app/AfterFirstPaint.h"
#include "app/Application.h"
#include "app/Program.h"
#include "app/ShowProbe.h"
#include "core/common/DataFolder.h"
#include "core/common/PlatformPaths.h"
#include "core/common/ProgramFolder.h"
#include "ui/common/Handlers.h"
#include "ui/common/QtUserDialogs.h"
#include "ui/mainwindow/MainWindow.h"

#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

// The command line.
struct Options
{
    Options()
    {
        parser.setApplicationDescription(u"Front end for the Tovy Game Boy emulator."_s);
        parser.addOption(userFolder);
        parser.addOption(play);
        parser.addPositionalArgument(u"file"_s, u"A ROM (.gb, .gbc) or ZIP archive to select in its folder."_s,
            u"[file]"_s);
        closeAfterShow.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(closeAfterShow);
    }

    // Prints the version or the help and ends the program when the arguments ask for either.
    // Qt's own options (-platform, -style...) are not known yet and are not errors here.
    void answerTextOptions(int argc, char *argv[])
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        parser.parse(arguments);
        if (!parser.isSet(version) && !parser.isSet(help))
            return;
        // The help names the program as it was called: that needs an application object, but
        // not one that opens the display.
        const QCoreApplication app(argc, argv);
        if (parser.isSet(version))
            parser.showVersion();
        parser.showHelp();
    }

    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption userFolder{u"user-folder"_s,
        u"Keep settings, title catalog and codes in the per-user folder "
        "($XDG_DATA_HOME/palvoreen) whatever the current folder is."_s};
    const QCommandLineOption play{u"play"_s, u"Start the emulator with the file given."_s};
    // For the start-up benchmark: close the window once it is on screen.
    QCommandLineOption closeAfterShow{u"close-after-show"_s, u"Close the window once it is shown."_s};
};

// Moves into the program folder before any window exists and gives it; empty when the program
// cannot start.
QString enterProgramFolder(bool userFolderAsked)
{
    const ProgramFolder::Choice choice = ProgramFolder::choose(
        {QCoreApplication::applicationDirPath(), QDir::currentPath(), userFolderAsked},
        PlatformPaths::dataFolder());
    if (choice.perUser) {
        const ProgramFolder::Preparation prepared = ProgramFolder::prepare(choice);
        for (const QString &warning : prepared.warnings)
            qWarning("%s", qPrintable(warning));
        if (!prepared.error.isEmpty()) {
            QMessageBox::critical(nullptr, QCoreApplication::applicationName(), prepared.error);
            return {};
        }
    }
    if (!QDir::setCurrent(choice.folder)) {
        QMessageBox::critical(
            nullptr, QCoreApplication::applicationName(), u"Cannot open the folder %1"_s.arg(choice.folder));
        return {};
    }
    return QDir::currentPath();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(u"Palvoreen"_s);
    QCoreApplication::setApplicationVersion(u"1.21"_s);
    Options options;
    // Answered before the display is opened: there may be none.
    options.answerTextOptions(argc, argv);

    Application app(argc, argv);
    // The name of the desktop entry and of the installed icon in the icon theme.
    const QString desktopId = u"io.github.palvoreen.Palvoreen"_s;
    QGuiApplication::setDesktopFileName(desktopId);
    options.parser.process(app);

    // A relative path names a file from where the program was started, before it moves.
    const QStringList files = options.parser.positionalArguments();
    const QString file = files.isEmpty() ? QString() : QDir::current().absoluteFilePath(files.first());
    const QString programFolder = enterProgramFolder(options.parser.isSet(options.userFolder));
    if (programFolder.isEmpty())
        return 1;
    // The theme's icon for the desktop entry, else the built-in one.
    QIcon builtInIcon;
    for (int size : {16, 32, 48, 256})
        builtInIcon.addFile(u":/icons/palvoreen-%1.png"_s.arg(size), QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(desktopId, builtInIcon));

    QtUserDialogs dialogs;
    Program program(dialogs, programFolder);
    if (!program.createMainWindow())
        return 1;
    // A file given is selected before the window shows; what kept it out is told once the
    // window is there.
    const QString problem = file.isEmpty() ? QString() : program.openFile(file);
    const bool playFile = !file.isEmpty() && problem.isEmpty() && options.parser.isSet(options.play);
    // The other windows are built once the main window is on screen (or at the first input),
    // while the large profile files are parsed in the background for the selection that
    // follows.
    new AfterFirstPaint(program.mainWindow(), [&program, &dialogs, problem, playFile] {
        const DataFolder &data = program.context().data;
        ProfileFile::preload({data.titleCatalog().path(), data.codeBook().path()});
        program.createOtherWindows();
        if (!problem.isEmpty())
            dialogs.message(problem);
        if (playFile)
            runHandler(dialogs, [&program] { program.launchSelected(); });
    });
    if (options.parser.isSet(options.closeAfterShow))
        new ShowProbe(program.mainWindow());
    program.mainWindow()->show();
    return app.exec();
}
