// The seven renderers of a level cell (21 columns x 20 rows at p): some write the cell, others add
// to what an earlier one wrote. j is the cell's grid column, i its grid row.
#pragma once

#include <cstdint>

#include "screens/cell_rows.h"

// Tile kinds: the cell codes as decoded, with flowBit on cells the flow from a bar runs through.
inline constexpr std::uint8_t flowBit = 8;
namespace tileKind {
inline constexpr std::uint8_t open = 0;
inline constexpr std::uint8_t block = 1;
inline constexpr std::uint8_t brick = 2;
inline constexpr std::uint8_t sparkle = 6;
inline constexpr std::uint8_t ladder = 7;
inline constexpr std::uint8_t flow = open | flowBit;
inline constexpr std::uint8_t bar = 3 | flowBit;
inline constexpr std::uint8_t sparkleInFlow = sparkle | flowBit;
}  // namespace tileKind

// Dark purple plasma, continuous across the whole grid. Writes every pixel.
void drawTileBase(std::uint32_t* p, std::int32_t pitch, int j, int i);
// Pink-red plasma block with a darkened rim. Writes every pixel.
void drawBlockTile(std::uint32_t* p, std::int32_t pitch, int j, int i);
// Red bricks with black joints. Writes every pixel.
void drawBrickTile(std::uint32_t* p, std::int32_t pitch);
// Grey rails and two rungs. Writes those pixels only.
void drawLadder(std::uint32_t* p, std::int32_t pitch);
// Chevron waves flowing down from a bar. Adds to every pixel; builds FlowWaveTable on first use.
void drawFlowOverlay(std::uint32_t* p, std::int32_t pitch, int i);
// A yellow bar along the top three rows. Writes rows 0-2.
void drawBarTop(std::uint32_t* p, std::int32_t pitch);
// A spinning diamond. Adds to every pixel; generates SparkleTextures on first use.
void drawSparkle(std::uint32_t* p, std::int32_t pitch, int j, int i);

// Whether the grid of these kinds finds built every table its cells read (the flow wave, the
// sparkle pages), so that no renderer would build one while it draws: until then a cell's pixels
// depend on the cells drawn before it in the frame.
bool tileTablesReadyFor(const std::uint8_t* kinds);
// The whole level grid, kinds[30 * i + j] at the cell whose top-left pixel is p + (21 j, 20 i),
// scan line by scan line, each cell the same pixels as its renderers draw one after the other (a
// kind with none is left as it was). Only where tileTablesReadyFor(kinds).
void drawTileGrid(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds);
// The same by the plain loops and by the same loops in SSE2 and AVX2; drawTileGrid takes the
// fastest the processor has. The vector ones exist on x86 only and may be called only where
// processorFeatures() reports their instruction set.
using TileGridDrawer = void (*)(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds);
void drawTileGridPlain(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds);
void drawTileGridSse2(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds);
void drawTileGridAvx2(std::uint32_t* p, std::int32_t pitch, const std::uint8_t* kinds);
