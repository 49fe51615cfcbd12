// The sound effects of the played game: what happened in a frame, asked of the sound thread.
#pragma once

#include <cstdint>

// Asks for the effect of every event bit (play::event) of the frame's advance. Called by the play
// layer after each advance of the rules.
void requestPlayEffects(std::uint8_t events);
