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

// Calls every live layer of the live game's LayerList, in slot order, on a locked frame buffer,
// then draws the row passes they queued.
void walkLayerList(std::uint32_t* pixels, std::int32_t pitch);

// The frame's height, and the rows of one band of queued row passes: 40 KB of a 640-pixel frame,
// so that a band one pass has drawn is still in the second-level cache when the next pass reads it.
inline constexpr int kFrameRows = 480;
inline constexpr int kBandRows = 16;

// Draws rows 0 to 479 with draw. Within walkLayerList it queues draw instead: after the last layer
// the walk runs every queued pass over one band of rows, then every pass over the next band, and
// so on, so each pixel still sees the passes in the order they were queued while the frame leaves
// the caches once instead of once per pass. A pass must touch only the rows it is given, and
// must find everything it draws from where it was when it was queued.
void drawRows(std::uint32_t* pixels, std::int32_t pitch, RowsFn draw);

// Draws the queued passes now. A layer that draws straight into the frame and may follow one that
// queues calls it first.
void drawQueuedRows(std::uint32_t* pixels, std::int32_t pitch);

// The pixel at column x, row y of a frame buffer stepped by its pitch in bytes.
inline std::uint32_t* pixelAt(std::uint32_t* pixels, std::int32_t pitch, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                            static_cast<std::intptr_t>(pitch) * y) +
           x;
}
