#pragma once

#include "TitleScreen.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

// Makes pictures in a worker process of its own, one ROM after another, under a CPU time limit
// per ROM and a memory limit, so that a ROM that hangs or crashes the core costs its own picture
// and nothing else: the worker dies with it, and the next ROM gets a new worker. (A worker for
// many ROMs, rather than a process for each, spares each ROM a fork of a process that maps some
// hundred libraries.)
class SnapshotWorker
{
public:
    struct Limits
    {
        unsigned cpuSeconds = 10; // per ROM
        unsigned memoryMiB = 256; // beyond what the process holds before any ROM is loaded
    };

    enum class Outcome
    {
        Picture, // written
        NotRom, // not a Game Boy ROM the core takes
        Unwritable, // the picture could not be written
        CpuLimit,
        MemoryLimit,
        Crashed,
    };

    struct Result
    {
        Outcome outcome = Outcome::Crashed;
        unsigned frame = 0; // with a picture: the frame shown and the frames run
        unsigned framesRun = 0;
        int signal = 0; // what ended a crashed worker
    };

    SnapshotWorker(const TitleScreen::Options &options, const Limits &limits);
    ~SnapshotWorker();
    SnapshotWorker(const SnapshotWorker &) = delete;
    SnapshotWorker &operator=(const SnapshotWorker &) = delete;

    // Makes the picture of the ROM and writes it to `pngPath` (through a temporary file beside
    // it, so the path holds a whole picture or nothing).
    Result make(const std::vector<uint8_t> &rom, const std::string &pngPath);

    // A worker is replaced after that many ROMs, so that what the core may leak never adds up to
    // the memory limit.
    static constexpr unsigned RomsPerWorker = 64;
    // Twice the largest Game Boy ROM: anything larger is not one.
    static constexpr size_t MaxRomSize = 16 * 1024 * 1024;

    // A request as the service and the worker read it: a line "<size> <picture path>" and the
    // ROM's bytes. Bad: the line is not one (the bytes after it cannot be told apart).
    enum class Request
    {
        Read,
        End,
        Bad,
    };
    static Request readRequest(FILE *in, std::vector<uint8_t> &rom, std::string &pngPath);

    // The result as one line of text (without the line break): "ok <frame> <frames run>",
    // "not-rom", "unwritable", "limit cpu", "limit memory" or "crashed <signal>".
    static std::string describe(const Result &result);
    // The line read back; false when it is none of those.
    static bool parse(const std::string &line, Result &result);

private:
    bool start();
    void stop();
    [[noreturn]] void serveInChild(int requests, int answers);

    TitleScreen::Options m_options;
    Limits m_limits;
    pid_t m_pid = -1;
    int m_requests = -1; // to the worker
    FILE *m_answers = nullptr; // from the worker
    unsigned m_made = 0; // ROMs the worker was given
};
