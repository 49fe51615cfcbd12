// The playing field of one level: 30x20 cells of ground, crystals and start cells, read from a
// level record or from a text map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_data.h"

namespace play {

inline constexpr int kColumns = 30;
inline constexpr int kRows = 20;
inline constexpr int kCells = kColumns * kRows;

// What a cell is made of. Crystals and start cells lie on empty ground.
enum class Ground : std::uint8_t { empty, block, brick, bar, ladder };

struct CellPosition {
    int column = 0;
    int row = 0;
    bool operator==(const CellPosition&) const = default;
};

inline constexpr int cellIndex(int column, int row) {
    return row * kColumns + column;
}
inline constexpr bool insideGrid(int column, int row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

// A level as it begins: its ground, crystals, the henchmen's starts (row-major order) and the
// runner's start (the first code-5 cell; column -1 when there is none).
struct LevelLayout {
    std::array<Ground, kCells> ground{};
    std::array<bool, kCells> crystal{};
    std::vector<CellPosition> henchmanStarts;
    CellPosition runnerStart{-1, -1};
};

// Decodes the stored cell codes of a level record.
LevelLayout layoutFromLevel(const LevelData& level);

// Decodes stored cell codes, one per cell in row-major order (0..7, as in a level record).
LevelLayout layoutFromCodes(const std::array<std::uint8_t, kCells>& codes);

// A text map: 20 lines of 30 cell characters (. = # - ? S o H), top row first; lines end in "\n"
// (or "\r\n"). Either a layout or the line (counted from 1) and what is wrong with it.
struct LayoutParse {
    bool ok = false;
    LevelLayout layout;
    int line = 0;
    std::string reason;
};
LayoutParse layoutFromText(std::string_view text);

}  // namespace play
