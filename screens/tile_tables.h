// The two tables the tile renderers build for themselves the first time they need them: the
// colours of the flow wave and the sixteen spinning pages of the sparkle.
#pragma once

#include <cstdint>

#include "screens/screens_state.h"

// 128 colour addends; entries 0..63 are the wave, 64..127 stay 0.

// 16 pages of 21x21 intensities (0..127), row-major, on the diamond |row-10| + |column-10| <= 10.

// Fills FlowWaveTable entries 0..63 from SineTable.
void buildFlowWaveTable();
// Draws the sixteen sparkle pages from SineTable.
void generateSparkleTextures();
