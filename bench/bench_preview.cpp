// The preview pane in the whole program, on a folder of made-up games (small programs that draw a
// title and wait), with the real picture helper:
//  - one selection step while pictures are being made in the background (goal: median <= 2 ms),
//    beside the same step with the preview off (the baseline);
//  - a picture already in the cache on screen after the selection (goal: median <= 10 ms), for
//    games this run of the program has not met yet.
//   build/bench/bench_preview [games] [steps]
#include "BenchFigures.h"
#include "SilentDialogs.h"
#include "GbTestRom.h"
#include "app/Program.h"
#include "core/common/UserDialogs.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/PreviewPane.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"
#include "ui/mainwindow/TitleScreens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool writeSettings(const QString &folder, const QString &roms, bool preview)
{
    return writeFile(folder + u"/Palvoreen.ini"_s,
        "[Directorios]\r\nRoms=" + QFile::encodeName(roms) + "\r\n[Configuracion]\r\nVistaPrevia="
            + (preview ? "1" : "0") + "\r\n");
}

// A program on screen, as the user sees it.
std::unique_ptr<Program> startProgram(SilentDialogs &dialogs, const QString &folder)
{
    auto program = std::make_unique<Program>(dialogs, folder);
    if (!program->create())
        return nullptr;
    program->mainWindow()->show();
    if (!QTest::qWaitForWindowExposed(program->mainWindow()))
        return nullptr;
    QTest::qWait(50);
    return program;
}

// One selection step as a click runs it: the list's own selection, then the program's.
double selectionStep(Program &program, int row)
{
    QElapsedTimer timer;
    timer.start();
    program.mainWindow()->list().selectRow(row);
    program.selection().update();
    return elapsedMs(timer);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    for (const char *sub : {"xdg/cache", "xdg/data", "xdg/runtime"})
        QDir(dir.path()).mkpath(QLatin1String(sub));
    QFile::setPermissions(dir.path() + u"/xdg/runtime"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + u"/xdg/cache"_s));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + u"/xdg/data"_s));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path() + u"/xdg/runtime"_s));
    // The program finds the helper on the PATH, as when it is installed.
    qputenv("PATH", QFile::encodeName(QFileInfo(QStringLiteral(SNAPSHOT_HELPER)).absolutePath() + u':')
            + qgetenv("PATH"));
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::max(20, std::atoi(argv[1])) : 300;
    const int steps = argc > 2 ? std::max(10, std::atoi(argv[2])) : 100;

    const QString roms = dir.path() + u"/roms"_s;
    QDir().mkpath(roms);
    for (int i = 0; i < games; ++i) {
        const QByteArray rom = GbTestRom::stripes("BENCH" + QByteArray::number(i), 60 + (i % 5) * 30);
        if (!writeFile(roms + u"/Game %1.gb"_s.arg(i, 4, 10, QChar(u'0')), rom))
            return 1;
    }
    SilentDialogs dialogs;

    // The baseline: the same steps with the preview off.
    std::vector<double> off, on;
    if (!writeSettings(dir.path(), roms, false))
        return 1;
    {
        std::unique_ptr<Program> program = startProgram(dialogs, dir.path());
        if (!program)
            return 1;
        for (int i = 0; i < steps; ++i) {
            off.push_back(selectionStep(*program, int((qint64(i) * 7919) % games)));
            QTest::qWait(5);
        }
    }

    // With the preview on, pictures are made while the user moves through the list.
    if (!writeSettings(dir.path(), roms, true))
        return 1;
    {
        std::unique_ptr<Program> program = startProgram(dialogs, dir.path());
        if (!program)
            return 1;
        SnapshotQueue &queue = program->titleScreens().queue();
        int busySteps = 0;
        for (int i = 0; i < steps; ++i) {
            busySteps += queue.isDone() ? 0 : 1;
            on.push_back(selectionStep(*program, int((qint64(i) * 7919) % games)));
            QTest::qWait(5);
        }
        const Bench::Figures a = Bench::figuresOf(on), b = Bench::figuresOf(off);
        std::printf("%-38s median %6.3f ms (min %6.3f, max %6.3f)  preview off %6.3f ms  ratio %.2f  "
                    "goal <= 2 ms: %s  (%d of %d steps with pictures being made)\n",
            "one selection step, pictures made", a.median, a.min, a.max, b.median, a.median / b.median,
            a.median <= 2.0 ? "met" : "NOT met", busySteps, steps);
        // Every picture made, into the cache.
        QElapsedTimer all;
        all.start();
        if (!QTest::qWaitFor([&] { return queue.isDone(); }, 600000))
            return 1;
        std::printf("%-38s %6.1f s for the rest of %d games\n", "  pictures of the folder", elapsedMs(all) / 1e3,
            games);
    }

    // A new run of the program: every picture is in the cache, and none is known yet.
    std::vector<double> cached, step;
    {
        std::unique_ptr<Program> program = startProgram(dialogs, dir.path());
        if (!program)
            return 1;
        PreviewPane *pane = program->titleScreens().pane();
        for (int i = 0; i < std::min(steps, games / 2); ++i) {
            const int row = int((qint64(i) * 7919 + 13) % games);
            QElapsedTimer timer;
            timer.start();
            program->mainWindow()->list().selectRow(row);
            program->selection().update();
            step.push_back(elapsedMs(timer));
            // Woken by the events that bring the picture, with no polling delay.
            while (!pane->hasPicture() && timer.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (!pane->hasPicture())
                return 1;
            pane->repaint();
            cached.push_back(elapsedMs(timer));
            QTest::qWait(5);
        }
    }
    const Bench::Figures c = Bench::figuresOf(cached), s = Bench::figuresOf(step);
    std::printf("%-38s median %6.3f ms (min %6.3f, max %6.3f)  goal <= 10 ms: %s\n",
        "cached picture on screen", c.median, c.min, c.max, c.median <= 10.0 ? "met" : "NOT met");
    std::printf("%-38s median %6.3f ms (min %6.3f, max %6.3f)\n", "  of which the selection step", s.median,
        s.min, s.max);
    return dialogs.shown == 0 ? 0 : 1;
}
