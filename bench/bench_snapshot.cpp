// Measures making the title screen pictures of a folder against a bare loop over the same
// Game Boy core running the same number of frames.
//
// The folder holds ROMs made here: small programs that, like a game, pass a start-up of one to
// three seconds and then draw their title and wait. Ours is the whole road of the program: the
// queue reads and hashes each ROM, the helper (started once per run) makes each picture in a
// child process under its limits, writes the PNG into an empty cache and answers. The baseline
// loads each ROM into the core in this process and runs it for exactly the frames the helper ran
// for it, with nothing else. Both run at the helper's low priority. Runs alternate; the median,
// minimum and maximum of each side are printed with the ratio of the medians, for the time on
// the clock and for the CPU time of all the processes at work (this one, the helper and its
// children), which a busy machine disturbs much less.
//
// build/bench/bench_snapshot [roms] [runs]
#include "BenchFigures.h"
#include "GameBoyCore.h"
#include "GbTestRom.h"
#include "TitleScreen.h"
#include "core/snapshots/SnapshotQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <tuple>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

struct BenchRom
{
    QString name;
    QByteArray bytes;
    unsigned frames = 0; // the frames the helper runs for it
};

std::vector<BenchRom> makeFolder(const QString &folder, int count)
{
    std::vector<BenchRom> roms;
    for (int i = 0; i < count; ++i) {
        BenchRom rom;
        rom.name = u"Game %1.gb"_s.arg(i, 3, 10, QChar(u'0'));
        // Start-ups of 60 to 180 frames (one to three seconds).
        rom.bytes = GbTestRom::stripes("BENCH" + QByteArray::number(i), 60 + (i % 5) * 30);
        QFile file(folder + rom.name);
        if (!file.open(QIODevice::WriteOnly) || file.write(rom.bytes) != rom.bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        const auto picture = TitleScreen::take(std::vector<uint8_t>(rom.bytes.begin(), rom.bytes.end()));
        if (!picture || !picture->settled)
            qFatal("the bench ROM %s shows no title", qPrintable(rom.name));
        rom.frames = picture->framesRun;
        roms.push_back(std::move(rom));
    }
    return roms;
}

// User and system time of this process and of the children it has waited for (the helper, which
// has waited for its own).
double cpuMilliseconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage;
        getrusage(who, &usage);
        for (const timeval &t : {usage.ru_utime, usage.ru_stime})
            total += double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    // The baseline runs at the priority the helper runs at.
    if (::setpriority(PRIO_PROCESS, 0, SnapshotService::Niceness) != 0)
        std::perror("setpriority");

    QTemporaryDir work;
    const QString folder = work.path() + u"/roms/"_s;
    QDir().mkpath(folder);
    const std::vector<BenchRom> roms = makeFolder(folder, count);
    QStringList names;
    unsigned long frames = 0;
    for (const BenchRom &rom : roms) {
        names.append(rom.name);
        frames += rom.frames;
    }
    std::printf("%d ROMs, %lu frames in all (%.0f per ROM)\n", count, frames, double(frames) / count);

    int run = 0;
    const std::function<void()> ours = [&] {
            const QString cache = work.path() + u"/cache%1"_s.arg(run++);
            SnapshotQueue queue(QStringLiteral(SNAPSHOT_HELPER), cache);
            int pictures = 0;
            QObject::connect(&queue, &SnapshotQueue::pictureReady, &queue, [&pictures] { ++pictures; });
            QEventLoop loop;
            QObject::connect(&queue, &SnapshotQueue::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(600000, &loop, &QEventLoop::quit);
            queue.setFolder(folder, names);
            queue.setEnabled(true);
            loop.exec();
            if (pictures != count)
                qFatal("%d pictures of %d", pictures, count);
        };
    const std::function<void()> baseline = [&] {
            for (const BenchRom &rom : roms) {
                GameBoyCore core;
                QFile file(folder + rom.name);
                if (!file.open(QIODevice::ReadOnly))
                    qFatal("cannot read %s", qPrintable(file.fileName()));
                const QByteArray bytes = file.readAll();
                if (!core.load(std::vector<uint8_t>(bytes.begin(), bytes.end())))
                    qFatal("the core refused %s", qPrintable(rom.name));
                for (unsigned f = 0; f < rom.frames; ++f)
                    core.runFrame();
            }
        };
    std::vector<double> oursClock, oursCpu, baselineClock, baselineCpu;
    for (int i = 0; i < runs; ++i) {
        for (const auto &[work, clock, cpu] : {std::tie(ours, oursClock, oursCpu),
                 std::tie(baseline, baselineClock, baselineCpu)}) {
            const double cpuBefore = cpuMilliseconds();
            QElapsedTimer timer;
            timer.start();
            work();
            clock.push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu.push_back(cpuMilliseconds() - cpuBefore);
        }
    }
    Bench::report("title screens, clock time", Bench::figuresOf(oursClock), Bench::figuresOf(baselineClock), "ms", 1.3);
    Bench::report("title screens, CPU time", Bench::figuresOf(oursCpu), Bench::figuresOf(baselineCpu), "ms", 1.3);
    return 0;
}
