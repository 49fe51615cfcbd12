// encodeCursorImage: one frame of a CursorArt as a cursor file image (the ICO layout, type 2).
#pragma once

#include "byte_output.h"
#include "cursor_art.h"

namespace anicursor {

// The bit depth a frame is stored with: 4 bits for up to 15 legend colours, else 8 bits
// (the palette's index 0 is kept for the transparent pixel).
int cursorBitCount(const CursorArt& art);

// The whole cursor image of frame `frame`: the one-entry directory with the hotspot, then a
// bottom-up palette bitmap of twice the height: the colour (XOR) rows, then the 1-bit AND mask,
// which is 1 where the pixel is transparent.
Bytes encodeCursorImage(const CursorArt& art, std::size_t frame);

}  // namespace anicursor
