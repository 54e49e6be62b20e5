/*
 * Makes one ROM's picture in a forked child. The child sets CPU, address-space and core-file
 * limits, takes the picture through TitleScreen, writes it to a .part file and renames it into
 * place, then reports the frame numbers on a pipe and its outcome as its exit code. The parent
 * reads the pipe to its end, reaps the child, and maps the exit code or terminating signal to an
 * Outcome. On any outcome but Picture it deletes the .part file.
 */
#include "SnapshotJob.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit codes of the child; the picture's frame numbers come through a pipe.
enum ChildExit
{
    // Only with this code does the parent expect and parse the frame line from the pipe.
    ChildPicture = 0,
    ChildNotRom = 10,
    ChildUnwritable = 11,
    ChildOutOfMemory = 12,
};

// The address space the process holds now, in bytes (its libraries are mapped before any ROM).
rlim_t currentAddressSpace()
{
    // The first field of statm is the total program size in pages; if the open or read fails it
    // stays 0, and the memory limit becomes the bare allowance.
    unsigned long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    // For example, 50000 pages of 4096 bytes give 204800000 bytes.
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

void applyLimits(const SnapshotJob::Limits &limits)
{
    // Past the soft limit the kernel sends SIGXCPU, one second later SIGKILL.
    const rlimit cpu = {limits.cpuSeconds, limits.cpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // The allowance sits on top of what is already mapped: 204800000 bytes held plus 256 MiB gives
    // a cap of 473235456 bytes, and allocations past it fail.
    const rlim_t memory = currentAddressSpace() + rlim_t(limits.memoryMiB) * 1024 * 1024;
    const rlimit space = {memory, memory};
    setrlimit(RLIMIT_AS, &space);
    // A crash leaves no core file behind.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

// Loops until every byte is out, retrying on EINTR; any other failed or zero-length write returns
// false.
bool writeAll(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Every path ends in _exit with one of the ChildExit codes; the code is reassigned as each stage
// succeeds, so the first stage that fails decides it.
[[noreturn]] void runChild(std::vector<uint8_t> &rom, const std::string &pngPath, const std::string &partPath,
    const TitleScreen::Options &options, const SnapshotJob::Limits &limits, int reportFd)
{
    // The limits come first, so the statm baseline holds what the parent had at fork but nothing
    // the core allocates.
    applyLimits(limits);
    int code = ChildNotRom;
    try {
        // An empty optional means the core refused the bytes, and ChildNotRom stands.
        if (const auto picture = TitleScreen::take(std::move(rom), options)) {
            code = ChildUnwritable;
            // The rename happens only after a complete PNG exists, so pngPath holds either the
            // whole picture or whatever it held before.
            if (TitleScreen::writePng(partPath.c_str(), picture->pixels)
                && std::rename(partPath.c_str(), pngPath.c_str()) == 0) {
                code = ChildPicture;
                // If this line is lost, the parent turns ChildPicture into Crashed, because sscanf
                // then finds no two numbers.
                writeAll(reportFd,
                    std::to_string(picture->frame) + ' ' + std::to_string(picture->framesRun) + '\n');
            }
        }
    } catch (const std::bad_alloc &) {
        // An allocation past RLIMIT_AS surfaces here as bad_alloc; a failure outside a C++
        // allocation may instead end the child with a signal.
        code = ChildOutOfMemory;
    }
    // _exit: the stdio buffers belong to the parent.
    _exit(code);
}

// Returns only at end of file or on an error, so here it waits until the child's write end closes,
// at the latest when the child exits.
std::string readAll(int fd)
{
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, size_t(n));
    }
}

} // namespace

namespace SnapshotJob {

Result run(std::vector<uint8_t> rom, const std::string &pngPath, const TitleScreen::Options &options,
    const Limits &limits)
{
    const std::string partPath = pngPath + ".part";
    int report[2];
    if (pipe(report) != 0)
        return {Outcome::Crashed};
    // Flushes every stdio stream before the fork, so buffered output is not written twice, once by
    // each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        runChild(rom, pngPath, partPath, options, limits, report[1]);
    }
    // The parent must close its copy of the write end, or readAll would never see end of file.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return {Outcome::Crashed};
    }
    const std::string frames = readAll(report[0]);
    close(report[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }

    Result result;
    // SIGXCPU comes from the CPU soft limit; SIGKILL after the hard limit, or any other signal,
    // counts as Crashed.
    if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        result.outcome = result.signal == SIGXCPU ? Outcome::CpuLimit : Outcome::Crashed;
    } else if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case ChildPicture:
            // An exit with code 0 but without two parsable numbers is treated as a crash.
            result.outcome = std::sscanf(frames.c_str(), "%u %u", &result.frame, &result.framesRun) == 2
                ? Outcome::Picture
                : Outcome::Crashed;
            break;
        case ChildNotRom:
            result.outcome = Outcome::NotRom;
            break;
        case ChildUnwritable:
            result.outcome = Outcome::Unwritable;
            break;
        case ChildOutOfMemory:
            result.outcome = Outcome::MemoryLimit;
            break;
        default:
            result.outcome = Outcome::Crashed;
        }
    }
    // After a successful rename the .part path no longer exists; after any other outcome this
    // clears what the child left.
    if (result.outcome != Outcome::Picture)
        std::remove(partPath.c_str());
    return result;
}

std::string describe(const Result &result)
{
    switch (result.outcome) {
    case Outcome::Picture:
        return "ok " + std::to_string(result.frame) + ' ' + std::to_string(result.framesRun);
    case Outcome::NotRom:
        return "not-rom";
    case Outcome::Unwritable:
        return "unwritable";
    case Outcome::CpuLimit:
        return "limit cpu";
    case Outcome::MemoryLimit:
        return "limit memory";
    case Outcome::Crashed:
        // Crashed falls through to the shared line with the signal number, which is 0 when the
        // child exited with an unknown code.
        break;
    }
    return "crashed " + std::to_string(result.signal);
}

} // namespace SnapshotJob
