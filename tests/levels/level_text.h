// Reads the level text file: a comment header, then per level "level N" and 20 rows of 30 cells.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kLevelColumns = 30;
inline constexpr int kLevelRows = 20;
inline constexpr int kLevelCount = 25;

// One level as written: rows top first, one character per cell.
struct LevelText {
    int number = 0;
    int headerLine = 0;  // line of the file that holds "level N", counted from 1
    std::array<std::string, kLevelRows> rows;

    char at(int column, int row) const { return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
};

// The levels of a whole file, or the first fault found: "FILE:LINE: what is wrong".
struct LevelFile {
    std::vector<LevelText> levels;
    std::optional<std::string> error;
};

// The characters a cell may be written as.
inline constexpr std::string_view kCellCharacters = ".=#-?SoH";

// Parses the text of a level file; fileName only labels the error message.
LevelFile parseLevelText(std::string_view text, const std::string& fileName);

// Reads and parses a level file; a file that cannot be read is an error too.
LevelFile readLevelFile(const std::string& path);
