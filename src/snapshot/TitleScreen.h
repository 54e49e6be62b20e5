#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Finds a game's title screen by running it: the first frame that shows at least `minColours`
// colours and stays the same for `stableFrames` frames, else the frame at `gameSeconds` of
// game time.
namespace TitleScreen {

struct Options
{
    double gameSeconds = 12;
    unsigned stableFrames = 30;
    unsigned minColours = 3;
};

struct Picture
{
    std::vector<uint32_t> pixels; // 160x144, red in the low byte
    unsigned framesRun = 0;
    unsigned frame = 0; // the frame shown, counted from 1
    bool settled = false; // a still picture was found before the time ran out
};

// Absent when the bytes are not a Game Boy ROM.
std::optional<Picture> take(std::vector<uint8_t> rom, const Options &options = {});

// Writes the picture as an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const char *path, const std::vector<uint32_t> &pixels);

} // namespace TitleScreen
