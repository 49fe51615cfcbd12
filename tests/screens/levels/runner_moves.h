// The runner's movement model on a level, and the searches built on it.
//
// The runner stands where it is supported: on a ladder or bar cell, on the bottom row, or above a
// block, brick or ladder. Supported, it walks left and right into any cell that is not a block or
// brick, climbs from a ladder cell into the cell above when that is not a block or brick, moves
// down into the cell below when that is not a block or brick, and (where digging is allowed),
// standing on open ground (not a ladder or bar cell), digs the brick diagonally below left or
// right when the cell beside it on that side is not a block or brick, dropping into the hole.
// Without digging these are also the moves of a henchman. Unsupported, it falls one cell at a time until something
// supports it (a bar catches it). The map never changes: a dug hole is only the runner's way down, so a runner standing
// in a hole is in a brick cell.
#pragma once

#include <array>
#include <bitset>
#include <vector>

#include <string>

#include "level_file.h"

inline constexpr int kCellCount = kLevelCells;

// One level as the text writes it: rows top first, one character per cell (kCellCharacters).
struct LevelMap {
    int number = 0;
    int headerLine = 0;  // line of the file that holds "level N", counted from 1
    std::array<std::string, kLevelRows> rows;

    char at(int column, int row) const { return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
};

// Level `number` (from 1) of a packed text, as the game's reader packed it.
LevelMap levelMapOf(const LevelTextResult& packed, int number);

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

inline int cellIndex(Cell cell) {
    return cell.row * kLevelColumns + cell.column;
}
inline Cell cellAt(int index) {
    return Cell{index % kLevelColumns, index / kLevelColumns};
}

// A set of runner positions, one bit per cell in row-major order.
using CellSet = std::bitset<kCellCount>;

// True for a block or brick: the cells the runner never walks, climbs or falls into.
bool isSolid(char cell);

// True where the runner stands without falling.
bool isSupported(const LevelMap& level, Cell cell);

enum class Digging { allowed, forbidden };

// The positions the runner can be in after one move from cell.
std::vector<Cell> nextPositions(const LevelMap& level, Cell cell, Digging digging = Digging::allowed);

// Every position the runner can reach from start, start included.
CellSet reachableFrom(const LevelMap& level, Cell start, Digging digging = Digging::allowed);

// The fewest moves from `from` to `to` without digging (a henchman's way), or -1 when there is
// none.
int stepsBetween(const LevelMap& level, Cell from, Cell to);

// The cells written as c, in row-major order.
std::vector<Cell> cellsOf(const LevelMap& level, char c);

// Where one run that collects every crystal and then reaches the top row breaks down.
struct RunCheck {
    bool ok = true;
    // When not ok: the crystal after which the runner can no longer go on (or the start cell when
    // a crystal is out of reach from it), and the crystal (or a top-row cell, marked by row -1)
    // that can no longer be reached from there.
    Cell from;
    Cell lost;
};

// Tells whether one run from start can collect every crystal and then reach the top row.
RunCheck checkOneRun(const LevelMap& level, Cell start, Digging digging = Digging::allowed);

// The level's rows with every reached cell that is not a block or brick drawn as '+' (crystals
// that are reached as '*'), for failure messages.
std::string drawReached(const LevelMap& level, const CellSet& reached);
