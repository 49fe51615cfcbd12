// The henchmen's path search: the first step of a shortest path from a cell to the runner's cell
// over the moves a henchman can make.
#pragma once

#include "play/play_state.h"

namespace play {

// The moves a henchman can make from a cell, in the order left, right, up, down: unsupported, it
// can only fall; supported, it walks into cells that are not solid, climbs up from a ladder into a
// cell that is not solid, and moves down into a cell below that is not solid. ignoredHole is a
// cell index treated as solid (the hole it just climbed out of), or -1.
int henchmanMoves(const PlayState& state, int column, int row, int ignoredHole, Step moves[4]);

// True when a henchman in the cell stands without falling: the bottom row, a ladder or bar cell,
// or above a block, brick, ladder or another henchman.
bool henchmanSupported(const PlayState& state, int column, int row, int ignoredHole, int self);

// The first step of a shortest path from `from` to `to` (ties in the order left, right, up,
// down), Step::none when `to` cannot be reached or equals `from`.
Step firstStepToward(const PlayState& state, CellPosition from, CellPosition to, int ignoredHole, int self);

}  // namespace play
