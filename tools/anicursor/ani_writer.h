// encodeAnimatedCursor: a CursorArt as an animated cursor file (RIFF form "ACON").
#pragma once

#include "byte_output.h"
#include "cursor_art.h"

namespace anicursor {

// The file: an INFO list with the name and artist (when given), the 36-byte "anih" header
// (frames shown once each in order, every frame for rateJiffies, frames stored as cursor
// images), and the "fram" list with one "icon" chunk per frame.
Bytes encodeAnimatedCursor(const CursorArt& art);

}  // namespace anicursor
