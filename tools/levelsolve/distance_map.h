// Distances over a level's cells for the runner as the level was built, ignoring the henchmen:
// the search's estimate of how far a crystal, a waypoint or the top row is.
#pragma once

#include <array>
#include <vector>

#include "play/play_grid.h"

namespace levelsolve {

// Further than any way over the field: the cell cannot reach the targets.
inline constexpr int kUnreachable = 100000;

// The runner's moves between cells, each with its cost in cell steps. With digging, a brick
// diagonally below a cell he stands on can be dug and fallen into (a few steps' worth of time),
// and from inside it he moves as from an open cell.
class MoveGraph {
public:
    MoveGraph(const play::LevelLayout& layout, bool allowDig);

    // The distance of every cell to the nearest of `targets`, in steps.
    std::array<int, play::kCells> distancesTo(const std::vector<int>& targets) const;

private:
    struct Edge {
        int to = 0;
        int cost = 1;
    };
    std::array<std::vector<Edge>, play::kCells> incoming_;
};

// The fewest steps from any henchman's start to the runner's start over the moves a henchman
// plans with (the level as built), or -1 when there is no henchman or none can reach him.
int nearestHenchmanSteps(const play::LevelLayout& layout);

}  // namespace levelsolve
