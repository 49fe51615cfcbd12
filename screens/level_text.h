// Reads the level text (a "level N" header and 20 lines of 30 cell characters per level, comment
// lines starting with '#' before the first level) and packs it into LevelData records. It runs at
// compile time for the built-in levels and at run time in the tests.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "screens/level_data.h"

enum class LevelTextProblem {
    none,
    expectedHeader,       // a line where "level N" should stand
    wrongLevelNumber,     // a header whose number is not the next level's
    wrongRowLength,       // a row that is not 30 cells long
    unknownCell,          // a character that is no cell: . = # - ? S o H
    wrongRowCount,        // fewer or more than 20 rows
    noStartCell,          // a level without S
    secondStartCell,      // a level with a second S
    missingLevels,        // the text ends before level 25
    textAfterLastLevel,   // anything but blank lines after level 25
};

struct LevelTextResult {
    LevelTextProblem problem = LevelTextProblem::none;
    // Line of the problem, counted from 1 (one past the last line when the text ends too early);
    // 0 when there is none.
    int line = 0;
    std::array<LevelData, kLevelCount> levels = {};
};

// What a problem means, for the messages of tools and tests.
constexpr const char* describe(LevelTextProblem problem) {
    switch (problem) {
        case LevelTextProblem::none: return "no problem";
        case LevelTextProblem::expectedHeader: return "expected a \"level N\" line";
        case LevelTextProblem::wrongLevelNumber: return "levels must be numbered 1 to 25 in order";
        case LevelTextProblem::wrongRowLength: return "a row must hold exactly 30 cells";
        case LevelTextProblem::unknownCell: return "a cell must be one of . = # - ? S o H";
        case LevelTextProblem::wrongRowCount: return "a level must have exactly 20 rows";
        case LevelTextProblem::noStartCell: return "the level has no start cell S";
        case LevelTextProblem::secondStartCell: return "the level has a second start cell S";
        case LevelTextProblem::missingLevels: return "the text must hold 25 levels";
        case LevelTextProblem::textAfterLastLevel: return "nothing may follow level 25";
    }
    return "unknown problem";
}

namespace levelTextDetail {

// The cell code of a character, or -1.
constexpr int cellCodeOf(char c) {
    switch (c) {
        case '.': return cellCode::open;
        case '=': return cellCode::block;
        case '#': return cellCode::brick;
        case '-': return cellCode::bar;
        case '?': return cellCode::henchmanStart;
        case 'S': return cellCode::runnerStart;
        case 'o': return cellCode::sparkle;
        case 'H': return cellCode::ladder;
        default: return -1;
    }
}

// Splits the text into lines; a "\r\n" ending counts as "\n".
struct LineReader {
    std::string_view text;
    std::size_t position = 0;
    int number = 0;

    constexpr bool atEnd() const { return position >= text.size(); }
    constexpr std::string_view next() {
        const std::size_t end = text.find('\n', position);
        std::string_view line = text.substr(position, end == std::string_view::npos ? std::string_view::npos
                                                                                       : end - position);
        position = end == std::string_view::npos ? text.size() : end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }
};

constexpr bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// "level N" with nothing else; N, or -1.
constexpr int headerNumber(std::string_view line) {
    constexpr std::string_view prefix = "level ";
    if (line.substr(0, prefix.size()) != prefix || line.size() == prefix.size() || line.size() > prefix.size() + 3) {
        return -1;
    }
    int n = 0;
    for (const char c : line.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return -1;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

constexpr LevelTextResult fail(LevelTextProblem problem, int line) {
    LevelTextResult result;
    result.problem = problem;
    result.line = line;
    return result;
}

}  // namespace levelTextDetail

constexpr LevelTextResult packLevelText(std::string_view text) {
    using namespace levelTextDetail;
    LevelTextResult result;
    LineReader reader{text};
    std::string_view line;

    // Comments and blank lines, then the first header.
    do {
        if (reader.atEnd()) {
            return fail(LevelTextProblem::missingLevels, reader.number + 1);
        }
        line = reader.next();
    } while (isBlank(line) || line.front() == '#');

    for (int level = 0; level < kLevelCount; ++level) {
        if (level > 0) {
            while (isBlank(line)) {
                if (reader.atEnd()) {
                    return fail(LevelTextProblem::missingLevels, reader.number + 1);
                }
                line = reader.next();
            }
        }
        const int number = headerNumber(line);
        if (number < 0) {
            return fail(LevelTextProblem::expectedHeader, reader.number);
        }
        if (number != level + 1) {
            return fail(LevelTextProblem::wrongLevelNumber, reader.number);
        }
        const int headerLine = reader.number;
        int starts = 0;
        std::uint16_t word = 0;
        for (int row = 0; row < kLevelRows; ++row) {
            if (reader.atEnd()) {
                return fail(LevelTextProblem::wrongRowCount, reader.number + 1);
            }
            line = reader.next();
            if (isBlank(line)) {
                return fail(LevelTextProblem::wrongRowCount, reader.number);
            }
            if (line.size() != kLevelColumns) {
                return fail(LevelTextProblem::wrongRowLength, reader.number);
            }
            for (int column = 0; column < kLevelColumns; ++column) {
                const int code = cellCodeOf(line[column]);
                if (code < 0) {
                    return fail(LevelTextProblem::unknownCell, reader.number);
                }
                if (code == cellCode::runnerStart && ++starts > 1) {
                    return fail(LevelTextProblem::secondStartCell, reader.number);
                }
                const int cell = row * kLevelColumns + column;
                word = static_cast<std::uint16_t>(word | code << (12 - 3 * (cell % 5)));
                if (cell % 5 == 4) {
                    result.levels[level].bytes[2 * (cell / 5)] = static_cast<std::uint8_t>(word & 0xFF);
                    result.levels[level].bytes[2 * (cell / 5) + 1] = static_cast<std::uint8_t>(word >> 8);
                    word = 0;
                }
            }
        }
        if (starts == 0) {
            return fail(LevelTextProblem::noStartCell, headerLine);
        }
        line = {};
        if (level + 1 < kLevelCount) {
            if (reader.atEnd()) {
                return fail(LevelTextProblem::missingLevels, reader.number + 1);
            }
            line = reader.next();
            if (!isBlank(line) && headerNumber(line) < 0) {
                // A 21st row, or anything else where a blank line or the next header belongs.
                return fail(line.size() == kLevelColumns ? LevelTextProblem::wrongRowCount
                                                         : LevelTextProblem::expectedHeader,
                            reader.number);
            }
        }
    }
    while (!reader.atEnd()) {
        if (!isBlank(reader.next())) {
            return fail(LevelTextProblem::textAfterLastLevel, reader.number);
        }
    }
    return result;
}
