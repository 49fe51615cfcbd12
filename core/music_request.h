// What the frame thread hands to the sound thread: which song to start, which sound effects to
// play, and whether effects play at all. The music library itself takes the requests as plain
// values.
#pragma once

#include <cstdint>

#include "core/core_state.h"

// Asks for a song through the live game's musicRequest: 0 = no request; 2 to 11 = start that
// song from its beginning.

inline void requestSong(std::uint8_t song) {
    coreState().musicRequest.store(song, std::memory_order_relaxed);
}

// Whether the game plays sound effects: on unless turned off. Only the full build's level screen
// asks for effects, so the standard and early builds sound as before whatever it holds.
extern std::atomic<bool> soundEffectsOn;

// The effects asked for since the sound thread last looked, bit n for effect n (SoundEffect of
// music/sound_effects.h). Written by the frame thread (fetch_or), taken by the sound thread
// (exchange), both relaxed.
extern std::atomic<std::uint8_t> effectRequests;
