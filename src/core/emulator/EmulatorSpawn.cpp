#include "core/emulator/EmulatorSpawn.h"

#include "core/common/PosixIo.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace EmulatorSpawn {

namespace {

// The pipes carry plain structs and arrays, whole or not at all.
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

[[noreturn]] void runEmulator(const Setup &setup, int execWrite)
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

// "/proc/<pid>/comm", made without the allocating library calls a forked child must avoid.
void procCommPath(char (&path)[32], pid_t pid)
{
    char digits[16];
    int n = 0;
    for (auto value = unsigned(pid); n == 0 || value > 0; value /= 10)
        digits[n++] = char('0' + value % 10);
    char *out = path;
    for (const char *part = "/proc/"; *part;)
        *out++ = *part++;
    while (n > 0)
        *out++ = digits[--n];
    for (const char *part = "/comm"; *part;)
        *out++ = *part++;
    *out = 0;
}

// Whether Wine has started the Windows program in the process: it then takes the program's
// name. Any name but one of Wine's own loaders ("wine", "wine64", "wine64-preloader"...) counts
// too, so a name Wine spells otherwise does not keep the watch waiting.
bool isProgramRunning(const char *commPath, const char *programName)
{
    const int fd = ::open(commPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char name[32];
    const ssize_t n = ::read(fd, name, sizeof name - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    name[n] = 0;
    if (name[n - 1] == '\n')
        name[n - 1] = 0;
    return std::strcmp(name, programName) == 0 || std::strncmp(name, "wine", 4) != 0;
}

[[noreturn]] void runWatcher(const Setup &setup)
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

    char commPath[32];
    procCommPath(commPath, child);
    bool started = setup.programName == nullptr;
    long deadline = monotonicMs() + (started ? setup.watchMs : setup.prepareMs);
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
        if (!started && isProgramRunning(commPath, setup.programName)) {
            started = true;
            deadline = monotonicMs() + setup.watchMs;
            sendValue(setup.statusWrite, Message{ProgramStarted, int(child), 0, ExecStep});
        }
        const timespec pause{0, 20 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    sendValue(setup.statusWrite, message);
    ::_exit(0);
}

} // namespace

pid_t forkWatcher(const Setup &setup)
{
    const pid_t watcher = ::fork();
    if (watcher == 0)
        runWatcher(setup);
    return watcher;
}

bool receive(int fd, Message &message)
{
    return receiveValue(fd, message);
}

} // namespace EmulatorSpawn
