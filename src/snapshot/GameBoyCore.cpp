#include "GameBoyCore.h"

// The build's feature flags first: the core's structures and the PNG helpers depend on them.
#include <mgba/flags.h>

#include <mgba/core/blip_buf.h>
#include <mgba/core/cheats.h>
#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/gb/core.h>
#include <mgba-util/vfs.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>

namespace {

void dropLogMessage(mLogger *, int, mLogLevel, const char *, va_list) { }

// The core reports bad opcodes, unknown mappers and the like: a helper that runs many strange
// ROMs has no one to tell.
void silenceCoreLog()
{
    static mLogger silent = {dropLogMessage, nullptr};
    mLogSetDefaultLogger(&silent);
}

} // namespace

GameBoyCore::GameBoyCore()
    : m_pixels(size_t(Width) * Height, 0)
{
    silenceCoreLog();
    m_core = GBCoreCreate();
    if (m_core && !m_core->init(m_core))
        m_core = nullptr;
    if (!m_core)
        return;
    // A configuration of our own, never the user's mGBA files: no BIOS (so no boot logo), and
    // no Super Game Boy border around the picture.
    mCoreInitConfig(m_core, nullptr);
    mCoreConfigSetValue(&m_core->config, "useBios", "0");
    mCoreConfigSetValue(&m_core->config, "sgb.borders", "0");
    mCoreLoadForeignConfig(m_core, &m_core->config);
}

GameBoyCore::~GameBoyCore()
{
    if (!m_core)
        return;
    mCoreConfigDeinit(&m_core->config);
    m_core->deinit(m_core);
}

bool GameBoyCore::load(std::vector<uint8_t> rom)
{
    if (!m_core || m_loaded)
        return false;
    m_rom = std::move(rom);
    VFile *file = VFileFromConstMemory(m_rom.data(), m_rom.size());
    if (!file)
        return false;
    if (!m_core->isROM(file) || !m_core->loadROM(m_core, file)) {
        file->close(file);
        return false;
    }
    m_loaded = true;
    m_core->desiredVideoDimensions(m_core, &m_frameWidth, &m_frameHeight);
    m_frameWidth = std::max(m_frameWidth, Width);
    m_frameHeight = std::max(m_frameHeight, Height);
    if (m_frameWidth == Width && m_frameHeight == Height) {
        m_core->setVideoBuffer(m_core, m_pixels.data(), Width);
    } else {
        m_frame.assign(size_t(m_frameWidth) * m_frameHeight, 0);
        m_core->setVideoBuffer(m_core, m_frame.data(), m_frameWidth);
    }
    m_core->reset(m_core);
    return true;
}

bool GameBoyCore::loadCheats(const char *path)
{
    if (!m_loaded)
        return false;
    mCheatDevice *device = m_core->cheatDevice(m_core);
    VFile *file = VFileOpen(path, O_RDONLY);
    if (!device || !file)
        return false;
    const bool parsed = mCheatParseFile(device, file);
    file->close(file);
    return parsed;
}

void GameBoyCore::runFrame()
{
    if (!m_loaded)
        return;
    m_core->runFrame(m_core);
    // Nothing plays the sound: empty its buffers so they never fill up.
    for (int channel = 0; channel < 2; ++channel) {
        if (blip_t *buffer = m_core->getAudioChannel(m_core, channel))
            blip_clear(buffer);
    }
    if (!m_frame.empty()) {
        // The game's own picture lies in the middle of the larger frame.
        const unsigned left = (m_frameWidth - Width) / 2;
        const unsigned top = (m_frameHeight - Height) / 2;
        for (unsigned y = 0; y < Height; ++y) {
            const uint32_t *row = m_frame.data() + size_t(top + y) * m_frameWidth + left;
            std::copy(row, row + Width, m_pixels.data() + size_t(y) * Width);
        }
    }
}

unsigned GameBoyCore::framesIn(double seconds) const
{
    if (!m_loaded || seconds <= 0)
        return 0;
    const double perSecond = double(m_core->frequency(m_core)) / double(m_core->frameCycles(m_core));
    return unsigned(std::ceil(seconds * perSecond));
}

uint8_t GameBoyCore::read(uint16_t address) const
{
    return m_loaded ? uint8_t(m_core->busRead8(m_core, address)) : 0;
}
