#pragma once

#include "TitleScreen.h"

#include <cstdint>
#include <string>
#include <vector>

// One picture made in a child process of its own, under a CPU time and a memory limit, so that
// a ROM that hangs or crashes the core costs its own picture and nothing else.
namespace SnapshotJob {

struct Limits
{
    unsigned cpuSeconds = 10;
    unsigned memoryMiB = 256; // beyond what the process holds before the ROM is loaded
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
    int signal = 0; // what ended a crashed child
};

// Makes the picture of the ROM and writes it to `pngPath` (through a temporary file beside it,
// so the path holds a whole picture or nothing).
Result run(std::vector<uint8_t> rom, const std::string &pngPath, const TitleScreen::Options &options,
    const Limits &limits);

// The result as one line of text (without the line break): "ok <frame> <frames run>",
// "not-rom", "unwritable", "limit cpu", "limit memory" or "crashed <signal>".
std::string describe(const Result &result);

} // namespace SnapshotJob
