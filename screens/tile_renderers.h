// The seven renderers of a level cell (21 columns x 20 rows at p): some write the cell, others add
// to what an earlier one wrote. j is the cell's grid column, i its grid row.
#pragma once

#include <cstdint>

#include "screens/cell_rows.h"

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
