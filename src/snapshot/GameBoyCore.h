#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct mCore;

// The Game Boy core of libmgba, run headless: no video or audio device, no BIOS, no save file
// and no configuration of the user's own mGBA. Frames go into a buffer of 32-bit pixels (red in
// the low byte); sound is dropped.
class GameBoyCore
{
public:
    static constexpr unsigned Width = 160;
    static constexpr unsigned Height = 144;

    GameBoyCore();
    ~GameBoyCore();
    GameBoyCore(const GameBoyCore &) = delete;
    GameBoyCore &operator=(const GameBoyCore &) = delete;

    // False when the bytes are not a ROM the Game Boy core takes (no cartridge logo, too short).
    bool load(std::vector<uint8_t> rom);
    // Applies the codes of an mGBA cheats file (as mGBA's own front ends read it); false when the
    // file cannot be read.
    bool loadCheats(const char *path);

    void runFrame();
    // How many frames make that much game time.
    unsigned framesIn(double seconds) const;

    const uint32_t *pixels() const { return m_pixels.data(); }
    // A byte as the game's own code would read it (ROM, RAM or register).
    uint8_t read(uint16_t address) const;

private:
    mCore *m_core = nullptr;
    std::vector<uint8_t> m_rom; // the core reads the ROM from here while it runs
    std::vector<uint32_t> m_pixels;
    unsigned m_frameWidth = Width; // of the core's picture, larger with a Super Game Boy border
    unsigned m_frameHeight = Height;
    std::vector<uint32_t> m_frame;
    bool m_loaded = false;
};
