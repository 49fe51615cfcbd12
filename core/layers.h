// The drawing list of the frame loop and the time base every layer animates from.
#pragma once

#include <cstdint>

// A drawing routine: called once per frame with the top-left pixel of the locked back buffer
// (640x480 pixels of 0x00RRGGBB) and the buffer's pitch in bytes.
using LayerFn = void (*)(std::uint32_t* pixels, std::int32_t pitch);

// Slots walked in order each frame: null ends the walk, the skip mark is passed over, anything
// else is called. The screens write slots 0 to 2; slot 3 always holds the end mark.
extern LayerFn LayerList[4];

// The skip mark: a value with the top bit set.
inline LayerFn skipLayer() {
    return reinterpret_cast<LayerFn>(~std::uintptr_t{0});
}
inline bool isSkipMark(LayerFn slot) {
    return (reinterpret_cast<std::uintptr_t>(slot) >> (sizeof(std::uintptr_t) * 8 - 1)) != 0;
}

// Calls every live layer of the LayerList, in slot order, on a locked frame buffer.
void walkLayerList(std::uint32_t* pixels, std::int32_t pitch);

// 16.16 fixed point, 65536 per 1/60 s; advanced once per presented frame, wraps modulo 2^32.
extern std::uint32_t frameClock;

// The pixel at column x, row y of a frame buffer stepped by its pitch in bytes.
inline std::uint32_t* pixelAt(std::uint32_t* pixels, std::int32_t pitch, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                            static_cast<std::intptr_t>(pitch) * y) +
           x;
}
