// The software sound chip: three square-wave channels, noise, envelope and the box-filter mixer
// that renders one tick (882 stereo frames) at a time.
#pragma once

#include <cstdint>

#include "music/sound_chip.h"

inline constexpr int kStepsPerTick = 4433;
inline constexpr int kFramesPerTick = 882;
inline constexpr std::uint32_t kSubStepsPerTick = 56448;   // 64 per frame
inline constexpr std::uint32_t kPositionPerStep = 208635;  // sub-steps per step, times 16384

// Steps the box filter reads per frame: the at most six that touch one, rounded up to two 4-step
// loads (the extra ones weigh 0).
inline constexpr int kStepsReadPerFrame = 8;

// What one tick renders into, and the generator's scratch for it.
struct MixState {
    // One tick of output: left sample in the low 16 bits, right in the high 16 bits of each frame.
    std::uint32_t MixBlock[kFramesPerTick] = {};
    // The packed levels (left low, right high) of every step of the tick being rendered, padded for
    // the filter's reads past the last step and for the fills' writes past a run's end.
    std::uint32_t stepLevels[kStepsPerTick + kStepsReadPerFrame] = {};
};

// Starts envelope shape 1 to 15 from its first level; called by the sequencer's tick step.
void restartEnvelope(SoundChip& chip, std::uint8_t shape);

// Renders one tick from the chip's state into mix.MixBlock, advancing that state by 4433 steps.
// Called by the sound thread after every tick step.
// mutedChannels (bit 0 for A, 1 for B, 2 for C) leaves channels out of the mix without changing
// how the generator's state advances; the game mutes none.
void renderTick(SoundChip& chip, MixState& mix, std::uint32_t mutedChannels = 0);

// Adds the chip's levelLeft and levelRight over sub-steps [a, b) (each cut to the block) into
// mix.MixBlock, each frame's share rounded down on its own.
void accumulateLevels(const SoundChip& chip, MixState& mix, std::uint32_t a, std::uint32_t b);
