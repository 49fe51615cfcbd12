// The henchmen's path search: the first step of a shortest path from a cell to the runner's cell
// over the moves a henchman can make.
#pragma once

#include "play/play_state.h"

namespace play {

// True when a henchman other than `self` is in the cell or on its way into it.
bool henchmanIn(const PlayState& state, int column, int row, int self);

// True when a henchman in the cell stands without falling (holes as they are now): the bottom
// row, a ladder or bar cell, or above a block, brick, ladder or another henchman (self is the
// henchman's own index, which does not count; -1 counts every henchman). ignoredHole is a cell
// index that counts as solid (the hole it has just climbed out of), or -1.
bool henchmanSupported(const PlayState& state, int column, int row, int ignoredHole, int self);

// The first step of a shortest path from `from` to `to` (ties in the order left, right, up,
// down). When `to` cannot be reached, the first step toward the reachable cell nearest to it (in
// rows plus columns; of equal ones the first found); Step::none when that is `from` itself.
//
// A henchman plans over the level's ground as it was built: an open hole counts as the brick it
// was, so it walks on over a hole and falls in (the cell `to`, the runner's, counts as open, so a
// runner in a hole can be reached). ignoredHole is a cell index that counts as solid (the hole it
// has just climbed out of), or -1. The moves it plans from a cell: unsupported, it can only fall;
// supported, it walks into cells that are not solid, climbs up from a ladder into a cell that is
// not solid, and moves down into a cell below that is not solid.
Step firstStepToward(const PlayState& state, CellPosition from, CellPosition to, int ignoredHole);

}  // namespace play
