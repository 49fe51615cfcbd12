// The built-in 5x7 dot-matrix font: one glyph of five dot rows for each code from 32 to 90.
#pragma once

#include <cstdint>

inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kLastGlyphCode = 90;
inline constexpr int kGlyphRows = 5;

// Glyph of code c at byte (c - 32) * 5; byte k is dot row k (top first), bit 7 the leftmost of
// the seven dot columns, bit 0 never drawn.
extern const std::uint8_t FontGlyphs[(kLastGlyphCode - kFirstGlyphCode + 1) * kGlyphRows];
