// The software sound chip: three square-wave channels, noise, envelope and the box-filter mixer
// that renders one tick (882 stereo frames) at a time.
#pragma once

#include <cstdint>

#include "music/sound_engine.h"

inline constexpr int kStepsPerTick = 4433;
inline constexpr int kFramesPerTick = 882;
inline constexpr std::uint32_t kSubStepsPerTick = 56448;  // 64 per frame
inline constexpr std::uint32_t kPositionPerStep = 208635; // sub-steps per step, times 16384

// One tick of output: left sample in the low 16 bits, right in the high 16 bits of each frame.
extern std::uint32_t MixBlock[kFramesPerTick];

// Starts envelope shape 1 to 15 from its first level; called by the sequencer's tick step.
void restartEnvelope(SoundEngine& engine, std::uint8_t shape);

// Renders one tick from the engine's generator state into MixBlock, advancing that state by
// 4433 steps. Called by the sound thread after every tick step. Needs buildLevelTable().
// mutedChannels (bit 0 for A, 1 for B, 2 for C) leaves channels out of the mix without changing
// how the generator's state advances; the game mutes none.
void renderTick(SoundEngine& engine, std::uint32_t mutedChannels = 0);

// Empties MixBlock and the generator's scratch levels, as at process start.
void resetToneGenerator();

// Adds the engine's levelLeft and levelRight over sub-steps [a, b) (each cut to the block) into
// MixBlock, each frame's share rounded down on its own.
void accumulateLevels(const SoundEngine& engine, std::uint32_t a, std::uint32_t b);
