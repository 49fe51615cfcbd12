// Reads the level text (a "level N" header and 20 lines of 30 cell characters per level, comment
// lines starting with '#' before the first level) and packs it into LevelData records. It runs at
// compile time for the built-in levels, and at run time for the tools and tests, which thereby
// accept and refuse exactly what the build does.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/level_data.h"

// The most bytes a level text may hold. 25 levels take about 16 KB; the bound keeps the build's
// packing and its per-line checks small. core/embed_level_text.cmake reads this line.
inline constexpr std::size_t kLevelTextLimit = 32768;

// The characters of the cells, at their stored codes: '.' is code 0, '=' code 1, ... 'H' code 7.
inline constexpr std::string_view kCellCharacters = ".=#-?SoH";
static_assert(kCellCharacters[cellCode::open] == '.' && kCellCharacters[cellCode::block] == '=' &&
              kCellCharacters[cellCode::brick] == '#' && kCellCharacters[cellCode::bar] == '-' &&
              kCellCharacters[cellCode::henchmanStart] == '?' && kCellCharacters[cellCode::runnerStart] == 'S' &&
              kCellCharacters[cellCode::sparkle] == 'o' && kCellCharacters[cellCode::ladder] == 'H');

// Each fault the reader finds, with the message that the build, the tools and the tests print
// behind "FILE:LINE: ". The build's checks expand this list, so each message is a string literal.
#define LEVEL_TEXT_PROBLEMS(PROBLEM)                                      \
    PROBLEM(expectedHeader, "expected a \"level N\" line")                \
    PROBLEM(wrongLevelNumber, "levels must be numbered 1 to 25 in order") \
    PROBLEM(wrongRowLength, "a row must hold exactly 30 cells")           \
    PROBLEM(unknownCell, "a cell must be one of . = # - ? S o H")         \
    PROBLEM(wrongRowCount, "a level must have exactly 20 rows")           \
    PROBLEM(noStartCell, "the level has no start cell S")                 \
    PROBLEM(secondStartCell, "the level has a second start cell S")       \
    PROBLEM(missingLevels, "the text must hold 25 levels")                \
    PROBLEM(textAfterLastLevel, "nothing may follow level 25")            \
    PROBLEM(textTooLong, "a level text may hold at most 32768 bytes")

#define LEVEL_TEXT_PROBLEM_NAME(name, message) name,
enum class LevelTextProblem { none, LEVEL_TEXT_PROBLEMS(LEVEL_TEXT_PROBLEM_NAME) };
#undef LEVEL_TEXT_PROBLEM_NAME

struct LevelTextResult {
    LevelTextProblem problem = LevelTextProblem::none;
    // Line of the problem, counted from 1 (one past the last line when the text ends too early);
    // 0 when there is none, and for a text that is too long as a whole.
    int line = 0;
    std::array<LevelData, kLevelCount> levels = {};
    // The line of each level's "level N" header.
    std::array<int, kLevelCount> headerLines = {};
};

namespace levelTextDetail {

// True when text holds the decimal digits of number (the size limit's message names the limit).
constexpr bool mentions(std::string_view text, std::size_t number) {
    char digits[24] = {};
    std::size_t count = 0;
    do {
        digits[23 - count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    return text.find(std::string_view(digits + 24 - count, count)) != std::string_view::npos;
}

}  // namespace levelTextDetail

// What a problem means, for the messages of tools and tests.
constexpr const char* describe(LevelTextProblem problem) {
#define LEVEL_TEXT_PROBLEM_CASE(name, message) \
    case LevelTextProblem::name:               \
        return message;
    switch (problem) {
    case LevelTextProblem::none:
        return "no problem";
        LEVEL_TEXT_PROBLEMS(LEVEL_TEXT_PROBLEM_CASE)
    }
#undef LEVEL_TEXT_PROBLEM_CASE
    return "unknown problem";
}
static_assert(levelTextDetail::mentions(describe(LevelTextProblem::textTooLong), kLevelTextLimit));

namespace levelTextDetail {

// The cell code of a character, or -1.
constexpr int cellCodeOf(char c) {
    const std::size_t code = kCellCharacters.find(c);
    return code == std::string_view::npos ? -1 : static_cast<int>(code);
}

// Splits the text into lines; a "\r\n" ending counts as "\n".
struct LineReader {
    std::string_view text;
    std::size_t position = 0;
    int number = 0;

    constexpr bool atEnd() const { return position >= text.size(); }
    constexpr std::string_view next() {
        const std::size_t end = text.find('\n', position);
        std::string_view line =
            text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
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
    if (text.size() > kLevelTextLimit) {
        return fail(LevelTextProblem::textTooLong, 0);
    }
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
        result.headerLines[level] = headerLine;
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
                return fail(
                    line.size() == kLevelColumns ? LevelTextProblem::wrongRowCount : LevelTextProblem::expectedHeader,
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
