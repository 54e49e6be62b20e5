// One selection step of the whole program (what a click in the ROM list runs: enabling the
// commands, the title from the catalogue, the codes into the code editor, the command line)
// with a 20,000-title Titulos.ini, a 20,000-game GGCodes.ini and 20,000 ROMs listed.
// Goal: median <= 2 ms. Also the code editor's loading of one game's codes on its own.
// Then the first selection after start-up, when both files are read for the first time: read
// on the spot, beside a plain read of the two files; once the program's background read (started
// when the window is shown) is done, and how long that read takes; and right after that read
// starts, when the selection waits for it. Last, the code editor's "Guardar todo" on that code
// book, beside writing its keys one by one.
//   build/bench/bench_selection [steps]
#include "BenchFigures.h"
#include "SilentDialogs.h"
#include "app/Program.h"
#include "core/common/ProfileFile.h"
#include "core/common/UserDialogs.h"
#include "core/gamegenie/CodeBookEntry.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <unistd.h>

namespace {

// Writes the file anew (a new inode).
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    const QString fresh = path + QStringLiteral(".new");
    return writeFile(fresh, bytes)
        && ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
}

// A file changed in the last 3 seconds is never kept parsed (its change time cannot be set back,
// as its modification time can): waits until files just written are as settled as the ones a
// user keeps.
void letSettle()
{
    ::sleep(4);
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void printFigure(const char *what, const Bench::Figures &f)
{
    std::printf("%-34s median %7.1f ms (min %7.1f, max %7.1f)\n", what, f.median, f.min, f.max);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    for (const char *sub : {"xdg/config", "xdg/cache", "xdg/data", "xdg/runtime"}) {
        QDir(dir.path()).mkpath(QLatin1String(sub));
        QFile::setPermissions(
            dir.path() + u'/' + QLatin1String(sub), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + QStringLiteral("/xdg/cache")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("/xdg/data")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path() + QStringLiteral("/xdg/runtime")));
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    const int games = 20000;

    const QString roms = dir.path() + QStringLiteral("/roms");
    QDir().mkpath(roms);
    for (const char *name : {"spanish.lgx", "english.lgx"})
        QFile::copy(QStringLiteral(PALVOREEN_DATA_DIR "/") + QLatin1String(name),
            dir.path() + u'/' + QLatin1String(name));
    QByteArray rom(0x150, '\0');
    rom.replace(0x134, 6, "TETRIS");
    QByteArray titles, codes;
    for (int i = 0; i < games; ++i) {
        const QByteArray base = "Game " + QByteArray::number(i) + " (U) [!]";
        if (!writeFile(roms + u'/' + QString::fromLatin1(base)
                    + (i % 3 ? QStringLiteral(".gb") : QStringLiteral(".gbc")),
                rom))
            return 1;
        titles += '[' + base + "]\r\nTitulo=TETRIS " + QByteArray::number(i) + "\r\n";
        codes += '[' + base + "]\r\nTitulo=TETRIS " + QByteArray::number(i) + "\r\n";
        for (int n = 1; n <= 3; ++n)
            // Flags that differ from game to game, so the editor's check boxes change at each step.
            codes += "AC" + QByteArray::number(n) + '=' + QByteArray::number((i >> (n - 1)) & 1) + "\r\nC"
                + QByteArray::number(n) + "=00A-17B-C4" + QByteArray::number(n) + "\r\nD"
                + QByteArray::number(n) + "=Vidas " + QByteArray::number(n) + "\r\n";
    }
    if (!writeFile(dir.path() + QStringLiteral("/Titulos.ini"), titles)
        || !writeFile(dir.path() + QStringLiteral("/GGCodes.ini"), codes)
        || !writeFile(dir.path() + QStringLiteral("/Palvoreen.ini"),
            "[Directorios]\r\nRoms=" + QFile::encodeName(roms) + "\r\n[Mchar]\r\nAutoactivar=1\r\n"))
        return 1;

    letSettle();

    SilentDialogs dialogs;
    Program program(dialogs, dir.path());
    if (!program.create())
        return 1;
    RomListView &list = program.mainWindow()->list();
    if (list.count() != games) {
        std::printf("listed %d of %d ROMs\n", list.count(), games);
        return 1;
    }

    std::vector<double> step, load;
    for (int i = 0; i < steps; ++i) {
        list.selectRow(int((qint64(i) * 7919) % games));
        QElapsedTimer timer;
        timer.start();
        program.selection().update();
        step.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        program.codeEditor()->loadCodes();
        load.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The first step reads the catalogue and the code book; the others find them parsed.
    const double first = step.front();
    step.erase(step.begin());
    const Bench::Figures s = Bench::figuresOf(step), l = Bench::figuresOf(load);
    std::printf("%-34s median %7.3f ms (min %7.3f, max %7.3f)  goal <= 2 ms: %s\n",
        "one selection step, 20,000 games", s.median, s.min, s.max, s.median <= 2.0 ? "met" : "NOT met");
    std::printf("%-34s median %7.3f ms (min %7.3f, max %7.3f)\n", "  of which the code editor's load",
        l.median, l.min, l.max);
    std::printf("%-34s %7.1f ms (both files parsed)\n", "  the first step after start-up", first);

    // The first selection after start-up, again and again: each round writes both files anew,
    // so nothing parsed before can be used.
    const QString titlesPath = dir.path() + QStringLiteral("/Titulos.ini");
    const QString codesPath = dir.path() + QStringLiteral("/GGCodes.ini");
    const auto renew = [&] { return replaceFile(titlesPath, titles) && replaceFile(codesPath, codes); };
    const auto selectionStep = [&](int row) {
        list.selectRow(row % games);
        QElapsedTimer timer;
        timer.start();
        program.selection().update();
        return elapsedMs(timer);
    };
    std::vector<double> onTheSpot, plainRead, afterRead, readTime, duringRead;
    for (int round = 0; round < 5; ++round) {
        if (!renew())
            return 1;
        onTheSpot.push_back(selectionStep(round * 104729 + 1));
        QElapsedTimer timer;
        timer.start();
        for (const QString &path : {titlesPath, codesPath}) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || f.readAll().size() == 0)
                return 1;
        }
        plainRead.push_back(elapsedMs(timer));

        if (!renew())
            return 1;
        letSettle();
        timer.restart();
        ProfileFile::preload({titlesPath, codesPath});
        QThreadPool::globalInstance()->waitForDone();
        readTime.push_back(elapsedMs(timer));
        afterRead.push_back(selectionStep(round * 104729 + 2));

        if (!renew())
            return 1;
        letSettle();
        ProfileFile::preload({titlesPath, codesPath});
        duringRead.push_back(selectionStep(round * 104729 + 3));
        QThreadPool::globalInstance()->waitForDone();
    }
    const Bench::Figures spot = Bench::figuresOf(onTheSpot), plain = Bench::figuresOf(plainRead);
    std::printf(
        "%-34s median %7.1f ms (min %7.1f, max %7.1f)  plain read of both files %5.1f ms  ratio %.1f\n",
        "first selection, files read then", spot.median, spot.min, spot.max, plain.median,
        spot.median / plain.median);
    printFigure("  after the background read", Bench::figuresOf(afterRead));
    printFigure("  the background read itself", Bench::figuresOf(readTime));
    printFigure("  as the background read starts", Bench::figuresOf(duringRead));

    // "Guardar todo" of a game's ten slots, each run with other descriptions so that every key
    // changes: the editor's save, beside writing the thirty keys one by one as it used to.
    CodeEditor &editor = *program.codeEditor();
    list.selectRow(1234);
    program.selection().update();
    int run = 0;
    const auto changeAll = [&](CodeBookEntry &entry) {
        ++run;
        for (int n = 1; n <= CodeBook::SlotCount; ++n)
            entry.slot(n) = {n % 2 == 1, QStringLiteral("00A-17B-C%1").arg(n % 10),
                QStringLiteral("Vidas %1 (%2)").arg(n).arg(run)};
    };
    const auto [saveAll, keyByKey] = Bench::sideBySide(
        10,
        [&] {
            editor.changeEntry(changeAll);
            editor.saveCodes();
        },
        [&] {
            CodeBookEntry entry = editor.entry();
            changeAll(entry);
            ProfileFile book(codesPath);
            for (int n = 1; n <= CodeBook::SlotCount; ++n) {
                book.writeBool(entry.game, CodeBook::flagKey(n), entry.slot(n).active);
                book.writeString(entry.game, CodeBook::codeKey(n), entry.slot(n).code);
                book.writeString(entry.game, CodeBook::descriptionKey(n), entry.slot(n).description);
            }
        });
    Bench::report("save all, 20,000-game code book", saveAll, keyByKey, "ms");
    std::printf("%-34s %s\n", "  goal: no more than 200 ms", saveAll.max <= 200 ? "met" : "NOT met");
    return dialogs.shown == 0 ? 0 : 1;
}
