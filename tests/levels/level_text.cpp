// Reads the level text file: a comment header, then per level "level N" and 20 rows of 30 cells.
#include "level_text.h"

#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

LevelFile failure(const std::string& fileName, std::size_t lineIndex, const std::string& what) {
    LevelFile result;
    result.error = fileName + ":" + std::to_string(lineIndex + 1) + ": " + what;
    return result;
}

}  // namespace

LevelFile parseLevelText(std::string_view text, const std::string& fileName) {
    const std::vector<std::string> lines = splitLines(text);
    std::size_t line = 0;
    if (line >= lines.size() || lines[line].empty() || lines[line][0] != '#') {
        return failure(fileName, line, "the file must begin with comment lines starting with '#'");
    }
    while (line < lines.size() && !lines[line].empty() && lines[line][0] == '#') {
        ++line;
    }

    LevelFile result;
    for (int number = 1; number <= kLevelCount; ++number) {
        if (line >= lines.size() || !lines[line].empty()) {
            return failure(fileName, line, "expected a blank line before level " + std::to_string(number));
        }
        ++line;
        const std::string header = "level " + std::to_string(number);
        if (line >= lines.size() || lines[line] != header) {
            return failure(fileName, line, "expected \"" + header + "\"");
        }
        LevelText level;
        level.number = number;
        level.headerLine = static_cast<int>(line) + 1;
        ++line;
        for (int row = 0; row < kLevelRows; ++row, ++line) {
            if (line >= lines.size()) {
                return failure(fileName, line, "level " + std::to_string(number) + " ends after " +
                                                   std::to_string(row) + " of 20 rows");
            }
            const std::string& cells = lines[line];
            if (cells.size() != static_cast<std::size_t>(kLevelColumns)) {
                return failure(fileName, line, "level " + std::to_string(number) + " row " + std::to_string(row) +
                                                   " has " + std::to_string(cells.size()) + " cells, not 30");
            }
            const std::size_t bad = cells.find_first_not_of(kCellCharacters);
            if (bad != std::string::npos) {
                return failure(fileName, line, "level " + std::to_string(number) + " row " + std::to_string(row) +
                                                   " column " + std::to_string(bad) + ": '" + cells[bad] +
                                                   "' is no cell character");
            }
            level.rows[static_cast<std::size_t>(row)] = cells;
        }
        result.levels.push_back(level);
    }
    while (line < lines.size() && lines[line].empty()) {
        ++line;
    }
    if (line < lines.size()) {
        return failure(fileName, line, "unexpected text after level 25");
    }
    return result;
}

LevelFile readLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelFile result;
        result.error = path + ": cannot be read";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseLevelText(text.str(), path);
}
