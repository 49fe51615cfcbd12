// What the frame thread hands to the sound thread: which song to start, which sound effects to
// play, and whether effects play at all. The music library itself takes the requests as plain
// values.
#pragma once

#include <cstdint>

#include "core/core_state.h"

// Asks for a song through the live game's musicRequest: 0 = no request; 2 to 11 = start that
// song from its beginning. soundEffectsOn and effectRequests are in CoreState too.
inline void requestSong(std::uint8_t song) {
    coreState().musicRequest.store(song, std::memory_order_relaxed);
}
