// The two glyph drawers of the built-in font and drawText, the string drawer with control codes.
#pragma once

#include <cstdint>

#include "screens/screens_state.h"

// GlyphFn and drawGlyphLarge (4x4-pixel dots every 5 rows, 32-pixel advance, 30-row lines) are in
// screens/screens_state.h.

// 2x3-pixel dots every 4 rows, 16-pixel advance, 25-row lines.
std::uint32_t* drawGlyphSmall(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour);

// ScreensState::glyphDrawer is the drawer drawText uses; drawGlyphLarge except during the story
// page's own drawText call.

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
