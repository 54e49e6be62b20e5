// Start-up, shutdown and peak memory of the real executable, each run in a fresh process under
// the offscreen platform:
// - from the spawn to the main window on screen, with a 5,000-ROM folder and a 5,000-title
//   catalogue, against a minimal Qt Widgets program that shows a 218x403 window with one line
//   of text (goal <= 1.3), and the same window without text (goal <= 1.5); wall time and the
//   process's CPU time (user and system, all threads) until then;
// - from the main window's closing (as its close button does) to the end of the process, which
//   stores the windows' positions;
// - peak resident memory (the child's maxrss) with 20,000 ROMs listed, against the same
//   program on an empty folder.
// Both programs print the clocks once their window has painted, then close it (--close-after-show).
//   build/bench/bench_startup [runs [program [other builds of it...]]]
// Other builds are run in the same rounds, interleaved, and compared with the first program.
//   build/bench/bench_startup --instructions [program...]
// counts the instructions of one start-up of each program under callgrind, until the window is
// shown and after (a figure the machine's load does not move).
#include "BenchFigures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Run
{
    bool ok = false;
    double shownMs = 0; // spawn to window on screen
    double cpuMs = 0; // CPU time of the process until then
    double exitMs = 0; // window closing to the end of the process
    double peakMiB = 0;
};

long long monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The number after `label` in the program's output, or -1.
long long printedNumber(const QByteArray &printed, const QByteArray &label, int field = 0)
{
    const qsizetype at = printed.indexOf(label + ' ');
    if (at < 0)
        return -1;
    const qsizetype end = printed.indexOf('\n', at);
    const QList<QByteArray> fields = printed.mid(at + label.size() + 1, end < 0 ? -1 : end - at - label.size() - 1)
                                         .simplified()
                                         .split(' ');
    return field < fields.size() ? fields[field].toLongLong() : -1;
}

// Runs `program --close-after-show` (under `wrapper` when given) in `folder` with private XDG
// folders under it.
Run runOnce(const QByteArray &program, const QString &folder, const QByteArray &extraArgument = {},
    const QList<QByteArray> &wrapper = {})
{
    QList<QByteArray> env;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("QT_LOGGING_RULES=")
            && !entry.startsWith("XDG_"))
            env << entry;
    }
    const QByteArray base = QFile::encodeName(folder);
    env << "QT_QPA_PLATFORM=offscreen"
        << "QT_LOGGING_RULES=qt.qpa.*=false"
        << "XDG_CONFIG_HOME=" + base + "/xdg/config"
        << "XDG_CACHE_HOME=" + base + "/xdg/cache"
        << "XDG_DATA_HOME=" + base + "/xdg/data"
        << "XDG_RUNTIME_DIR=" + base + "/xdg/runtime";
    std::vector<char *> envp;
    for (QByteArray &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    QList<QByteArray> arguments = wrapper;
    arguments << program << "--close-after-show";
    if (!extraArgument.isEmpty())
        arguments << extraArgument;
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The offscreen platform's notices would drown the figures.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, base.constData());
    const long long started = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        std::printf("%s could not be started: %s\n", argv[0], std::strerror(spawned));
        return {};
    }
    QByteArray printed;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        printed.append(buffer, n);
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    const long long ended = monotonicNs();
    Run run;
    const long long shown = printedNumber(printed, "shown");
    const long long cpu = printedNumber(printed, "shown", 1);
    const long long closing = printedNumber(printed, "closing");
    if (shown < 0 || cpu < 0 || closing < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("%s did not show and close its window (status %d): %s\n", program.constData(), status,
            printed.constData());
        return run;
    }
    run.ok = true;
    run.shownMs = double(shown - started) / 1e6;
    run.cpuMs = double(cpu) / 1e6;
    run.exitMs = double(ended - closing) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// The settings of a first start: the ROM folder only. The program then stores its windows'
// positions when it closes, as it does whenever a window was moved.
bool writeSettings(const QString &folder)
{
    QFile settings(folder + QStringLiteral("/Palvoreen.ini"));
    return settings.open(QIODevice::WriteOnly)
        && settings.write("[Directorios]\r\nRoms=" + QFile::encodeName(folder) + "/roms\r\n") > 0;
}

// A program folder with the language files, a ROM folder of `roms` files and a catalogue of `titles`.
bool makeProgramFolder(const QString &folder, int roms, int titles)
{
    QDir().mkpath(folder + QStringLiteral("/roms"));
    for (const char *sub : {"xdg/config", "xdg/cache", "xdg/data", "xdg/runtime"}) {
        QDir().mkpath(folder + u'/' + QLatin1String(sub));
        QFile::setPermissions(
            folder + u'/' + QLatin1String(sub), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    for (const char *name : {"spanish.lgx", "english.lgx", "leeme.txt"})
        QFile::copy(QStringLiteral(PALVOREEN_DATA_DIR "/") + QLatin1String(name),
            folder + u'/' + QLatin1String(name));
    QByteArray rom(0x150, '\0');
    rom.replace(0x134, 6, "TETRIS");
    const char *extensions[] = {"gb", "gbc", "zip", "GB"};
    for (int i = 0; i < roms; ++i) {
        QFile f(
            folder + QStringLiteral("/roms/Game %1 (U) [!].%2").arg(i).arg(QLatin1String(extensions[i % 4])));
        if (!f.open(QIODevice::WriteOnly) || f.write(rom) != rom.size())
            return false;
    }
    QByteArray catalogue;
    for (int i = 0; i < titles; ++i)
        catalogue += "[Game " + QByteArray::number(i) + " (U) [!]]\r\nTitulo=TETRIS " + QByteArray::number(i)
            + "\r\n";
    QFile ini(folder + QStringLiteral("/Titulos.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(catalogue) != catalogue.size())
        return false;
    return writeSettings(folder);
}

// Instructions of one start-up of each program under callgrind, every thread counted: until the
// window is shown, and from there to the end of the process.
int countInstructions(const QList<QByteArray> &programs, const QString &startUp, const QString &empty)
{
    const QString out = startUp + QStringLiteral("/callgrind.out");
    const QList<QByteArray> callgrind{"valgrind", "--tool=callgrind", "--callgrind-out-file=" + QFile::encodeName(out),
        "--dump-before=ShowProbe::report*"};
    // The count of one part (the dump before the probe reports, then the rest).
    const auto summary = [](const QString &path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1.0;
        const QByteArray text = f.readAll();
        const qsizetype at = text.indexOf("\nsummary: ");
        return at < 0 ? -1.0 : text.mid(at + 10, text.indexOf('\n', at + 1) - at - 10).trimmed().toDouble();
    };
    struct Count
    {
        double shown = -1;
        double rest = -1;
    };
    const auto count = [&](const QByteArray &program, const QString &folder, const QByteArray &argument) {
        QFile::remove(out);
        QFile::remove(out + QStringLiteral(".1"));
        if (!runOnce(program, folder, argument, callgrind).ok)
            return Count();
        return Count{summary(out + QStringLiteral(".1")), summary(out)};
    };
    const Count texted = count(MINIMAL_WINDOW_EXE, empty, "--with-text");
    std::printf("%-44s %12.0f instructions until shown, %12.0f after\n", "minimal window with a text line",
        texted.shown, texted.rest);
    for (const QByteArray &program : programs) {
        const Count ours = count(program, startUp, {});
        if (ours.shown < 0 || ours.rest < 0 || texted.shown < 0)
            return 1;
        std::printf("%-44s %12.0f instructions until shown, %12.0f after  ratio %.2f\n", program.constData(),
            ours.shown, ours.rest, ours.shown / texted.shown);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool instructions = argc > 1 && QByteArray(argv[1]) == "--instructions";
    const int runs = !instructions && argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // Other builds of the program may be given, to compare versions.
    QList<QByteArray> programs;
    // (Relative to this folder: each program starts in its own.)
    for (int i = 2; i < argc; ++i)
        programs << QFile::encodeName(QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath());
    if (programs.isEmpty())
        programs << PALVOREEN_EXE;
    const QByteArray minimal(MINIMAL_WINDOW_EXE);
    QTemporaryDir dir;
    const QString startUp = dir.path() + QStringLiteral("/startup");
    const QString large = dir.path() + QStringLiteral("/large");
    const QString empty = dir.path() + QStringLiteral("/empty");
    if (!makeProgramFolder(startUp, 5000, 5000) || !makeProgramFolder(large, 20000, 0)
        || !makeProgramFolder(empty, 0, 0))
        return 1;
    // A ROM folder a user keeps has not changed for a while; what the program may keep about a
    // folder it trusts only once its times are a few seconds old.
    ::sleep(4);
    if (instructions)
        return countInstructions(programs, startUp, empty);

    // One run of each first, so all start from warm file caches.
    for (const QByteArray &program : programs)
        runOnce(program, startUp);
    runOnce(minimal, empty);
    runOnce(minimal, empty, "--with-text");
    std::vector<std::vector<Run>> ours(size_t(programs.size()));
    std::vector<Run> bare, texted;
    for (int i = 0; i < runs; ++i) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            // Each round starts with another program, so none always runs right after the baselines.
            const qsizetype which = (p + i) % programs.size();
            if (!writeSettings(startUp))
                return 1;
            const Run a = runOnce(programs[which], startUp);
            if (!a.ok)
                return 1;
            ours[size_t(which)].push_back(a);
        }
        const Run b = runOnce(minimal, empty);
        const Run c = runOnce(minimal, empty, "--with-text");
        if (!b.ok || !c.ok)
            return 1;
        bare.push_back(b);
        texted.push_back(c);
    }
    const auto figures = [](const std::vector<Run> &rounds, double Run::*field) {
        std::vector<double> values;
        for (const Run &r : rounds)
            values.push_back(r.*field);
        return Bench::figuresOf(values);
    };
    const std::vector<Run> &program = ours.front();
    Bench::report("start-up to window shown, 5,000 ROMs", figures(program, &Run::shownMs),
        figures(texted, &Run::shownMs), "ms", 1.3);
    Bench::report("  CPU time until then", figures(program, &Run::cpuMs), figures(texted, &Run::cpuMs), "ms");
    Bench::report("  wall time, window without text", figures(program, &Run::shownMs),
        figures(bare, &Run::shownMs), "ms", 1.5);
    const Bench::Figures exit = figures(program, &Run::exitMs);
    Bench::report("exit after the window closes", exit, figures(texted, &Run::exitMs), "ms");
    std::printf("%-34s goal <= 300 ms: %s\n", "", exit.median <= 300 ? "met" : "NOT met");
    for (qsizetype p = 1; p < programs.size(); ++p) {
        std::printf("%s against %s:\n", programs[p].constData(), programs[0].constData());
        const std::vector<Run> &other = ours[size_t(p)];
        Bench::report("  start-up, wall", figures(other, &Run::shownMs), figures(program, &Run::shownMs), "ms");
        Bench::report("  start-up, CPU", figures(other, &Run::cpuMs), figures(program, &Run::cpuMs), "ms");
        Bench::report("  exit", figures(other, &Run::exitMs), figures(program, &Run::exitMs), "ms");
    }

    std::vector<double> full, none;
    for (int i = 0; i < std::max(3, runs / 2); ++i) {
        const Run a = runOnce(programs.front(), large);
        const Run b = runOnce(programs.front(), empty);
        if (!a.ok || !b.ok)
            return 1;
        full.push_back(a.peakMiB);
        none.push_back(b.peakMiB);
    }
    Bench::report(
        "peak memory, 20,000 ROMs listed", Bench::figuresOf(full), Bench::figuresOf(none), "MiB", 1.3);
    return 0;
}
