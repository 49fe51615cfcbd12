// The sound thread's record: the stream objects, the write offset, the tone generator's state
// and the thread handle.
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

    // Tone generator state; arrays are per channel A, B, C.
    std::uint32_t levelLeft = 0;
    std::uint32_t levelRight = 0;
    std::uint32_t toneCounter[3] = {};
    std::uint32_t tonePeriod[3] = {};
    std::uint32_t toneOff[3] = {};
    std::uint32_t toneOutput[3] = {};
    std::uint32_t volume[3] = {};
    std::uint32_t noiseCounter = 0;
    std::uint32_t noisePeriod = 0;
    std::uint32_t noiseOff[3] = {};
    std::uint32_t noiseOutput = 0;
    std::uint32_t noiseShift = 0;
    std::uint32_t envCounter = 0;
    std::uint32_t envPeriod = 0;
    std::uint32_t envLevel = 0;
    std::int32_t envStep = 0;
    std::uint8_t envShape = 0;

    platform::ThreadHandle soundThread = nullptr;
};
