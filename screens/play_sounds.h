// The sound effects of the played game: what happened in a frame, asked of the sound thread.
#pragma once

#include <cstdint>

#include "music/sound_effects.h"

// Asks for the effect of every event bit (play::event) of the frame's advance. Called by the play
// layer after each advance of the rules.
void requestPlayEffects(std::uint8_t events);

// Asks the sound thread to play an effect (when effects are on). Called by the frame thread.
void requestEffect(SoundEffect effect);
