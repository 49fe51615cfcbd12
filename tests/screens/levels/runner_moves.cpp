// The runner's movement model on a level, and the searches built on it.
#include "runner_moves.h"

#include <algorithm>
#include <deque>
#include <string>

namespace {

bool inside(Cell cell) {
    return cell.column >= 0 && cell.column < kLevelColumns && cell.row >= 0 && cell.row < kLevelRows;
}

// A cell off the map counts as solid: the runner never leaves the map.
bool solidAt(const LevelMap& level, Cell cell) {
    return !inside(cell) || isSolid(level.at(cell.column, cell.row));
}

}  // namespace

LevelMap levelMapOf(const LevelTextResult& packed, int number) {
    LevelMap level;
    level.number = number;
    level.headerLine = packed.headerLines[static_cast<std::size_t>(number - 1)];
    const std::string cells = levelCellCharacters(packed.levels[static_cast<std::size_t>(number - 1)]);
    for (int row = 0; row < kLevelRows; ++row) {
        level.rows[static_cast<std::size_t>(row)] =
            cells.substr(static_cast<std::size_t>(row * kLevelColumns), kLevelColumns);
    }
    return level;
}

bool isSolid(char cell) {
    return cell == '=' || cell == '#';
}

bool isSupported(const LevelMap& level, Cell cell) {
    const char here = level.at(cell.column, cell.row);
    if (here == 'H' || here == '-' || cell.row == kLevelRows - 1) {
        return true;
    }
    const char below = level.at(cell.column, cell.row + 1);
    return isSolid(below) || below == 'H';
}

std::vector<Cell> nextPositions(const LevelMap& level, Cell cell, Digging digging) {
    std::vector<Cell> next;
    const Cell below{cell.column, cell.row + 1};
    if (!isSupported(level, cell)) {
        // Unsupported means the cell below is inside the map and neither solid nor a ladder.
        next.push_back(below);
        return next;
    }
    const char here = level.at(cell.column, cell.row);
    const bool onGround = here != 'H' && here != '-';
    for (const int side : {-1, 1}) {
        const Cell beside{cell.column + side, cell.row};
        if (solidAt(level, beside)) {
            continue;
        }
        next.push_back(beside);
        const Cell dug{cell.column + side, cell.row + 1};
        if (digging == Digging::allowed && onGround && inside(dug) && level.at(dug.column, dug.row) == '#') {
            next.push_back(dug);
        }
    }
    const Cell above{cell.column, cell.row - 1};
    if (level.at(cell.column, cell.row) == 'H' && !solidAt(level, above)) {
        next.push_back(above);
    }
    if (!solidAt(level, below)) {
        next.push_back(below);
    }
    return next;
}

CellSet reachableFrom(const LevelMap& level, Cell start, Digging digging) {
    CellSet reached;
    std::deque<Cell> queue{start};
    reached.set(static_cast<std::size_t>(cellIndex(start)));
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop_front();
        for (const Cell next : nextPositions(level, cell, digging)) {
            const auto bit = static_cast<std::size_t>(cellIndex(next));
            if (!reached.test(bit)) {
                reached.set(bit);
                queue.push_back(next);
            }
        }
    }
    return reached;
}

int stepsBetween(const LevelMap& level, Cell from, Cell to) {
    std::vector<int> steps(kCellCount, -1);
    std::deque<Cell> queue{from};
    steps[static_cast<std::size_t>(cellIndex(from))] = 0;
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop_front();
        const int here = steps[static_cast<std::size_t>(cellIndex(cell))];
        if (cell == to) {
            return here;
        }
        for (const Cell next : nextPositions(level, cell, Digging::forbidden)) {
            int& seen = steps[static_cast<std::size_t>(cellIndex(next))];
            if (seen < 0) {
                seen = here + 1;
                queue.push_back(next);
            }
        }
    }
    return -1;
}

std::vector<Cell> cellsOf(const LevelMap& level, char c) {
    std::vector<Cell> cells;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            if (level.at(column, row) == c) {
                cells.push_back(Cell{column, row});
            }
        }
    }
    return cells;
}

RunCheck checkOneRun(const LevelMap& level, Cell start, Digging digging) {
    // If crystal a can reach crystal b, everything b reaches a reaches too, so ordering the
    // crystals by the size of what they reach, largest first, gives a valid collecting order
    // whenever one exists; then each must reach the next.
    struct Stop {
        Cell cell;
        CellSet reach;
    };
    std::vector<Stop> stops;
    for (const Cell crystal : cellsOf(level, 'o')) {
        stops.push_back(Stop{crystal, reachableFrom(level, crystal, digging)});
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.reach.count() > b.reach.count(); });
    Stop current{start, reachableFrom(level, start, digging)};
    for (const Stop& stop : stops) {
        if (!current.reach.test(static_cast<std::size_t>(cellIndex(stop.cell)))) {
            return RunCheck{false, current.cell, stop.cell};
        }
        current = stop;
    }
    for (int column = 0; column < kLevelColumns; ++column) {
        if (current.reach.test(static_cast<std::size_t>(column))) {
            return RunCheck{};
        }
    }
    return RunCheck{false, current.cell, Cell{0, -1}};
}

std::string drawReached(const LevelMap& level, const CellSet& reached) {
    std::string picture;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            char c = level.at(column, row);
            if (reached.test(static_cast<std::size_t>(cellIndex(Cell{column, row})))) {
                switch (c) {
                case 'o':
                    c = '*';
                    break;
                case 'H':
                    c = 'h';
                    break;
                case '-':
                    c = '~';
                    break;
                case '#':
                    c = 'x';
                    break;
                default:
                    c = '+';
                    break;
                }
            }
            picture += c;
        }
        picture += '\n';
    }
    return picture;
}
