// Measures, side by side in one run, our archive and catalogue work and a plain baseline doing the
// same: the title list over a folder of plain ROMs and one with a fifth of them zipped (against a
// loop that reads each header and writes the file once), unpacking an archive of many small ROMs
// (against `unzip -q -j`), and packing and unpacking one ROM of 1 MiB and of 8 MiB (against
// `zip -6 -j` and `unzip -j -o`). Runs alternate between ours and the baseline; for each pair the
// ratio ours / baseline is taken, and the median, minimum and maximum of the ratios are printed.
//
// build/bench/bench_archive [runs]      (zip and unzip must be installed)
#include "app/Program.h"
#include "core/archive/ZipExtractor.h"
#include "core/archive/ZipWriter.h"
#include "ui/common/QtUserDialogs.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

// Passed to posix_spawnp, so the zip and unzip children inherit this process's environment,
// including the private XDG folders set in main.
extern char **environ;

namespace {

using namespace Qt::StringLiterals;

// The real dialogs, progress window included, with the message boxes counted instead of shown.
class CountingDialogs : public QtUserDialogs
{
public:
    // Keeps the last message instead of showing it; benchCatalog reads it after each catalogue
    // build to tell success from failure.
    void message(const QString &text) override { last = text; }
    // The prefix keeps an error text from ever equalling the success message benchCatalog expects.
    void error(const QString &text) override { last = u"error: "_s + text; }
    QString last;
};

// ROM-like bytes: stretches of noise and of patterns, so they pack about as well as a ROM.
QByteArray romBytes(int size, const QByteArray &title, quint32 seed)
{
    QByteArray bytes(size, '\0');
    // Seeded per ROM, so each ROM differs but every run of the bench builds the same bytes.
    QRandomGenerator random(seed);
    for (int i = 0; i < size; ++i)
        bytes[i] = (i / 2048) % 3 == 0 ? char(random.bounded(256)) : char((i * 7) % 53);
    // Puts the title, zero-padded to 16 bytes, at 0x134–0x143, the range baselineCatalog reads;
    // size must be larger than 0x143.
    for (int i = 0; i < 16; ++i)
        bytes[0x134 + i] = i < title.size() ? title[i] : '\0';
    return bytes;
}

// Truncates any old file and ends the bench on any failure, so no timing runs on missing input.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void zipOne(const QString &archive, const QByteArray &name, const QByteArray &bytes)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // zip_source_buffer is given no ownership, so bytes must stay alive until zip_close, where
    // libzip reads and compresses them.
    zip_file_add(
        za, name.constData(), zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    zip_close(za);
}

// Starts a program found on PATH, waits for it and returns its exit code, or -1 if it did not exit
// normally.
int run(const QStringList &arguments)
{
    // These arrays own the argument text and argv only points into them, so both must live until
    // the spawn.
    std::vector<QByteArray> bytes;
    for (const QString &a : arguments)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null so it does not mix with the report lines;
    // standard error is left as is.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        qFatal("cannot start %s", argv[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// `prepare` runs before each side, outside the clock.
void compare(
    const char *what, int runs, const std::function<void()> &ours, const std::function<void()> &baseline,
    const std::function<void()> &prepare = [] {})
{
    // Which side goes first alternates: run 0 times ours first, run 1 the baseline first, so
    // neither always gets the warmer cache.
    std::vector<double> ratios, oursTimes, baseTimes;
    for (int i = 0; i < runs; ++i) {
        double o = 0, b = 0;
        if (i % 2 == 0) {
            prepare();
            o = timed(ours);
            prepare();
            b = timed(baseline);
        } else {
            prepare();
            b = timed(baseline);
            prepare();
            o = timed(ours);
        }
        // One ratio per pair, so both members of a pair share conditions; with 7 runs the median
        // ratio is the fourth smallest.
        ratios.push_back(o / b);
        oursTimes.push_back(o);
        baseTimes.push_back(b);
    }
    // Sorts a copy; for an even count it averages the two middle values, e.g. 2, 4, 6, 8 gives 5.
    // main keeps runs at least 1, so v is never empty.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    std::printf("%-44s ours %9.2f ms  baseline %9.2f ms  ratio median %.2f  min %.2f  max %.2f\n", what,
        median(oursTimes), median(baseTimes), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));
    std::fflush(stdout);
}

// The plain loop the catalogue is measured against: open, read 330 bytes, close for each ROM
// (an archive's one ROM read in memory with libzip), then the whole file written at once,
// durably as the program writes it (temporary file, sync, rename) unless `sync` is off.
void baselineCatalog(const QString &folder, const QStringList &names, const QString &output, bool sync)
{
    QByteArray text;
    // 0x143 is 323, so 330 bytes cover the title; a short read only yields fewer title characters
    // through the i < got bound.
    char header[330];
    for (const QString &name : names) {
        ssize_t got = 0;
        if (name.endsWith(u".zip")) {
            int error = 0;
            zip_t *za = zip_open(QFile::encodeName(folder + u'/' + name).constData(), ZIP_RDONLY, &error);
            // Only the archive's first member is read.
            zip_file_t *f = zip_fopen_index(za, 0, 0);
            got = zip_fread(f, header, sizeof header);
            zip_fclose(f);
            zip_discard(za);
        } else {
            const int fd = ::open(QFile::encodeName(folder + u'/' + name).constData(), O_RDONLY);
            got = ::read(fd, header, sizeof header);
            ::close(fd);
        }
        // Section name is the file name without its last extension: Game 0003.gb gives [Game
        // 0003].
        text += '[' + name.left(name.lastIndexOf(u'.')).toUtf8() + "]\r\nTitulo=";
        for (int i = 0x134; i <= 0x143 && i < got; ++i) {
            // Keeps bytes 0x20 to 0x80 only, so the zero padding and control bytes are dropped.
            if (static_cast<unsigned char>(header[i]) >= 0x20
                && static_cast<unsigned char>(header[i]) <= 0x80)
                text += header[i];
        }
        text += "\r\n";
    }
    const QByteArray temporary = QFile::encodeName(output + u".tmp"_s);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (::write(fd, text.constData(), size_t(text.size())) != text.size())
        qFatal("baseline write failed");
    // Skipping fsync shows how much of the baseline's time is the sync itself; it is the second
    // line benchCatalog prints.
    if (sync)
        ::fsync(fd);
    ::close(fd);
    ::rename(temporary.constData(), QFile::encodeName(output).constData());
}

// Folders are named by zippedEvery, so the two calls in main never share ROMs or settings; each
// call prints two lines, the baseline with and without sync.
void benchCatalog(const QString &root, const char *what, int count, int zippedEvery, int runs)
{
    const QString roms = root + u"/roms-"_s + QString::number(zippedEvery);
    const QString programDir = root + u"/program-"_s + QString::number(zippedEvery);
    QDir().mkpath(roms);
    QDir().mkpath(programDir);
    for (int i = 0; i < count; ++i) {
        // Zero-padded to four digits (i = 7 gives Game 0007), so name order matches number order.
        const QString base = u"Game %1"_s.arg(i, 4, 10, QChar(u'0'));
        const QByteArray rom = romBytes(32 * 1024, "GAME " + QByteArray::number(i), quint32(i));
        // zippedEvery 0 zips none; 5 zips i = 0, 5, 10 and so on, 964 of 4,820.
        if (zippedEvery && i % zippedEvery == 0)
            zipOne(roms + u'/' + base + u".zip"_s, (base + u".gb"_s).toUtf8(), rom);
        else
            writeFile(roms + u'/' + base + u".gb"_s, rom);
    }
    writeFile(programDir + u"/Palvoreen.ini"_s, "[directorios]\r\nroms=" + roms.toUtf8() + "\r\n");
    // Listed and sorted once, outside the clock; the baseline reuses this list instead of reading
    // the folder each run.
    const QStringList names = QDir(roms).entryList(QDir::Files, QDir::Name);

    CountingDialogs dialogs;
    Program program(dialogs, programDir);
    if (!program.create())
        qFatal("the program did not start");
    const QString catalog = programDir + u"/Titulos.ini"_s;
    const QString baselineFile = root + u"/baseline.ini"_s;
    const auto ours = [&] {
        program.mainWindow()->buildCatalogAction->trigger();
        // Any reply but the success message ends the bench, so a failed build is never reported as
        // a fast one.
        if (dialogs.last != u"Lista Generada Exitosamente")
            qFatal("catalogue: %s", qPrintable(dialogs.last));
    };
    // Both outputs are removed before each side, so every run writes into an absent file.
    const auto clean = [&] {
        QFile::remove(catalog);
        QFile::remove(baselineFile);
    };
    compare(
        what, runs, ours, [&] { baselineCatalog(roms, names, baselineFile, true); }, clean);
    compare(
        "  (same, baseline write without sync)", runs, ours,
        [&] { baselineCatalog(roms, names, baselineFile, false); }, clean);
}

void benchManyMembers(const QString &root, int runs)
{
    const QString archive = root + u"/many.zip"_s;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // Kept for the whole loop because the buffers are only read at zip_close; bytes made inside
    // the add loop would be freed before that.
    std::vector<QByteArray> members;
    for (int i = 0; i < 10000; ++i)
        members.push_back(romBytes(4096, "SMALL", quint32(i)));
    for (int i = 0; i < 10000; ++i) {
        const QByteArray name = "Small " + QByteArray::number(i) + ".gb";
        zip_file_add(za, name.constData(),
            zip_source_buffer(za, members[size_t(i)].constData(), zip_uint64_t(members[size_t(i)].size()), 0),
            0);
    }
    zip_close(za);

    CountingDialogs dialogs;
    int serial = 0;
    QString target;
    // Each side unpacks into a new empty folder and the previous one is removed, so neither finds
    // files the other left; serial keeps the names apart.
    const auto fresh = [&] {
        if (!target.isEmpty())
            QDir(target).removeRecursively();
        target = root + u"/many-out-"_s + QString::number(serial++);
        QDir().mkpath(target);
    };
    compare(
        "extract 10,000 small ROMs vs unzip -q -j", runs,
        [&] {
            std::unique_ptr<Progress> progress;
            const auto report = ZipExtractor::extractRoms(archive, target, [&](int done, int total) {
                // Made on the first callback, once the total is known, so the timing includes the
                // progress window as the program shows it.
                if (!progress)
                    progress = dialogs.progress(u"Extrayendo many.zip"_s, u"Cancelar"_s, total);
                return progress->advance(done);
            });
            // A short count ends the bench, so a partial extraction is never timed.
            if (report.written.size() != 10000)
                qFatal("extracted %lld", qint64(report.written.size()));
        },
        [&] {
            run({u"unzip"_s, u"-q"_s, u"-j"_s, archive, u"-d"_s, target});
        },
        fresh);
    // compare leaves the last fresh folder behind; removing it keeps the temporary space down.
    QDir(target).removeRecursively();
}

void benchOneRom(const QString &root, int megabytes, int runs)
{
    const QString name = u"Rom%1.gb"_s.arg(megabytes);
    const QString rom = root + u'/' + name;
    // megabytes << 20 is the size in bytes: 1 gives 1,048,576, 8 gives 8,388,608.
    writeFile(rom, romBytes(megabytes << 20, "BIG", quint32(megabytes)));
    const QString oursArchive = root + u"/ours.zip"_s;
    const QString theirArchive = root + u"/theirs.zip"_s;
    CountingDialogs dialogs;
    ZipWriter::ZipOptions options;
    ZipWriter::setOptions(options, true, u"6"_s);
    const QByteArray label = QStringLiteral("compress %1 MiB ROM vs zip -6 -j").arg(megabytes).toUtf8();
    compare(
        label.constData(), runs,
        [&] {
            auto progress = dialogs.progress(u"Comprimiendo "_s + name, u"Cancelar"_s, 100);
            const auto result = ZipWriter::addFiles(oursArchive, {rom}, options,
                [&](double fraction) { return progress->advance(int(fraction * 100)); });
            if (result.statuses.value(0) != ZipWriter::Status::Added)
                qFatal("compress failed: %s", qPrintable(result.error));
        },
        [&] {
            run({u"zip"_s, u"-q"_s, u"-6"_s, u"-j"_s, theirArchive, rom});
        },
        [&] {
            QFile::remove(oursArchive);
            QFile::remove(theirArchive);
        });
    // After the last run prepare has removed one of the two archives, so both are built again for
    // the size line and the extraction below.
    ZipWriter::addFiles(oursArchive, {rom}, options);
    run({u"zip"_s, u"-q"_s, u"-6"_s, u"-j"_s, theirArchive, rom});
    std::printf("%-44s ours %lld bytes, zip %lld bytes\n", "  (archive sizes)", QFileInfo(oursArchive).size(),
        QFileInfo(theirArchive).size());

    // Both unpack the same archive over the copy the previous run left.
    const QString oursOut = root + u"/ours-out"_s;
    const QString theirOut = root + u"/theirs-out"_s;
    QDir().mkpath(oursOut);
    QDir().mkpath(theirOut);
    const QByteArray extractLabel
        = QStringLiteral("extract %1 MiB ROM vs unzip -j -o").arg(megabytes).toUtf8();
    compare(
        extractLabel.constData(), runs,
        [&] {
            std::unique_ptr<Progress> progress;
            // Both sides unpack the archive made by zip, so only the unpacking differs.
            const auto report = ZipExtractor::extractRoms(theirArchive, oursOut, [&](int done, int total) {
                if (!progress)
                    progress = dialogs.progress(u"Extrayendo theirs.zip"_s, u"Cancelar"_s, total);
                return progress->advance(done);
            });
            if (report.written.size() != 1)
                qFatal("extract failed");
        },
        [&] {
            // -o overwrites without asking, which is needed because the folder keeps the previous
            // run's copy.
            run({u"unzip"_s, u"-q"_s, u"-j"_s, u"-o"_s, theirArchive, u"-d"_s, theirOut});
        });
}

} // namespace

int main(int argc, char *argv[])
{
    // Uses the offscreen platform unless the caller chose one, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Removed with everything in it when main returns.
    QTemporaryDir root;
    // Private per-user folders, so the bench never touches the real ones.
    for (const char *variable : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = root.path() + u"/xdg/"_s + QLatin1String(variable);
        QDir().mkpath(folder);
        // Owner-only rights, as Qt expects of the runtime folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
    // Created after the environment is set, so Qt sees the chosen platform and the private
    // folders.
    QApplication app(argc, argv);
    // A missing argument gives 7 runs; a zero, negative or unreadable one gives 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::printf("%d runs each, in %s\n", runs, qPrintable(root.path()));
    // zippedEvery 0: no ROM is zipped.
    benchCatalog(root.path(), "title list, 4,820 plain ROMs", 4820, 0, runs);
    benchCatalog(root.path(), "title list, 4,820 ROMs, 20% zipped", 4820, 5, runs);
    benchManyMembers(root.path(), runs);
    benchOneRom(root.path(), 1, runs);
    benchOneRom(root.path(), 8, runs);
    return 0;
}
