// The sound output stream: set-up, the sound thread's loop, block pacing and shut-down.
#include "app/sound_stream.h"

#include <algorithm>
#include <cstring>

#include "app/stop_thread.h"
#include "core/event_log.h"
#include "engine/game.h"
#include "engine/sound_block.h"
#include "platform/platform.h"

namespace {

constexpr platform::WaveFormat kStreamFormat = {1, 2, 44100, 176400, 4, 16, 0};
constexpr std::uint32_t kLeadBlocks = 3;  // blocks written ahead of the write cursor

// The start of the first slot at or after a ring offset.
std::uint32_t slotAtOrAfter(std::uint32_t offset) {
    std::uint32_t slot = (offset + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    return slot >= kStreamBytes ? 0 : slot;
}

}  // namespace

platform::Result setUpSound(SoundEngine& engine, platform::WindowHandle mainWindow) {
    logPrintf("initializing DirectSound...\r\n");
    platform::DirectSoundLibrary& library = platform::directSoundLibrary();
    if (!library.load()) {
        logRuntimeError(0, "DirectX 7 or later not installed");
        return 1;  // no call to take a code from; any non-zero value means failure
    }
    if (platform::Result result = library.create(engine.device)) {
        engine.device = nullptr;
        return logRuntimeError(result, "couldn't initialize DirectSound");
    }
    if (platform::Result result = engine.device->setCooperativeLevel(mainWindow, platform::kSoundExclusive)) {
        return logRuntimeError(result, "couldn't set proper cooperative level");
    }
    platform::SoundBufferDesc description;
    description.size = 20;
    description.flags = platform::dsbcaps::getCurrentPosition2 | platform::dsbcaps::globalFocus;
    description.bufferBytes = kStreamBytes;
    description.format = &kStreamFormat;
    if (platform::Result result = engine.device->createSoundBuffer(description, engine.buffer)) {
        engine.buffer = nullptr;
        return logRuntimeError(result, "couldn't create sound buffer");
    }
    logPrintf("Ok.\r\n");
    return 0;
}

void soundLoop(void* argument) {
    SoundEngine& engine = *static_cast<SoundEngine*>(argument);
    platform::ProcessPort& process = platform::process();
    MusicPlayer& music = game().music;
    music.effects = EffectPlayer{};
    SoundBlockState state;
    while (true) {
        if (!state.playing) {
            process.sleep(2);  // no song plays: look for a request every 2 ms
        }
        if (renderSoundBlock(state, music)) {
            writeBlock(engine, music.mix.MixBlock);
        }
    }
}

// The wait measures how far the slot at writeOffset lies ahead of the write cursor in ring
// order, so that it holds the same way on both sides of the ring's end. A slot less than
// kLeadBlocks slots ahead is written at once: it lies at or after the cursor, so the block is
// complete before it plays, and the stream runs at most kLeadBlocks + 1 slots ahead of playback
// (a new song is heard within a row and about 80 ms). The lead of several slots absorbs a cursor
// that moves in large steps and a thread that wakes late (a coarse system timer), either of which
// would otherwise let a slot play before its block is in. A slot further ahead waits, with Play
// re-issued at every 1 ms poll (a Play that fails, as on a lost buffer, is answered with Restore).
// A slot the cursor has passed (the thread was held up for longer than the lead) would only play
// after a whole turn of the ring, by which time it is rewritten, so the stream moves on to the
// first slot ahead of the cursor instead: every block rendered is heard, in order.
void writeBlock(SoundEngine& engine, const std::uint32_t (&block)[kFramesPerTick]) {
    platform::SoundBuffer& buffer = *engine.buffer;
    std::uint32_t cursor = 0;
    buffer.getCurrentPosition(nullptr, &cursor);
    while (true) {
        cursor %= kStreamBytes;
        std::uint32_t ahead = (engine.writeOffset + kStreamBytes - cursor) % kStreamBytes;
        if (ahead < kLeadBlocks * kBlockBytes) {
            break;
        }
        if (ahead >= kStreamBytes / 2) {
            engine.writeOffset = slotAtOrAfter(cursor);
            break;
        }
        // A lost buffer cannot play until it is restored, and its cursor stands still meanwhile.
        if (buffer.play(0, 0, platform::kPlayLooping) != 0) {
            buffer.restore();
        }
        platform::process().sleep(1);
        buffer.getCurrentPosition(nullptr, &cursor);
    }
    void* region = nullptr;
    std::uint32_t regionBytes = 0;
    if (buffer.lock(engine.writeOffset, kBlockBytes, &region, &regionBytes, nullptr, nullptr, 0) != 0) {
        buffer.restore();
        return;
    }
    std::uint32_t frames = std::min<std::uint32_t>(regionBytes / 4, kFramesPerTick);
    std::memcpy(region, block, frames * 4);
    buffer.unlock(region, regionBytes, nullptr, 0);
    engine.writeOffset += kBlockBytes;
    if (engine.writeOffset >= kStreamBytes) {
        engine.writeOffset = 0;
    }
}

void clearStream(SoundEngine& engine) {
    if (engine.buffer == nullptr) {
        return;
    }
    void* region = nullptr;
    std::uint32_t regionBytes = 0;
    if (engine.buffer->lock(0, 0, &region, &regionBytes, nullptr, nullptr, platform::kLockEntireBuffer) == 0) {
        std::memset(region, 0, regionBytes);
        engine.buffer->unlock(region, regionBytes, nullptr, 0);
    }
}

void stopStream(SoundEngine& engine) {
    if (engine.buffer == nullptr) {
        return;
    }
    engine.buffer->stop();
    clearStream(engine);
}

void shutDownSound(SoundEngine& engine) {
    stopThread(engine.soundThread);
    stopStream(engine);
    if (engine.buffer != nullptr) {
        engine.buffer->release();
        engine.buffer = nullptr;
    }
    if (engine.device != nullptr) {
        engine.device->release();
        engine.device = nullptr;
    }
}
