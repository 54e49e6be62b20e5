#include "TitleScreen.h"

#include "GameBoyCore.h"

// The build's feature flags first: the core's structures and the PNG helpers depend on them.
#include <mgba/flags.h>

#include <mgba-util/png-io.h>
#include <mgba-util/vfs.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t PixelCount = size_t(GameBoyCore::Width) * GameBoyCore::Height;

// Whether the frame shows at least `wanted` colours (the alpha byte does not count).
bool hasColours(const uint32_t *pixels, unsigned wanted)
{
    uint32_t seen[8];
    unsigned count = 0;
    for (size_t i = 0; i < PixelCount && count < wanted; ++i) {
        const uint32_t colour = pixels[i] & 0xFFFFFF;
        if (std::find(seen, seen + count, colour) == seen + count)
            seen[count++] = colour;
    }
    return count >= std::min(wanted, 8u);
}

} // namespace

namespace TitleScreen {

std::optional<Picture> take(std::vector<uint8_t> rom, const Options &options)
{
    GameBoyCore core;
    if (!core.load(std::move(rom)))
        return std::nullopt;
    const unsigned lastFrame = std::max(core.framesIn(options.gameSeconds), 1u);

    // The last frame that differed from the one before it; its colours are counted only then.
    Picture picture;
    std::vector<uint32_t> shown;
    unsigned shownFrame = 0;
    bool shownHasColours = false;
    unsigned sameFrames = 0;
    for (unsigned frame = 1; frame <= lastFrame; ++frame) {
        core.runFrame();
        picture.framesRun = frame;
        const uint32_t *pixels = core.pixels();
        if (!shown.empty() && std::memcmp(shown.data(), pixels, PixelCount * sizeof(uint32_t)) == 0) {
            if (shownHasColours && ++sameFrames >= options.stableFrames) {
                picture.pixels = std::move(shown);
                picture.frame = shownFrame;
                picture.settled = true;
                return picture;
            }
            continue;
        }
        shown.assign(pixels, pixels + PixelCount);
        shownFrame = frame;
        shownHasColours = hasColours(pixels, options.minColours);
        sameFrames = 0;
    }
    picture.pixels.assign(core.pixels(), core.pixels() + PixelCount);
    picture.frame = lastFrame;
    return picture;
}

bool writePng(const char *path, const std::vector<uint32_t> &pixels)
{
    if (pixels.size() != PixelCount)
        return false;
    VFile *file = VFileOpen(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file)
        return false;
    bool written = false;
    if (png_structp png = PNGWriteOpen(file)) {
        png_infop info = PNGWriteHeader(png, GameBoyCore::Width, GameBoyCore::Height);
        written = info && PNGWritePixels(png, GameBoyCore::Width, GameBoyCore::Height, GameBoyCore::Width,
                              pixels.data());
        PNGWriteClose(png, info);
    }
    // No sync: the picture is a cache entry, and the program takes an empty one for none.
    return file->close(file) && written;
}

} // namespace TitleScreen
