// The henchmen's path search: a breadth-first search over the moves a henchman can make.
#include "play/path_search.h"

#include <array>

#include "play/play_motion.h"

namespace play {

namespace {

bool solidFor(const PlayState& state, int column, int row, int ignoredHole) {
    return isSolidCell(state, column, row) || (insideGrid(column, row) && cellIndex(column, row) == ignoredHole);
}

Ground groundAt(const PlayState& state, int column, int row) {
    return state.ground[static_cast<std::size_t>(cellIndex(column, row))];
}

// Supported by the field alone (other henchmen move on, so the search does not count them).
bool supportedByField(const PlayState& state, int column, int row, int ignoredHole) {
    if (row == kRows - 1) {
        return true;
    }
    const Ground here = groundAt(state, column, row);
    if (here == Ground::ladder || here == Ground::bar) {
        return true;
    }
    return solidFor(state, column, row + 1, ignoredHole) || groundAt(state, column, row + 1) == Ground::ladder;
}

CellPosition neighbour(CellPosition cell, Step step) {
    switch (step) {
        case Step::left: return CellPosition{cell.column - 1, cell.row};
        case Step::right: return CellPosition{cell.column + 1, cell.row};
        case Step::up: return CellPosition{cell.column, cell.row - 1};
        case Step::down: return CellPosition{cell.column, cell.row + 1};
        case Step::none: break;
    }
    return cell;
}

}  // namespace

bool henchmanSupported(const PlayState& state, int column, int row, int ignoredHole, int self) {
    return supportedByField(state, column, row, ignoredHole) ||
           (self >= 0 && henchmanIn(state, column, row + 1, self));
}

int henchmanMoves(const PlayState& state, int column, int row, int ignoredHole, Step moves[4]) {
    int count = 0;
    if (!supportedByField(state, column, row, ignoredHole)) {
        // Unsupported: the cell below is inside the field and open.
        moves[count++] = Step::down;
        return count;
    }
    if (!solidFor(state, column - 1, row, ignoredHole)) {
        moves[count++] = Step::left;
    }
    if (!solidFor(state, column + 1, row, ignoredHole)) {
        moves[count++] = Step::right;
    }
    if (groundAt(state, column, row) == Ground::ladder && !solidFor(state, column, row - 1, ignoredHole)) {
        moves[count++] = Step::up;
    }
    if (!solidFor(state, column, row + 1, ignoredHole)) {
        moves[count++] = Step::down;
    }
    return count;
}

Step firstStepToward(const PlayState& state, CellPosition from, CellPosition to, int ignoredHole, int) {
    if (from == to || !insideGrid(from.column, from.row) || !insideGrid(to.column, to.row)) {
        return Step::none;
    }
    // Each cell remembers the first step of the path that reached it first. The queue holds the
    // cells by distance, and within a distance in the order of their first steps, so the first
    // path to reach a cell is the shortest one that starts left, then right, up, down.
    std::array<Step, kCells> firstStep{};
    std::array<bool, kCells> seen{};
    std::array<int, kCells> queue{};
    int head = 0;
    int tail = 0;
    seen[static_cast<std::size_t>(cellIndex(from.column, from.row))] = true;
    queue[static_cast<std::size_t>(tail++)] = cellIndex(from.column, from.row);
    while (head < tail) {
        const int index = queue[static_cast<std::size_t>(head++)];
        const CellPosition cell{index % kColumns, index / kColumns};
        Step moves[4];
        const int count = henchmanMoves(state, cell.column, cell.row, ignoredHole, moves);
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
    return Step::none;
}

}  // namespace play
