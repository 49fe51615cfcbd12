// The one value the frame thread hands to the sound thread: which song to start.
#pragma once

#include <atomic>
#include <cstdint>

// 0 = no request; 2 to 11 = start that song from its beginning. Written by the frame thread,
// read and cleared by the sound thread, each with a single relaxed store or load.
extern std::atomic<std::uint8_t> musicRequest;

inline void requestSong(std::uint8_t song) {
    musicRequest.store(song, std::memory_order_relaxed);
}
