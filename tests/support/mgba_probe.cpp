// mgba_probe: runs a Game Boy ROM in libmgba's core (the one mGBA itself runs), optionally with
// an mGBA cheats file, and prints bytes as the game reads them afterwards. Tests use it to see
// what a code does to a game.
//   mgba_probe [--cheats FILE] [--frames N] ROM ADDRESS...
// Prints "ADDRESS=VALUE" per address (four and two upper-case hex digits). Exit status: 0 done,
// 1 usage, 2 the ROM or the cheats file could not be loaded.
#include "GameBoyCore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int usage()
{
    std::fputs("Usage: mgba_probe [--cheats FILE] [--frames N] ROM ADDRESS...\n", stderr);
    return 1;
}

bool readFile(const char *path, std::vector<uint8_t> &bytes)
{
    FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

} // namespace

int main(int argc, char **argv)
{
    const char *cheats = nullptr;
    unsigned long frames = 10;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
        if (std::strcmp(argv[i], "--cheats") == 0)
            cheats = argv[i + 1];
        else if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::strtoul(argv[i + 1], nullptr, 10);
        else
            return usage();
    }
    if (i >= argc)
        return usage();
    std::vector<unsigned long> addresses;
    for (int a = i + 1; a < argc; ++a) {
        char *end = nullptr;
        addresses.push_back(std::strtoul(argv[a], &end, 16));
        if (*end || addresses.back() > 0xFFFF)
            return usage();
    }

    std::vector<uint8_t> rom;
    GameBoyCore core;
    if (!readFile(argv[i], rom) || !core.load(std::move(rom))) {
        std::fprintf(stderr, "mgba_probe: %s is not a Game Boy ROM the core takes\n", argv[i]);
        return 2;
    }
    if (cheats && !core.loadCheats(cheats)) {
        std::fprintf(stderr, "mgba_probe: cannot read the cheats file %s\n", cheats);
        return 2;
    }
    for (unsigned long f = 0; f < frames; ++f)
        core.runFrame();
    for (const unsigned long address : addresses)
        std::printf("%04lX=%02X\n", address, unsigned(core.read(uint16_t(address))));
    return 0;
}
