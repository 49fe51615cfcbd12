// The drawing list of the frame loop and the time base every layer animates from.
#pragma once

#include <cstdint>

#include "core/core_state.h"

// The skip mark: a value with the top bit set.
inline LayerFn skipLayer() {
    return reinterpret_cast<LayerFn>(~std::uintptr_t{0});
}
inline bool isSkipMark(LayerFn slot) {
    return (reinterpret_cast<std::uintptr_t>(slot) >> (sizeof(std::uintptr_t) * 8 - 1)) != 0;
}

// Calls every live layer of the live game's LayerList, in slot order, on a locked frame buffer.
void walkLayerList(std::uint32_t* pixels, std::int32_t pitch);

// The pixel at column x, row y of a frame buffer stepped by its pitch in bytes.
inline std::uint32_t* pixelAt(std::uint32_t* pixels, std::int32_t pitch, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                            static_cast<std::intptr_t>(pitch) * y) +
           x;
}
