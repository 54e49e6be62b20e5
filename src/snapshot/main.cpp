// palvoreen-snapshot: makes the title screen picture of a Game Boy ROM by running the game
// headless in libmgba's Game Boy core. See usage() for the interface.
#include "SnapshotWorker.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Prints the help text: to standard output for --help, to standard error before a usage failure
// that exits with status 1.
void usage(FILE *to)
{
    std::fputs(
        "Usage: palvoreen-snapshot [options] ROM|- PICTURE.png\n"
        "       palvoreen-snapshot [options] --serve\n"
        "Runs a Game Boy ROM headless and writes its title screen as a 160x144 PNG: the first\n"
        "frame with at least 3 colours that stays unchanged for 30 frames, else the frame at\n"
        "12 s of game time. '-' reads the ROM from standard input. Prints one result line:\n"
        "  ok FRAME FRAMES | not-rom | unwritable | limit cpu | limit memory | crashed SIGNAL\n"
        "Exit status: 0 picture written, 1 usage, 2 not a Game Boy ROM, 3 picture not written,\n"
        "4 a limit was reached, 5 the emulator crashed.\n"
        "--serve reads requests from standard input, each a line 'SIZE PICTURE.png' followed by\n"
        "SIZE bytes of ROM, and answers each with its result line; it ends at end of input.\n"
        "Options:\n"
        "  --cpu-seconds N   CPU time limit per ROM (default 10)\n"
        "  --memory-mib N    memory limit per ROM, in MiB (default 256)\n"
        "  --game-seconds N  game time after which the frame is taken anyway (default 12)\n",
        to);
}

bool parseNumber(const char *text, unsigned &value)
{
    char *end = nullptr;
    // strtoul sets errno only when it fails, so errno is cleared first; a value left over from an
    // earlier call would reject a good number.
    errno = 0;
    const unsigned long n = std::strtoul(text, &end, 10);
    // Accepts only a whole decimal from 1 to 1000000 with nothing after it. "12" gives 12, "12s"
    // stops at 's' and fails, and "0" is out of range. On failure, value is left untouched.
    if (errno || end == text || *end || n == 0 || n > 1000000)
        return false;
    value = unsigned(n);
    return true;
}

// Reads up to `limit` bytes (one more shows the input is too long); false on a read error.
bool readStream(FILE *in, size_t limit, std::vector<uint8_t> &bytes)
{
    bytes.clear();
    uint8_t buffer[65536];
    // Reads in 64 KiB chunks until more than limit bytes are held, so the result may pass limit by
    // up to one chunk. The caller treats any size above limit as too long.
    while (bytes.size() <= limit) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, in);
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short read means either end of input or a read error; ferror tells the two apart.
        if (n < sizeof buffer)
            return !std::ferror(in);
    }
    return true;
}

int exitCode(SnapshotWorker::Outcome outcome)
{
    // Maps each outcome to the exit status listed in usage(). Both limits share status 4, and
    // Crashed falls through to 5.
    switch (outcome) {
    case SnapshotWorker::Outcome::Picture:
        return 0;
    case SnapshotWorker::Outcome::NotRom:
        return 2;
    case SnapshotWorker::Outcome::Unwritable:
        return 3;
    case SnapshotWorker::Outcome::CpuLimit:
    case SnapshotWorker::Outcome::MemoryLimit:
        return 4;
    case SnapshotWorker::Outcome::Crashed:
        break;
    }
    return 5;
}

void answer(const SnapshotWorker::Result &result)
{
    std::printf("%s\n", SnapshotWorker::describe(result).c_str());
    // Flushed at once so that, under --serve, each answer is out before the next request is read.
    std::fflush(stdout);
}

int makeOne(const char *romPath, const char *pngPath, const TitleScreen::Options &options,
    const SnapshotWorker::Limits &limits)
{
    std::vector<uint8_t> rom;
    bool read = false;
    if (std::strcmp(romPath, "-") == 0) {
        read = readStream(stdin, SnapshotWorker::MaxRomSize, rom);
    } else if (FILE *file = std::fopen(romPath, "rb")) {
        read = readStream(file, SnapshotWorker::MaxRomSize, rom);
        std::fclose(file);
    }
    // An unopenable file, a read error and an oversized input are all reported as not-rom, before
    // any worker is made.
    if (!read || rom.size() > SnapshotWorker::MaxRomSize) {
        answer({SnapshotWorker::Outcome::NotRom});
        return 2;
    }
    SnapshotWorker worker(options, limits);
    const SnapshotWorker::Result result = worker.make(rom, pngPath);
    answer(result);
    return exitCode(result.outcome);
}

// Requests until the end of input. A request that cannot be understood ends the service, since
// the bytes that follow it cannot be told apart.
int serve(const TitleScreen::Options &options, const SnapshotWorker::Limits &limits)
{
    // One worker handles every request, and rom and pngPath are refilled by each readRequest.
    SnapshotWorker worker(options, limits);
    std::vector<uint8_t> rom;
    std::string pngPath;
    for (;;) {
        switch (SnapshotWorker::readRequest(stdin, rom, pngPath)) {
        case SnapshotWorker::Request::Read:
            answer(worker.make(rom, pngPath));
            break;
        case SnapshotWorker::Request::End:
            return 0;
        case SnapshotWorker::Request::Bad:
            // Answers bad-request and ends with status 1, the same status as a usage error.
            std::printf("bad-request\n");
            return 1;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    TitleScreen::Options options;
    SnapshotWorker::Limits limits;
    std::vector<const char *> operands;
    bool serving = false;
    // Options may come in any order among the operands. A value option is taken only when a valid
    // number follows it. Otherwise it falls to the '-' branch, so "--cpu-seconds 0" prints usage
    // and exits 1. A lone "-" counts as an operand.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        unsigned number = 0;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--serve") {
            serving = true;
        } else if ((arg == "--cpu-seconds" || arg == "--memory-mib" || arg == "--game-seconds") && i + 1 < argc
            && parseNumber(argv[i + 1], number)) {
            ++i;
            if (arg == "--cpu-seconds")
                limits.cpuSeconds = number;
            else if (arg == "--memory-mib")
                limits.memoryMiB = number;
            else
                options.gameSeconds = number;
        } else if (arg.size() > 1 && arg[0] == '-') {
            usage(stderr);
            return 1;
        } else {
            operands.push_back(argv[i]);
        }
    }
    // --serve takes no operands, and giving it any is a usage error. Without --serve, any count of
    // operands other than two is also a usage error.
    if (serving && operands.empty())
        return serve(options, limits);
    if (serving || operands.size() != 2) {
        usage(stderr);
        return 1;
    }
    return makeOne(operands[0], operands[1], options, limits);
}
