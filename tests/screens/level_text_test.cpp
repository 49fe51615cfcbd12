// Packing the level text: the built-in records match the text, the start cells are where the
// levels put them, a faulty text is refused with its line, and comments may hold any bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/built_in_levels.h"
#include "core/level_data.h"
#include "core/level_text.h"

namespace {

std::string readLevelText() {
    std::ifstream file(LEVELS_TXT, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A valid text of 25 levels: all open but for the start cell at the top left, rows given by hand
// for level 1.
std::string validText(const std::string& firstRows = "") {
    std::string text = "# comment\n#\n";
    for (int level = 1; level <= 25; ++level) {
        text += "\nlevel " + std::to_string(level) + "\n";
        if (level == 1 && !firstRows.empty()) {
            text += firstRows;
            continue;
        }
        text += "S" + std::string(29, '.') + "\n";
        for (int row = 1; row < 20; ++row) {
            text += std::string(30, '.') + "\n";
        }
    }
    return text;
}

// Replaces the n-th line (from 1) of a text.
std::string withLine(std::string text, int n, const std::string& line) {
    std::size_t begin = 0;
    for (int i = 1; i < n; ++i) {
        begin = text.find('\n', begin) + 1;
    }
    const std::size_t end = text.find('\n', begin);
    return text.replace(begin, end - begin, line);
}

}  // namespace

TEST(LevelTextPacking, BuiltInRecordsAreTheTextOfLevelsTxt) {
    const LevelTextResult packed = packLevelText(readLevelText());
    ASSERT_EQ(packed.problem, LevelTextProblem::none)
        << "levels.txt:" << packed.line << ": " << describe(packed.problem);
    for (int level = 0; level < kLevelCount; ++level) {
        for (int b = 0; b < 240; ++b) {
            ASSERT_EQ(builtInLevels[level].bytes[b], packed.levels[level].bytes[b]) << "level " << level + 1;
        }
    }
}

TEST(LevelTextPacking, EveryLevelHasOneStartCellAtItsPlace) {
    const int starts[kLevelCount][2] = {
        {14, 13}, {11, 18}, {14, 18}, {14, 19}, {15, 17}, {4, 18}, {24, 19}, {1, 0},  {15, 18},
        {15, 19}, {12, 18}, {3, 18},  {22, 3},  {18, 10}, {22, 9}, {5, 0},   {3, 18}, {20, 19},
        {8, 18},  {23, 1},  {15, 18}, {13, 12}, {15, 19}, {17, 0}, {3, 18},
    };
    for (int level = 0; level < kLevelCount; ++level) {
        int found = 0;
        for (int i = 0; i < kLevelCells; ++i) {
            if (levelCell(builtInLevels[level], i) == cellCode::runnerStart) {
                ++found;
                EXPECT_EQ(i % 30, starts[level][0]) << "level " << level + 1;
                EXPECT_EQ(i / 30, starts[level][1]) << "level " << level + 1;
            }
        }
        EXPECT_EQ(found, 1) << "level " << level + 1;
        for (int w = 0; w < kLevelWords; ++w) {
            EXPECT_EQ(levelWord(builtInLevels[level], w) & 0x8000, 0) << "level " << level + 1;
        }
    }
}

TEST(LevelTextPacking, PacksFiveCellsPerLittleEndianWord) {
    // Cells 0..4 = S . = # - : codes 5 0 1 2 3 -> 101 000 001 010 011 = 0x5053.
    std::string rows = "S.=#-?oH" + std::string(22, '.') + "\n";
    for (int row = 1; row < 20; ++row) {
        rows += std::string(30, '.') + "\n";
    }
    const LevelTextResult packed = packLevelText(validText(rows));
    ASSERT_EQ(packed.problem, LevelTextProblem::none);
    EXPECT_EQ(packed.levels[0].bytes[0], 0x53);
    EXPECT_EQ(packed.levels[0].bytes[1], 0x50);
    // Cells 5..7 = ? o H: codes 4 6 7 -> 100 110 111 000 000 = 0x4DC0.
    EXPECT_EQ(levelWord(packed.levels[0], 1), 0x4DC0);
    // Windows line ends read the same.
    std::string crlf;
    for (const char c : validText(rows)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const LevelTextResult fromCrlf = packLevelText(crlf);
    ASSERT_EQ(fromCrlf.problem, LevelTextProblem::none);
    EXPECT_EQ(levelWord(fromCrlf.levels[0], 1), 0x4DC0);
}

TEST(LevelTextPacking, FaultsAreReportedWithTheirLine) {
    const std::string good = validText();
    ASSERT_EQ(packLevelText(good).problem, LevelTextProblem::none);
    // Line 3 is blank, 4 is "level 1", 5..24 its rows, 25 blank, 26 "level 2", 27..46 its rows.
    struct Case {
        std::string text;
        LevelTextProblem problem;
        int line;
    };
    const Case cases[] = {
        {withLine(good, 4, "level 2"), LevelTextProblem::wrongLevelNumber, 4},
        {withLine(good, 4, "Level 1"), LevelTextProblem::expectedHeader, 4},
        {withLine(good, 26, "level 3"), LevelTextProblem::wrongLevelNumber, 26},
        {withLine(good, 7, std::string(29, '.')), LevelTextProblem::wrongRowLength, 7},
        {withLine(good, 7, std::string(31, '.')), LevelTextProblem::wrongRowLength, 7},
        {withLine(good, 8, std::string(29, '.') + "x"), LevelTextProblem::unknownCell, 8},
        {withLine(good, 8, std::string(29, '.') + "S"), LevelTextProblem::secondStartCell, 8},
        {withLine(good, 5, std::string(30, '.')), LevelTextProblem::noStartCell, 4},
        {withLine(good, 24, ""), LevelTextProblem::wrongRowCount, 24},
        {withLine(good, 25, std::string(30, '.')), LevelTextProblem::wrongRowCount, 25},
        {withLine(good, 25, "garbage"), LevelTextProblem::expectedHeader, 25},
        {good.substr(0, good.size() - 31), LevelTextProblem::wrongRowCount, 552},
        {good.substr(0, good.find("level 25")), LevelTextProblem::missingLevels, 532},
        {good + "\nlevel 26\n", LevelTextProblem::textAfterLastLevel, 554},
        {"# nothing but a comment\n", LevelTextProblem::missingLevels, 2},
        {"# caf\xc3\xa9 \xff\n" + good + std::string(kLevelTextLimit - good.size() - 10, '\n'), LevelTextProblem::none,
         0},
        {good + std::string(kLevelTextLimit + 1 - good.size(), '\n'), LevelTextProblem::textTooLong, 0},
    };
    for (const Case& c : cases) {
        const LevelTextResult result = packLevelText(c.text);
        EXPECT_EQ(result.problem, c.problem)
            << describe(c.problem) << " expected at line " << c.line << ", got: " << describe(result.problem);
        EXPECT_EQ(result.line, c.line) << describe(c.problem);
    }
}
