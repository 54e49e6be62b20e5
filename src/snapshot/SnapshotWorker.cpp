/*
 * Drives a long-lived worker process that makes pictures one ROM at a time. make forks the worker
 * on first use, or again after RomsPerWorker ROMs. It sends a request, a header line with the size
 * and path followed by the ROM bytes, down one pipe and reads a one-line answer back on another.
 * The worker sets its address-space and core-file limits once, then loops over requests, renewing
 * its CPU allowance before each. When no answer comes, the parent reaps the worker, turns its
 * signal into an Outcome and removes the leftover .part file; the next make forks a fresh worker.
 */
#include "SnapshotWorker.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The address space the process holds now, in bytes (its libraries are mapped before any ROM).
rlim_t currentAddressSpace()
{
    unsigned long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

// From now on the process may use `seconds` more of CPU time: past that the kernel ends it
// with SIGXCPU. Only the soft limit moves, so it can move again for the next ROM.
void allowCpuSeconds(unsigned seconds)
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // Whole seconds of user plus system time, plus one, so the new limit lies at least `seconds`
    // past the time already used: with 3.6 s used and 10 allowed, the soft limit becomes 14.
    const rlim_t used = rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1;
    rlimit cpu;
    getrlimit(RLIMIT_CPU, &cpu);
    // The soft limit may not exceed the hard one, so it is capped there when the hard limit is
    // finite.
    cpu.rlim_cur = cpu.rlim_max == RLIM_INFINITY ? used + seconds : std::min(cpu.rlim_max, used + seconds);
    setrlimit(RLIMIT_CPU, &cpu);
}

bool writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

// A request: "<size> <picture path>\n" and the ROM's bytes.
bool writeRequest(int fd, const std::vector<uint8_t> &rom, const std::string &pngPath)
{
    // For a 32768-byte ROM and the path /c/a.png the header is "32768 /c/a.png\n"; readRequest
    // splits at the first space, so the path may hold spaces but must hold no newline.
    const std::string header = std::to_string(rom.size()) + ' ' + pngPath + '\n';
    return writeAll(fd, header.data(), header.size()) && writeAll(fd, rom.data(), rom.size());
}

// The worker survives a failure and takes the next ROM, so this removes its own .part file on each
// failure path.
SnapshotWorker::Result makePicture(
    std::vector<uint8_t> rom, const std::string &pngPath, const TitleScreen::Options &options)
{
    using Outcome = SnapshotWorker::Outcome;
    const std::string partPath = pngPath + ".part";
    try {
        const auto picture = TitleScreen::take(std::move(rom), options);
        if (!picture)
            return {Outcome::NotRom};
        if (!TitleScreen::writePng(partPath.c_str(), picture->pixels)
            || std::rename(partPath.c_str(), pngPath.c_str()) != 0) {
            std::remove(partPath.c_str());
            return {Outcome::Unwritable};
        }
        return {Outcome::Picture, picture->frame, picture->framesRun};
    } catch (const std::bad_alloc &) {
        std::remove(partPath.c_str());
        return {Outcome::MemoryLimit};
    }
}

} // namespace

SnapshotWorker::SnapshotWorker(const TitleScreen::Options &options, const Limits &limits)
    : m_options(options)
    , m_limits(limits)
{
    // A worker that died leaves a closed pipe: its write must fail, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
}

SnapshotWorker::~SnapshotWorker()
{
    // Closing the request pipe lets the worker finish and be reaped, so no worker outlives the
    // object.
    stop();
}

bool SnapshotWorker::start()
{
    int requests[2];
    int answers[2];
    if (pipe2(requests, O_CLOEXEC) != 0)
        return false;
    if (pipe2(answers, O_CLOEXEC) != 0) {
        close(requests[0]);
        close(requests[1]);
        return false;
    }
    // Flushes every stdio stream before the fork, so buffered output is not written by both
    // processes.
    std::fflush(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        close(requests[1]);
        close(answers[0]);
        // serveInChild never returns, so the child never runs the parent's code below.
        serveInChild(requests[0], answers[1]);
    }
    // Unless the parent closes its copies of the worker's ends, the worker would never see end of
    // file on its requests, and the parent never on its answers.
    close(requests[0]);
    close(answers[1]);
    if (m_pid < 0) {
        close(requests[1]);
        close(answers[0]);
        return false;
    }
    m_requests = requests[1];
    // If fdopen fails, the false return makes make call stop, which still closes m_requests and
    // reaps the worker.
    m_answers = fdopen(answers[0], "r");
    return m_answers != nullptr;
}

void SnapshotWorker::stop()
{
    if (m_requests >= 0)
        close(m_requests); // the worker ends at the end of its requests
    if (m_answers)
        std::fclose(m_answers);
    m_requests = -1;
    m_answers = nullptr;
    if (m_pid > 0) {
        // Blocks until the worker exits, which it does once it reads end of file on its requests.
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) { }
    }
    m_pid = -1;
}

void SnapshotWorker::serveInChild(int requests, int answers)
{
    // The worker keeps none of its parent's standard streams: it reads and answers on its pipes.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    // Unlike the CPU limit, the memory limit is set once for the worker's whole life, so memory
    // leaked by one ROM counts against the later ones.
    const rlim_t memory = currentAddressSpace() + rlim_t(m_limits.memoryMiB) * 1024 * 1024;
    const rlimit space = {memory, memory};
    setrlimit(RLIMIT_AS, &space);
    const rlimit noCore = {0, 0}; // a crash leaves no core file behind
    setrlimit(RLIMIT_CORE, &noCore);

    FILE *in = fdopen(requests, "r");
    std::vector<uint8_t> rom;
    std::string pngPath;
    // The loop ends at end of input, on a Bad header, or when fdopen fails; each of these ends the
    // worker with exit code 0.
    while (in && readRequest(in, rom, pngPath) == Request::Read) {
        // Renewed before each ROM, so CPU time spent on earlier ROMs does not count against this
        // one.
        allowCpuSeconds(m_limits.cpuSeconds);
        const std::string answer = describe(makePicture(std::move(rom), pngPath, m_options)) + '\n';
        // The SIG_IGN for SIGPIPE set in the constructor carries over the fork, so a write to a
        // parent that is gone fails here instead of killing the worker.
        if (!writeAll(answers, answer.data(), answer.size()))
            break;
    }
    // _exit: the stdio buffers belong to the parent.
    _exit(0);
}

SnapshotWorker::Result SnapshotWorker::make(const std::vector<uint8_t> &rom, const std::string &pngPath)
{
    // After RomsPerWorker ROMs the worker is stopped, and a fresh one is forked below.
    if (m_pid > 0 && m_made >= RomsPerWorker)
        stop();
    if (m_pid < 0) {
        m_made = 0;
        if (!start()) {
            stop();
            return {Outcome::Crashed};
        }
    }
    ++m_made;
    Result result;
    char line[128];
    // A failed write, end of file on the answers, or a line that parse refuses all count as the
    // worker having died with this ROM.
    if (writeRequest(m_requests, rom, pngPath) && std::fgets(line, sizeof line, m_answers)
        && parse(std::string(line, strcspn(line, "\n")), result))
        return result;

    // No answer: the worker died with this ROM.
    close(m_requests);
    std::fclose(m_answers);
    m_requests = -1;
    m_answers = nullptr;
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
    m_pid = -1;
    result = {};
    // A worker that exited instead of being killed keeps the default Crashed with signal 0.
    if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        result.outcome = result.signal == SIGXCPU ? Outcome::CpuLimit : Outcome::Crashed;
    }
    // The dead worker cannot clean up after itself, so the parent removes its temporary file.
    std::remove((pngPath + ".part").c_str());
    return result;
}

SnapshotWorker::Request SnapshotWorker::readRequest(FILE *in, std::vector<uint8_t> &rom, std::string &pngPath)
{
    char *line = nullptr;
    size_t capacity = 0;
    const ssize_t length = getline(&line, &capacity, in);
    if (length <= 0) {
        std::free(line);
        return Request::End;
    }
    // Drops the trailing newline, which is missing only on a last line without one.
    const std::string header(line, size_t(length) - (line[length - 1] == '\n' ? 1 : 0));
    std::free(line);
    const size_t blank = header.find(' ');
    char *end = nullptr;
    const unsigned long size = blank == std::string::npos ? 0 : std::strtoul(header.c_str(), &end, 10);
    // Rejects a header with no space, nothing before the space, digits that stop before the space,
    // an empty path, or a size over MaxRomSize; "12x /a.png", for example, fails the end check.
    if (blank == std::string::npos || blank == 0 || end != header.c_str() + blank || blank + 1 >= header.size()
        || size > MaxRomSize)
        return Request::Bad;
    pngPath = header.substr(blank + 1);
    rom.resize(size);
    // A short read means the stream ended in the middle of the ROM, which counts as End rather
    // than Bad.
    return std::fread(rom.data(), 1, size, in) == size ? Request::Read : Request::End;
}

std::string SnapshotWorker::describe(const Result &result)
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
        break;
    }
    return "crashed " + std::to_string(result.signal);
}

// Compares the line with describe's text for each fixed outcome, then tries the ok form. A
// "crashed" line is never accepted; the worker never sends one, since makePicture never returns
// Crashed.
bool SnapshotWorker::parse(const std::string &line, Result &result)
{
    result = {};
    for (const Outcome outcome : {Outcome::NotRom, Outcome::Unwritable, Outcome::CpuLimit, Outcome::MemoryLimit}) {
        result.outcome = outcome;
        if (line == describe(result))
            return true;
    }
    result.outcome = Outcome::Picture;
    return std::sscanf(line.c_str(), "ok %u %u", &result.frame, &result.framesRun) == 2;
}
