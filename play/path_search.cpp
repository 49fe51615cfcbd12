// The henchmen's path search: a breadth-first search over the moves a henchman can make.
#include "play/path_search.h"

#include <array>
#include <cstdlib>

namespace play {

namespace {

// How a henchman sees the field. It plans over the level's ground as it was built, so an open
// hole counts as brick and it walks on over it and falls in; the runner's own cell always counts
// as open, so a runner in a hole can be reached; the hole it has just climbed out of is brick.
// Its feet, on the other hand, feel the holes as they are.
struct View {
    bool planning = false;
    int target = -1;       // cell index
    int ignoredHole = -1;  // cell index
};

bool solidIn(const PlayState& state, const View& view, int column, int row) {
    if (!insideGrid(column, row)) {
        return true;
    }
    const int index = cellIndex(column, row);
    if (index == view.ignoredHole) {
        return true;
    }
    if (!view.planning) {
        return isSolidCell(state, column, row);
    }
    const Ground ground = groundAt(state, column, row);
    return ground == Ground::block || (ground == Ground::brick && index != view.target);
}

// Supported by the field alone (other henchmen move on, so the search does not count them).
bool supportedByField(const PlayState& state, const View& view, int column, int row) {
    if (row == kRows - 1) {
        return true;
    }
    const Ground here = groundAt(state, column, row);
    if (here == Ground::ladder || here == Ground::bar) {
        return true;
    }
    return solidIn(state, view, column, row + 1) || groundAt(state, column, row + 1) == Ground::ladder;
}

int movesIn(const PlayState& state, const View& view, int column, int row, Step moves[4]) {
    int count = 0;
    if (!supportedByField(state, view, column, row)) {
        // Unsupported: the cell below is inside the field and open.
        moves[count++] = Step::down;
        return count;
    }
    if (!solidIn(state, view, column - 1, row)) {
        moves[count++] = Step::left;
    }
    if (!solidIn(state, view, column + 1, row)) {
        moves[count++] = Step::right;
    }
    if (groundAt(state, column, row) == Ground::ladder && !solidIn(state, view, column, row - 1)) {
        moves[count++] = Step::up;
    }
    if (!solidIn(state, view, column, row + 1)) {
        moves[count++] = Step::down;
    }
    return count;
}

}  // namespace

bool henchmanIn(const PlayState& state, int column, int row, int self) {
    for (std::size_t i = 0; i < state.henchmen.size(); ++i) {
        if (static_cast<int>(i) == self) {
            continue;
        }
        const Actor& actor = state.henchmen[i].actor;
        if ((actor.column == column && actor.row == row) || destination(actor) == CellPosition{column, row}) {
            return true;
        }
    }
    return false;
}

bool henchmanSupported(const PlayState& state, int column, int row, int ignoredHole, int self) {
    View feet;
    feet.ignoredHole = ignoredHole;
    return supportedByField(state, feet, column, row) || henchmanIn(state, column, row + 1, self);
}

Step firstStepToward(const PlayState& state, CellPosition from, CellPosition to, int ignoredHole) {
    if (from == to || !insideGrid(from.column, from.row) || !insideGrid(to.column, to.row)) {
        return Step::none;
    }
    // Each cell remembers the first step of the path that reached it first. The queue holds the
    // cells by distance, and within a distance in the order of their first steps, so the first
    // path to reach a cell is the shortest one that starts left, then right, up, down.
    View plan;
    plan.planning = true;
    plan.target = cellIndex(to.column, to.row);
    plan.ignoredHole = ignoredHole;
    std::array<Step, kCells> firstStep{};
    std::array<bool, kCells> seen{};
    std::array<int, kCells> queue{};
    int head = 0;
    int tail = 0;
    seen[static_cast<std::size_t>(cellIndex(from.column, from.row))] = true;
    queue[static_cast<std::size_t>(tail++)] = cellIndex(from.column, from.row);
    // When the runner cannot be reached, the henchman heads for the reachable cell nearest to
    // him (by rows and columns; the first found of equal ones), so it does not stand idle.
    const auto distance = [to](CellPosition cell) {
        return std::abs(cell.column - to.column) + std::abs(cell.row - to.row);
    };
    int nearest = cellIndex(from.column, from.row);
    int nearestDistance = distance(from);
    while (head < tail) {
        const int index = queue[static_cast<std::size_t>(head++)];
        const CellPosition cell{index % kColumns, index / kColumns};
        if (distance(cell) < nearestDistance) {
            nearest = index;
            nearestDistance = distance(cell);
        }
        Step moves[4];
        const int count = movesIn(state, plan, cell.column, cell.row, moves);
        for (int i = 0; i < count; ++i) {
            const CellPosition next = neighbour(cell, moves[i]);
            const int nextIndex = cellIndex(next.column, next.row);
            if (seen[static_cast<std::size_t>(nextIndex)]) {
                continue;
            }
            seen[static_cast<std::size_t>(nextIndex)] = true;
            firstStep[static_cast<std::size_t>(nextIndex)] =
                index == cellIndex(from.column, from.row) ? moves[i] : firstStep[static_cast<std::size_t>(index)];
            if (next == to) {
                return firstStep[static_cast<std::size_t>(nextIndex)];
            }
            queue[static_cast<std::size_t>(tail++)] = nextIndex;
        }
    }
    return nearest == cellIndex(from.column, from.row) ? Step::none : firstStep[static_cast<std::size_t>(nearest)];
}

}  // namespace play
