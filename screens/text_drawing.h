// The two glyph drawers of the built-in font and drawText, the string drawer with control codes.
#pragma once

#include <cstdint>

// Draws one character with its top-left cell corner at pen and returns the pen for whatever
// follows. The pen is a pixel address; it is moved by plain address arithmetic, so a call with
// pen 0 and pitch 1 returns a metric: the line height for a newline, the advance (in bytes) for a
// space.
using GlyphFn = std::uint32_t* (*)(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character,
                                   std::uint32_t colour);

// 4x4-pixel dots every 5 rows, 32-pixel advance, 30-row lines.
std::uint32_t* drawGlyphLarge(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour);
// 2x3-pixel dots every 4 rows, 16-pixel advance, 25-row lines.
std::uint32_t* drawGlyphSmall(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour);

// The drawer drawText uses; drawGlyphLarge except during the story page's own drawText call.
extern GlyphFn glyphDrawer;

// Control bytes of a text besides its terminating 0.
namespace textCode {
inline constexpr std::uint8_t newline = 10;      // back to the call's column, one line lower
inline constexpr std::uint8_t colour = 16;       // followed by the blue, green and red bytes
inline constexpr std::uint8_t resetColour = 19;  // back to the call's colour
}  // namespace textCode

// Draws a zero-terminated text through glyphDrawer, ORing its ink into the picture, and returns
// the pen after the last character.
std::uint32_t* drawText(std::uint32_t* pen, std::int32_t pitch, const char* text, std::uint32_t colour);

// The pen moved by a number of bytes, as address arithmetic that is defined for any pen value.
inline std::uint32_t* movePen(std::uint32_t* pen, std::intptr_t bytes) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uintptr_t>(pen) + static_cast<std::uintptr_t>(bytes));
}
