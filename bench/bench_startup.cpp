// Start-up and peak memory of the real executable, each run in a fresh process under the
// offscreen platform:
// - from the spawn to the main window on screen, with a 5,000-ROM folder and a 5,000-title
//   catalogue, against a minimal Qt Widgets program that shows an empty 218x403 window;
// - peak resident memory (the child's maxrss) with 20,000 ROMs listed, against the same
//   program on an empty folder.
// Both programs print the monotonic clock once their window has painted (--quit-after-show).
//   build/bench/bench_startup [runs [program]]
#include "BenchFigures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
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
    double peakMiB = 0;
};

long long monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs `program --quit-after-show` in `folder` with private XDG folders under it.
Run runOnce(const QByteArray &program, const QString &folder, QByteArray extraArgument = {})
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
    QByteArray programCopy = program;
    QByteArray flag("--quit-after-show");
    char *argv[] = {programCopy.data(), flag.data(), extraArgument.isEmpty() ? nullptr : extraArgument.data(), nullptr};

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
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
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
    Run run;
    const qsizetype at = printed.indexOf("shown ");
    if (at < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf(
            "%s did not show its window (status %d): %s\n", program.constData(), status, printed.constData());
        return run;
    }
    const long long shown = printed.mid(at + 6).trimmed().toLongLong();
    run.ok = true;
    run.shownMs = double(shown - started) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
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
    QFile settings(folder + QStringLiteral("/Palvoreen.ini"));
    return settings.open(QIODevice::WriteOnly)
        && settings.write("[Directorios]\r\nRoms=" + QFile::encodeName(folder) + "/roms\r\n") > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // Another build of the program may be given, to compare two versions.
    const QByteArray program(argc > 2 ? argv[2] : PALVOREEN_EXE);
    const QByteArray minimal(MINIMAL_WINDOW_EXE);
    QTemporaryDir dir;
    const QString startUp = dir.path() + QStringLiteral("/startup");
    const QString large = dir.path() + QStringLiteral("/large");
    const QString empty = dir.path() + QStringLiteral("/empty");
    if (!makeProgramFolder(startUp, 5000, 5000) || !makeProgramFolder(large, 20000, 0)
        || !makeProgramFolder(empty, 0, 0))
        return 1;

    // The program trusts a folder read ahead only when the folder has not changed for a few
    // seconds (a later change then surely moves its times), as a user's ROM folder has not.
    ::sleep(5);
    // One run of each first, so both start from warm file caches.
    runOnce(program, startUp);
    runOnce(minimal, empty);
    runOnce(minimal, empty, "--with-text");
    std::vector<double> ours, baseline, texted;
    for (int i = 0; i < runs; ++i) {
        const Run a = runOnce(program, startUp);
        const Run b = runOnce(minimal, empty);
        const Run c = runOnce(minimal, empty, "--with-text");
        if (!a.ok || !b.ok || !c.ok)
            return 1;
        ours.push_back(a.shownMs);
        baseline.push_back(b.shownMs);
        texted.push_back(c.shownMs);
    }
    Bench::report("start-up to window shown, 5,000 ROMs", Bench::figuresOf(ours), Bench::figuresOf(baseline),
        "ms", 1.5);
    // For reference: most of the gap is what any window that draws text pays first (the font
    // configuration and the list of installed fonts).
    Bench::report("  same, baseline with a text line", Bench::figuresOf(ours), Bench::figuresOf(texted), "ms", 1.5);

    std::vector<double> full, bare;
    for (int i = 0; i < std::max(3, runs / 2); ++i) {
        const Run a = runOnce(program, large);
        const Run b = runOnce(program, empty);
        if (!a.ok || !b.ok)
            return 1;
        full.push_back(a.peakMiB);
        bare.push_back(b.peakMiB);
    }
    Bench::report(
        "peak memory, 20,000 ROMs listed", Bench::figuresOf(full), Bench::figuresOf(bare), "MiB", 1.3);
    return 0;
}
