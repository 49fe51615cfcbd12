// The two tables every animated picture reads: a half sine wave and the inverse distance of each
// pixel of the left half of the screen from its centre.
#pragma once

#include <cstdint>

#include "screens/screens_state.h"

// Slot i: sin(pi * i / 1024) * (2^32 - 1), rounded. Readers mask the index with 1023.

// Row y (0..240), column x (0..319): 2^24 / distance of (x, y) from (320, 240), rounded. The rows
// below the centre mirror those above it (row 480 - y is row y), so only the upper half and the
// centre row are kept: invDistRow finds the row of any screen row.

// The 320 inverse distances of screen row y (0..479).
inline const std::int32_t* invDistRow(int y) {
    return screensState().InvDistTable + (y <= 240 ? y : 480 - y) * kInvDistColumns;
}

// 0 until the first frame has built both tables, then all ones.

// Fills SineTable, then InvDistTable. Called by the frame loop on its first presented frame.
void buildLookupTables();
