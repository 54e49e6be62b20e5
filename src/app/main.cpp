#include "app/AfterFirstPaint.h"
#include "app/Application.h"
#include "app/FontWarmUp.h"
#include "app/Program.h"
#include "app/ShowProbe.h"
#include "core/common/DataFolder.h"
#include "core/common/PlatformPaths.h"
#include "core/common/ProgramFolder.h"
#include "ui/common/QtUserDialogs.h"
#include "ui/mainwindow/MainWindow.h"

#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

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

// The theme's icon for the desktop entry, else the built-in one. Reading the images and looking
// through the icon themes takes milliseconds, so it is done once the window is on screen.
void setWindowIcon(const QString &desktopId)
{
    QIcon builtInIcon;
    for (int size : {16, 32, 48, 256})
        builtInIcon.addFile(u":/icons/palvoreen-%1.png"_s.arg(size), QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(desktopId, builtInIcon));
}

} // namespace

int main(int argc, char *argv[])
{
    FontWarmUp::start();
    Application app(argc, argv);
    QCoreApplication::setApplicationVersion(u"1.21"_s);
    // The name of the desktop entry and of the installed icon in the icon theme.
    const QString desktopId = u"io.github.palvoreen.Palvoreen"_s;
    QGuiApplication::setDesktopFileName(desktopId);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Front end for the Tovy Game Boy emulator."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption userFolder(u"user-folder"_s,
        u"Keep settings, title catalog and codes in the per-user folder "
        "($XDG_DATA_HOME/palvoreen) whatever the current folder is."_s);
    parser.addOption(userFolder);
    // For the start-up benchmark: quit once the window is on screen.
    QCommandLineOption quitAfterShow(u"quit-after-show"_s, u"Quit once the window is shown."_s);
    quitAfterShow.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(quitAfterShow);
    // Answered here rather than by QCommandLineParser::process(), which ends the program through
    // exit() while the font thread may still be at work.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
            qPrintable(parser.errorText()));
        return 1;
    }
    if (parser.isSet(help) || parser.isSet(u"help-all"_s)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
            qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }

    const QString programFolder = enterProgramFolder(parser.isSet(userFolder));
    if (programFolder.isEmpty())
        return 1;

    QtUserDialogs dialogs;
    Program program(dialogs, programFolder);
    if (!program.createMainWindow())
        return 1;
    // The rest is built once the main window is on screen (or at the first input), and the large
    // profile files are parsed in the background so that the first selection finds them ready.
    new AfterFirstPaint(program.mainWindow(), [&program, desktopId] {
        program.createOtherWindows();
        setWindowIcon(desktopId);
        const DataFolder &data = program.context().data;
        ProfileFile::preload({data.titleCatalog().path(), data.codeBook().path()});
    });
    if (parser.isSet(quitAfterShow))
        new ShowProbe(program.mainWindow());
    program.mainWindow()->show();
    return app.exec();
}
