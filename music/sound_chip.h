// The software sound chip's registers and counters: what the sequencer writes every tick and what
// the tone generator renders and advances.
#pragma once

#include <cstdint>

// Arrays are per channel A, B, C.
struct SoundChip {
    std::uint32_t levelLeft = 0;  // the packed levels the last step of a tick ended on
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
};
