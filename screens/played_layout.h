// The layout the full game plays for a level record: the record's cells, with level 1's closed
// pocket opened.
#pragma once

#include "play/play_grid.h"
#include "screens/level_data.h"

// The level `number` (1..25) as the full game plays it. Level 1 as the game ships it has a crystal
// at (0,3) in a pocket (open above, bricks beside and below, no ladder) that a runner who drops in
// can never leave, since he digs only the brick diagonally below, beside a free cell. Where level
// 1 holds exactly those built-in cells, the brick at (1,3) beside the pocket is played as an open
// cell; the standard and early builds show the cells as they are.
play::LevelLayout playedLayout(const LevelData& level, int number);

// The cell that playedLayout opens on the built-in level 1.
inline constexpr play::CellPosition kLevelOnePocketDoor{1, 3};
