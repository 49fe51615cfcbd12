// The two tables the tile renderers build for themselves the first time they need them: the
// colours of the flow wave and the sixteen spinning pages of the sparkle.
#pragma once

#include <cstdint>

// 128 colour addends; entries 0..63 are the wave, 64..127 stay 0.
extern std::uint32_t FlowWaveTable[128];

// 16 pages of 21x21 intensities (0..127), row-major, on the diamond |row-10| + |column-10| <= 10.
inline constexpr int kSparkleSize = 21;
inline constexpr int kSparklePages = 16;
extern std::uint8_t SparkleTextures[kSparklePages][kSparkleSize * kSparkleSize];

// Fills FlowWaveTable entries 0..63 from SineTable.
void buildFlowWaveTable();
// Draws the sixteen sparkle pages from SineTable.
void generateSparkleTextures();
