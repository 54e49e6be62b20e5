#include "core/emulator/EmulatorProcess.h"

#include "core/common/NativeNames.h"
#include "core/common/PlatformPaths.h"
#include "core/common/PosixIo.h"
#include "core/language/ProgramTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace Qt::StringLiterals;

// Starting runs in two processes besides the emulator. A watcher is forked from the
// program; it forks the emulator (which makes its own session, so no signal meant for
// the program's terminal or group reaches it), learns whether the exec worked, watches
// the emulator for the watch time, tells the program what it saw through a pipe and
// exits. The program reaps the watcher; the emulator, orphaned, is reaped by the system.
// Between fork and exec only async-signal-safe calls are made.

namespace {

constexpr int LogTailBytes = 16 * 1024;
constexpr int LogTailLines = 10;

enum MessageKind : int
{
    ExecResult = 1,
    Ended,
    StillRunning
};

enum FailedStep : int
{
    ExecStep,
    FolderStep
};

struct Message
{
    int kind = 0;
    int pid = 0;
    int value = 0; // errno for ExecResult, the wait status for Ended
    int step = ExecStep;
};

struct ChildSetup
{
    const char *program;
    char *const *argv;
    char *const *envp;
    const char *folder; // null: stay where the program is
    int input;
    int output;
    int statusWrite;
    long watchMs;
};

// The pipes between the processes carry plain structs and arrays, whole or not at all.
template <typename T> bool sendValue(int fd, const T &value)
{
    return PosixIo::writeAll(fd, reinterpret_cast<const char *>(&value), sizeof value) == 0;
}

template <typename T> bool receiveValue(int fd, T &value)
{
    return PosixIo::readFully(fd, reinterpret_cast<char *>(&value), sizeof value) == ssize_t(sizeof value);
}

long monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return long(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

[[noreturn]] void runEmulator(const ChildSetup &setup, int execWrite)
{
    ::setsid();
    // Ignored signals and the blocked mask would survive the exec.
    struct sigaction byDefault
    {
    };
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig)
        ::sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    ::dup2(setup.input, STDIN_FILENO);
    ::dup2(setup.output, STDOUT_FILENO);
    ::dup2(setup.output, STDERR_FILENO);
    // Nothing else of the program's is handed to the emulator.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = 3; fd < 1024; ++fd)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    int failure[2] = {FolderStep, 0};
    if (setup.folder && ::chdir(setup.folder) != 0) {
        failure[1] = errno;
    } else {
        ::execve(setup.program, setup.argv, setup.envp);
        failure[0] = ExecStep;
        failure[1] = errno;
    }
    sendValue(execWrite, failure);
    ::_exit(127);
}

[[noreturn]] void runWatcher(const ChildSetup &setup)
{
    // The program's own child handler has nothing to do here.
    struct sigaction byDefault
    {
    };
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, nullptr);

    Message message;
    message.kind = ExecResult;
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        message.value = errno;
        sendValue(setup.statusWrite, message);
        ::_exit(1);
    }
    const pid_t child = ::fork();
    if (child == 0)
        runEmulator(setup, execPipe[1]);
    ::close(execPipe[1]);
    // The program may be gone when the watch ends: a write to the closed pipe must not kill us.
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    if (child < 0) {
        message.value = errno;
        sendValue(setup.statusWrite, message);
        ::_exit(1);
    }

    message.pid = int(child);
    int failure[2] = {ExecStep, 0};
    // The pipe closes at a successful exec; it carries the errno of a failed one.
    const bool failed = receiveValue(execPipe[0], failure);
    if (failed) {
        message.step = failure[0];
        message.value = failure[1] != 0 ? failure[1] : EIO;
    }
    sendValue(setup.statusWrite, message);
    if (failed) {
        ::waitpid(child, nullptr, 0);
        ::_exit(0);
    }

    const long deadline = monotonicMs() + setup.watchMs;
    message = Message{StillRunning, int(child), 0, ExecStep};
    while (monotonicMs() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            message.kind = Ended;
            message.value = status;
            break;
        }
        if (done < 0 && errno != EINTR)
            break;
        const timespec pause{0, 20 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    sendValue(setup.statusWrite, message);
    ::_exit(0);
}

// A null-terminated array of C strings over the given byte arrays.
std::vector<char *> pointersTo(std::vector<QByteArray> &texts)
{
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
    return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

QStringList lastLines(int fd)
{
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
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
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.mid(qMax(qsizetype(0), lines.size() - LogTailLines));
}

QString signalName(int sig)
{
    const char *abbreviation = ::sigabbrev_np(sig);
    return abbreviation ? u"SIG"_s + QString::fromLatin1(abbreviation) : QString::number(sig);
}

QString reason(int errorNumber, bool english, bool programExists)
{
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

struct EmulatorProcess::Watch
{
    pid_t watcher = 0;
    qint64 pid = 0;
    int statusRead = -1;
    int log = -1;
    QString emulatorName;
    QString logPath;
    QSocketNotifier *notifier = nullptr;
};

QString EarlyExit::text(bool english) const
{
    QString text = signal != 0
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
    const bool exists = QFileInfo::exists(program);
    return ProgramTexts::EmulatorStartFailed.in(english).arg(program, reason(errorNumber, english, exists));
}

EmulatorProcess::EmulatorProcess(QObject *parent)
    : QObject(parent)
{ }

EmulatorProcess::~EmulatorProcess()
{
    // The watchers are ours to reap; the emulators they watch go on.
    for (const std::unique_ptr<Watch> &watch : m_watches) {
        delete watch->notifier;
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
    const int output = logFd >= 0 ? logFd : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input);
        ::close(output);
        return failure(command.program, error);
    }

    const ChildSetup setup{programBytes.constData(), argv.data(),
        command.environment.isEmpty() ? environ : envp.data(),
        folder.isEmpty() ? nullptr : folder.constData(), input, output, status[1],
        long(command.watchTime.count())};
    const pid_t watcher = ::fork();
    if (watcher == 0)
        runWatcher(setup);
    const int forkError = errno;
    ::close(status[1]);
    ::close(input);
    if (logFd < 0)
        ::close(output);
    if (watcher < 0) {
        ::close(status[0]);
        if (logFd >= 0)
            ::close(logFd);
        return failure(command.program, forkError);
    }

    Message first;
    if (!receiveValue(status[0], first) || first.value != 0) {
        ::waitpid(watcher, nullptr, 0);
        ::close(status[0]);
        if (logFd >= 0)
            ::close(logFd);
        const int error = first.kind == ExecResult ? first.value : EIO;
        return failure(first.step == FolderStep ? command.workingFolder : command.program, error);
    }

    auto watch = std::make_unique<Watch>();
    watch->watcher = watcher;
    watch->pid = first.pid;
    watch->statusRead = status[0];
    watch->log = logFd;
    watch->emulatorName = command.emulatorName.isEmpty() ? program.fileName() : command.emulatorName;
    watch->logPath = logFd >= 0 ? log : QString();
    watch->notifier = new QSocketNotifier(status[0], QSocketNotifier::Read, this);
    Watch *raw = watch.get();
    connect(watch->notifier, &QSocketNotifier::activated, this, [this, raw] { onWatchReadable(raw); });
    m_watches.push_back(std::move(watch));
    return Started{first.pid, std::nullopt};
}

void EmulatorProcess::onWatchReadable(Watch *watch)
{
    Message message;
    const bool got = receiveValue(watch->statusRead, message);
    std::optional<EarlyExit> early;
    if (got && message.kind == Ended) {
        const int status = message.value;
        if ((WIFEXITED(status) && WEXITSTATUS(status) != 0) || WIFSIGNALED(status)) {
            early = EarlyExit{watch->pid, watch->emulatorName, WIFEXITED(status) ? WEXITSTATUS(status) : 0,
                WIFSIGNALED(status) ? WTERMSIG(status) : 0, lastLines(watch->log), watch->logPath};
        }
    }
    const qint64 pid = watch->pid;
    finish(watch);
    // A receiver may delete this object.
    const QPointer<EmulatorProcess> alive(this);
    if (early)
        Q_EMIT endedEarly(*early);
    if (alive)
        Q_EMIT watchFinished(pid);
}

void EmulatorProcess::finish(Watch *watch)
{
    watch->notifier->setEnabled(false);
    watch->notifier->deleteLater();
    // The watcher exits right after its last message.
    ::waitpid(watch->watcher, nullptr, 0);
    ::close(watch->statusRead);
    if (watch->log >= 0)
        ::close(watch->log);
    std::erase_if(m_watches, [watch](const std::unique_ptr<Watch> &w) { return w.get() == watch; });
}
