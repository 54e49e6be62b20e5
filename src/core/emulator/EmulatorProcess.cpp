/*
 * Starts an emulator through a forked watcher process and turns the watcher's reports into
 * signals. start() checks the program and folder, encodes argv and the environment, opens a fresh
 * launch log and a status pipe, forks the watcher and reads its first Message to learn whether the
 * exec worked. A successful start gets a Watch holding the watcher pid, the pipe's read end and
 * the log. A socket notifier on the pipe drives onWatchReadable and a 250 ms timer drives
 * onWatchTick, and both end in finish(), which reaps the watcher and drops the Watch. The reported
 * and settled flags keep endedEarly and launchSettled to at most one emission per watch.
 */
#include "core/emulator/EmulatorProcess.h"

#include "core/common/NativeNames.h"
#include "core/common/PlatformPaths.h"
#include "core/common/PosixIo.h"
#include "core/emulator/EmulatorSpawn.h"
#include "core/language/ProgramTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's own environment, handed to the emulator when the command carries none.
extern char **environ;

using namespace Qt::StringLiterals;

namespace {

// The tail shown to the user reads at most the last 16 KiB of the log and keeps at most 10 lines;
// the same size bounds each crash-scan read and an unfinished line.
constexpr int LogTailBytes = 16 * 1024;
constexpr int LogTailLines = 10;
// How long Wine may take to make a new prefix before the program starts.
constexpr std::chrono::milliseconds WinePrefixWait{180000};
// How often a watched start is looked at for a crash or a window.
constexpr std::chrono::milliseconds TickInterval{250};

// A null-terminated array of C strings over the given byte arrays.
std::vector<char *> pointersTo(std::vector<QByteArray> &texts)
{
    // The pointers alias each QByteArray's buffer, so the arrays must outlive the result; the
    // trailing null is what execve expects.
    std::vector<char *> result;
    result.reserve(texts.size() + 1);
    for (QByteArray &text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// The log, made anew: a file a previous emulator still writes to is unlinked, not truncated.
int openNewLog(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    // O_EXCL after the unlink makes the open fail rather than reuse a file that reappeared in
    // between; a failure gives -1 and the caller falls back to /dev/null.
    return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

QStringList lastLines(int fd)
{
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    // pread keeps the descriptor's offset untouched. For example, a 40,000-byte log is read from
    // byte 23,616, and its first, partial line is dropped below.
    const off_t start = info.st_size > LogTailBytes ? info.st_size - LogTailBytes : 0;
    QByteArray bytes(qsizetype(info.st_size - start), Qt::Uninitialized);
    const ssize_t n = ::pread(fd, bytes.data(), size_t(bytes.size()), start);
    if (n <= 0)
        return {};
    bytes.truncate(n);
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    if (start > 0)
        lines.removeFirst(); // cut in the middle
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // Trailing blank lines are dropped first, so the ten lines kept end with text.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.mid(qMax(qsizetype(0), lines.size() - LogTailLines));
}

// The first crash Wine reports in the log past `scanned` ("wine: Unhandled page fault on write
// access to ... (thread 0024), starting debugger..."), without Wine's name and the tail.
QString findWineCrash(int fd, qint64 &scanned, QByteArray &unfinished)
{
    // scanned and unfinished live in the Watch, so each call reads only what was appended since
    // the last one, and a line split across reads is joined.
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return {};
    static constexpr QByteArrayView Marker = "wine: Unhandled";
    while (scanned < info.st_size) {
        QByteArray chunk(qsizetype(qMin<qint64>(info.st_size - scanned, LogTailBytes)), Qt::Uninitialized);
        const ssize_t n = ::pread(fd, chunk.data(), size_t(chunk.size()), scanned);
        if (n <= 0)
            break;
        scanned += n;
        unfinished += QByteArrayView(chunk).first(n);
        // Each complete line is cut off unfinished; text after the last newline waits for the next
        // call.
        for (qsizetype end = unfinished.indexOf('\n'); end >= 0; end = unfinished.indexOf('\n')) {
            const QByteArray line = unfinished.first(end).trimmed();
            unfinished.remove(0, end + 1);
            if (line.startsWith(Marker)) {
                // mid(6) drops the "wine: " prefix, leaving "Unhandled ...".
                QString what = QString::fromUtf8(line.mid(6));
                const qsizetype tail = what.indexOf(u", starting debugger");
                return tail > 0 ? what.left(tail) : what;
            }
        }
        // A line this long is no report of Wine's.
        if (unfinished.size() > LogTailBytes)
            unfinished.clear();
    }
    return {};
}

QString signalName(int sig)
{
    // sigabbrev_np gives the name without "SIG" (e.g. "SEGV" for 11), or null for an unknown
    // number, which then shows as the number alone.
    const char *abbreviation = ::sigabbrev_np(sig);
    return abbreviation ? u"SIG"_s + QString::fromLatin1(abbreviation) : QString::number(sig);
}

QString reason(int errorNumber, bool english, bool programExists)
{
    // Maps the errno of a failed start to the user's text; programExists tells a missing program
    // apart from one whose interpreter or library is missing.
    switch (errorNumber) {
    case ENOENT:
        // execve says ENOENT too when a script's interpreter or a library is missing.
        return (programExists ? ProgramTexts::ProgramNeedsMissingProgram : ProgramTexts::ProgramMissing)
            .in(english);
    case EACCES:
    case EPERM:
        return ProgramTexts::ProgramNotExecutable.in(english);
    case ENOEXEC:
        return ProgramTexts::ProgramFormatUnknown.in(english);
    case EISDIR:
        return ProgramTexts::ProgramIsFolder.in(english);
    case ENOTDIR:
        return ProgramTexts::PathPartNotFolder.in(english);
    default:
        return PosixIo::errorText(errorNumber);
    }
}

} // namespace

// One started emulator's watch, owned by m_watches; the slots hold raw pointers to it that stay
// valid until finish() erases it.
struct EmulatorProcess::Watch
{
    pid_t watcher = 0;
    // The emulator's pid, from the watcher's first message; watcher is the process this object
    // reaps.
    qint64 pid = 0;
    int statusRead = -1;
    // -1 when the log could not be opened, in which case logPath stays empty.
    int log = -1;
    QString emulatorName;
    QString logPath;
    QSocketNotifier *notifier = nullptr;
    QTimer *ticker = nullptr;
    bool underWine = false;
    bool programRunning = false; // under Wine, once the Windows program has started
    qint64 scanned = 0; // how much of the log has been looked through for a crash
    QByteArray unfinishedLine;
    // reported: a Wine crash was already sent from a tick; settled: launchSettled was already
    // emitted.
    bool reported = false;
    bool settled = false;
};

QString EarlyExit::text(bool english) const
{
    // A Wine crash takes precedence over a signal, and a signal over the exit code; the tail and
    // the log path are appended only when present.
    QString text = !wineCrash.isEmpty()
        ? ProgramTexts::EmulatorCrashedUnderWine.in(english).arg(emulatorName, wineCrash)
            + ProgramTexts::WineCrashBox.in(english)
        : signal != 0
        ? ProgramTexts::EmulatorEndedBySignal.in(english).arg(
            emulatorName, QString::number(signal), signalName(signal))
        : ProgramTexts::EmulatorExitedAtOnce.in(english).arg(emulatorName, QString::number(exitCode));
    if (!lastLines.isEmpty())
        text += ProgramTexts::EmulatorLastLines.in(english) + lastLines.join(u'\n');
    if (!logPath.isEmpty())
        text += ProgramTexts::EmulatorFullOutput.in(english) + logPath;
    return text;
}

QString StartFailure::text(bool english) const
{
    // Existence is checked when the text is made, so an ENOENT for a file that exists reads as a
    // missing interpreter or library.
    const bool exists = QFileInfo::exists(program);
    return ProgramTexts::EmulatorStartFailed.in(english).arg(program, reason(errorNumber, english, exists));
}

EmulatorProcess::EmulatorProcess(QObject *parent)
    : QObject(parent)
{ }

// Each watcher is killed and reaped so none is left behind; the emulator runs in its own session
// and is untouched.
EmulatorProcess::~EmulatorProcess()
{
    // The watchers are ours to reap; the emulators they watch go on.
    for (const std::unique_ptr<Watch> &watch : m_watches) {
        delete watch->notifier;
        delete watch->ticker;
        ::kill(watch->watcher, SIGKILL);
        ::waitpid(watch->watcher, nullptr, 0);
        ::close(watch->statusRead);
        if (watch->log >= 0)
            ::close(watch->log);
    }
}

QString EmulatorProcess::logPath()
{
    // Beside the temporary ROM folder, in the program's cache folder.
    return QFileInfo(PlatformPaths::tempRomFolder()).absolutePath() + u"/launch.log"_s;
}

EmulatorProcess::Started EmulatorProcess::start(const EmulatorCommand &command)
{
    // The preflight checks below return the errno values that reason() maps, without forking
    // anything.
    const auto failure = [&](const QString &path, int errorNumber) {
        return Started{0, StartFailure{path, errorNumber}};
    };
    const QFileInfo program(command.program);
    if (!program.exists())
        return failure(command.program, ENOENT);
    if (program.isDir())
        return failure(command.program, EISDIR);
    if (!program.isExecutable())
        return failure(command.program, EACCES);
    if (!command.workingFolder.isEmpty() && !QFileInfo(command.workingFolder).isDir())
        return failure(command.workingFolder, QFileInfo::exists(command.workingFolder) ? ENOTDIR : ENOENT);

    // Everything the children use is made before the fork.
    QByteArray programBytes = NativeNames::encode(program.absoluteFilePath());
    // argv[0] is the absolute program path, followed by the command's arguments.
    std::vector<QByteArray> argumentBytes{programBytes};
    for (const QString &argument : command.arguments)
        argumentBytes.push_back(NativeNames::encode(argument));
    std::vector<char *> argv = pointersTo(argumentBytes);
    std::vector<QByteArray> environmentBytes;
    for (const QString &entry : command.environment.toStringList())
        environmentBytes.push_back(entry.toLocal8Bit());
    std::vector<char *> envp = pointersTo(environmentBytes);
    const QByteArray folder = NativeNames::encode(command.workingFolder);

    const QString log = logPath();
    int logFd = openNewLog(log);
    // Without a log, the emulator's output goes to /dev/null.
    const int output = logFd >= 0 ? logFd : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input);
        ::close(output);
        return failure(command.program, error);
    }

    const QByteArray programName = NativeNames::encode(command.windowsProgramName);
    const EmulatorSpawn::Setup setup{programBytes.constData(), argv.data(),
        command.environment.isEmpty() ? environ : envp.data(),
        folder.isEmpty() ? nullptr : folder.constData(), input, output, status[1],
        long(command.watchTime.count()), programName.isEmpty() ? nullptr : programName.constData(),
        long(WinePrefixWait.count())};
    const pid_t watcher = EmulatorSpawn::forkWatcher(setup);
    // errno is saved at once, before the close calls below can change it.
    const int forkError = errno;
    ::close(status[1]);
    ::close(input);
    // Only the /dev/null descriptor is closed here; logFd stays open for the tail and the crash
    // scan.
    if (logFd < 0)
        ::close(output);
    if (watcher < 0) {
        ::close(status[0]);
        if (logFd >= 0)
            ::close(logFd);
        return failure(command.program, forkError);
    }

    EmulatorSpawn::Message first;
    // A first value of 0 means the exec worked. An ExecResult carries the errno, and a read that
    // fails because the watcher died gives EIO. FolderStep blames the working folder instead of
    // the program.
    if (!EmulatorSpawn::receive(status[0], first) || first.value != 0) {
        ::waitpid(watcher, nullptr, 0);
        ::close(status[0]);
        if (logFd >= 0)
            ::close(logFd);
        const int error = first.kind == EmulatorSpawn::ExecResult ? first.value : EIO;
        return failure(
            first.step == EmulatorSpawn::FolderStep ? command.workingFolder : command.program, error);
    }

    auto watch = std::make_unique<Watch>();
    watch->watcher = watcher;
    watch->pid = first.pid;
    watch->statusRead = status[0];
    watch->log = logFd;
    watch->emulatorName = command.emulatorName.isEmpty() ? program.fileName() : command.emulatorName;
    watch->logPath = logFd >= 0 ? log : QString();
    // Under Wine, programRunning starts false, so the window probe waits for ProgramStarted.
    watch->underWine = !command.windowsProgramName.isEmpty();
    watch->programRunning = !watch->underWine;
    watch->notifier = new QSocketNotifier(status[0], QSocketNotifier::Read, this);
    Watch *raw = watch.get();
    connect(watch->notifier, &QSocketNotifier::activated, this, [this, raw] { onWatchReadable(raw); });
    watch->ticker = new QTimer(this);
    watch->ticker->setInterval(TickInterval);
    connect(watch->ticker, &QTimer::timeout, this, [this, raw] { onWatchTick(raw); });
    watch->ticker->start();
    m_watches.push_back(std::move(watch));
    // Receivers learn of the start before start() returns its pid.
    Q_EMIT launchStarted({first.pid, raw->emulatorName, command.newWinePrefix});
    return Started{first.pid, std::nullopt};
}

// Each readable event takes one Message. ProgramStarted only marks the watch; any other message,
// or a failed read at the watcher's exit, ends the watch.
void EmulatorProcess::onWatchReadable(Watch *watch)
{
    EmulatorSpawn::Message message;
    const bool got = EmulatorSpawn::receive(watch->statusRead, message);
    const QPointer<EmulatorProcess> alive(this);
    if (got && message.kind == EmulatorSpawn::ProgramStarted) {
        watch->programRunning = true;
        Q_EMIT programStarted(watch->pid);
        return;
    }
    std::optional<EarlyExit> early;
    // A crash found in the log outranks the exit status, since a crashed program under Wine may
    // still exit with any status.
    const QString crash
        = watch->underWine ? findWineCrash(watch->log, watch->scanned, watch->unfinishedLine) : QString();
    if (!watch->reported && !crash.isEmpty()) {
        early
            = EarlyExit{watch->pid, watch->emulatorName, 0, 0, lastLines(watch->log), watch->logPath, crash};
    } else if (!watch->reported && got && message.kind == EmulatorSpawn::Ended) {
        const int status = message.value;
        // Only a non-zero exit or a signal counts; exit 0 or StillRunning (the watch time passed)
        // ends the watch silently.
        if ((WIFEXITED(status) && WEXITSTATUS(status) != 0) || WIFSIGNALED(status)) {
            early = EarlyExit{watch->pid, watch->emulatorName, WIFEXITED(status) ? WEXITSTATUS(status) : 0,
                WIFSIGNALED(status) ? WTERMSIG(status) : 0, lastLines(watch->log), watch->logPath, {}};
        }
    }
    // pid and settled are copied because finish() destroys the Watch.
    const qint64 pid = watch->pid;
    const bool settled = watch->settled;
    finish(watch);
    // A receiver may delete this object.
    if (early)
        Q_EMIT endedEarly(*early);
    if (alive && !settled)
        Q_EMIT launchSettled(pid);
    if (alive)
        Q_EMIT watchFinished(pid);
}

void EmulatorProcess::onWatchTick(Watch *watch)
{
    // Under Wine a crash may leave the process waiting on Wine's error box: say so at once. A
    // receiver may show a dialog, whose event loop may end the watch: it is not touched after.
    if (watch->underWine && !watch->reported) {
        const QString crash = findWineCrash(watch->log, watch->scanned, watch->unfinishedLine);
        if (!crash.isEmpty()) {
            // The flags are set before emitting, since a receiver's dialog loop may reenter this
            // slot or end the watch.
            watch->reported = true;
            const bool settles = !watch->settled;
            watch->settled = true;
            const qint64 pid = watch->pid;
            const QPointer<EmulatorProcess> alive(this);
            Q_EMIT endedEarly(
                EarlyExit{pid, watch->emulatorName, 0, 0, lastLines(watch->log), watch->logPath, crash});
            if (alive && settles)
                Q_EMIT launchSettled(pid);
            return;
        }
    }
    // Settles early only once the program runs and the optional probe sees a window.
    if (watch->programRunning && !watch->settled && m_windowProbe && m_windowProbe(watch->pid)) {
        watch->settled = true;
        Q_EMIT launchSettled(watch->pid);
    }
}

void EmulatorProcess::finish(Watch *watch)
{
    watch->notifier->setEnabled(false);
    // deleteLater rather than delete, since this runs from the notifier's own activated slot.
    watch->notifier->deleteLater();
    watch->ticker->stop();
    watch->ticker->deleteLater();
    // The watcher exits right after its last message.
    ::waitpid(watch->watcher, nullptr, 0);
    ::close(watch->statusRead);
    if (watch->log >= 0)
        ::close(watch->log);
    // Destroys the Watch; the watch pointer is dangling after this line.
    std::erase_if(m_watches, [watch](const std::unique_ptr<Watch> &w) { return w.get() == watch; });
}
