// CursorArt: an animated cursor as read from its pixel map, before it is encoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace anicursor {

// One colour of the pixel map's legend: the symbol used in the rows and its 0xRRGGBB value.
struct CursorColour {
    char symbol = 0;
    std::uint32_t rgb = 0;
};

// Palette index 0 is the transparent pixel ('.' in the rows); index i > 0 is palette[i - 1].
inline constexpr std::uint8_t transparentIndex = 0;

struct CursorArt {
    std::string name;    // optional; goes into the file's INFO list
    std::string artist;  // optional; likewise
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
    int rateJiffies = 0;  // display time of every frame in 1/60 s
    std::vector<CursorColour> palette;
    std::vector<std::vector<std::uint8_t>> frames;  // width * height indices each, top row first
};

}  // namespace anicursor
