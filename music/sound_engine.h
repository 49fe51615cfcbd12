// The sound thread's record: the stream objects, the write offset and the thread handle. The music
// it plays is the game's music player (app/sound_stream.h).
#pragma once

#include <cstdint>

#include "platform/window_types.h"

// The record only points at the stream objects; the sound stream uses them through the sound port.
namespace platform {
class SoundDevice;
class SoundBuffer;
}  // namespace platform

struct SoundEngine {
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* buffer = nullptr;
    std::uint32_t writeOffset = 0;  // next block's byte offset: a multiple of 3528

    platform::ThreadHandle soundThread = nullptr;
};
