// The level search: a best-first search over the runner's decisions, played by the real rules
// frame by frame, for a key script that wins a level without losing a life.
#pragma once

#include <cstdint>
#include <vector>

#include "frame_run.h"
#include "play/play_grid.h"

namespace levelsolve {

// Decision nodes expanded by default: under a minute of one core and about 300 MB on a busy level.
inline constexpr std::uint64_t kDefaultNodeBudget = 1000000;

struct SearchOptions {
    bool allowDig = true;
    // False: no line in which a henchman falls into a hole counts (to show that a level needs a
    // trap: no win without one).
    bool allowTrap = true;
    // Cells the runner must pass through in this order before the level counts as won.
    std::vector<play::CellPosition> waypoints;
    std::uint32_t maxFrames = 12000;  // the last frame a solution may use
    std::uint64_t nodeBudget = kDefaultNodeBudget;
    // How many nodes the search keeps for one place of the runner (his cell and mode, the crystals
    // taken, the waypoint), whatever the henchmen and holes; and how much the estimate of the
    // frames still needed weighs against the frames played (higher is greedier).
    std::uint32_t nodesPerPlace = 8;
    std::int64_t estimateWeight = 2;
};

struct SearchResult {
    bool won = false;
    std::vector<KeyChange> changes;  // the keys from frame 1 on, in gamesim's frame numbers
    RunFigures figures;              // of the winning run
    std::uint64_t nodesExpanded = 0;
    bool exhausted = false;  // no decision was left to try
    // Nodes were set aside (beyond --per-place for their place, or the open list's limit): an
    // exhausted search then proves nothing.
    bool pruned = false;
    int fewestCrystalsLeft = 0;  // the best any searched run came to
};

// Searches the level as a new game begins on it (number `level`, for its rules).
SearchResult searchLevel(const play::LevelLayout& layout, int level, const SearchOptions& options);

}  // namespace levelsolve
