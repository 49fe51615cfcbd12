// The level screen: frame, score panel, the decoded level's grid of tiles and the runner.
#pragma once

#include <cstdint>

#include "core/level_data.h"
#include "screens/screens_state.h"
#include "screens/tile_renderers.h"

// Decodes a record into TileMap and sets decodedLevel and the start cell (logging it, except in the
// full build).
void decodeLevel(const LevelData& level);

// Writes value into the digit field of text that ends at lastPosition, leftwards up to the ':'
// before the field, with leading zeros; digits beyond the field are dropped.
void writeDigitField(char* text, int lastPosition, std::uint32_t value);

// Pieces of the level screen that the full game's level layer draws as well: the white frame, the
// panel with the given values (digits beyond a field are dropped), and one cell of the given kind
// at its top-left pixel p.
void drawLevelFrame(std::uint32_t* pixels, std::int32_t pitch);
void drawLevelPanel(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t shownScore, std::uint32_t shownLives,
                    std::uint32_t shownLevel);
void drawLevelCell(std::uint32_t* p, std::int32_t pitch, int j, int i, std::uint8_t kind);

// One frame of the level screen and its keys.
void levelLayer(std::uint32_t* pixels, std::int32_t pitch);
