// The one value the frame thread hands to the sound thread: which song to start.
#pragma once

#include <cstdint>

#include "core/core_state.h"

// Asks for a song through the live game's musicRequest: 0 = no request; 2 to 11 = start that
// song from its beginning.

inline void requestSong(std::uint8_t song) {
    coreState().musicRequest.store(song, std::memory_order_relaxed);
}
