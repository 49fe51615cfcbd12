// The layout the full game plays for a level record: the record's cells, with level 1's closed
// pockets opened.
#pragma once

#include "core/level_data.h"
#include "play/play_grid.h"

#include <array>

// The level `number` (1..25) as the full game plays it. Level 1 as the game ships it has three
// crystals that a runner who gets to them can never leave, since he digs only the brick diagonally
// below, beside a free cell: at (0,3) in a pocket open above, at (14,3) under the bricks of row 2,
// and at (26,12) walled in by bricks; and the crystal at (14,7) lies in a room whose ladders end
// above bars, so it cannot be entered. Where level 1 holds exactly those built-in cells, four of
// its bricks are played as open cells (kLevelOneOpenings): one beside the first pocket, two below
// the second, which lets a runner who digs down to (14,3) fall on into the room, and one below the
// third; the standard and early builds show the cells as they are.
play::LevelLayout playedLayout(const LevelData& level, int number);

// The bricks of the built-in level 1 that playedLayout opens.
inline constexpr std::array<play::CellPosition, 4> kLevelOneOpenings{{{1, 3}, {14, 4}, {14, 5}, {26, 13}}};
