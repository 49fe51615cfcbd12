// A plain, step-by-step model of the tone generator, written straight from its rules, to check
// the game's renderer against.
#pragma once

#include <cstdint>

#include "music/sound_chip.h"

// Renders one tick of engine into block (882 frames), one generator step at a time.
void referenceRenderTick(SoundChip& engine, std::uint32_t (&block)[882]);
