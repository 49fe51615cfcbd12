// The level file reader: a good file reads back, and each kind of fault names its line.
#include <gtest/gtest.h>

#include <string>

#include "level_text.h"

namespace {

// A well-formed file: a header comment and 25 empty levels, each with its start in the corner.
std::string goodFile() {
    std::string text = "# levels\n# second comment line\n";
    for (int number = 1; number <= kLevelCount; ++number) {
        text += "\nlevel " + std::to_string(number) + "\n";
        for (int row = 0; row < kLevelRows; ++row) {
            text += row == kLevelRows - 1 ? "S.............................\n" : "..............................\n";
        }
    }
    return text;
}

// Replaces line `line` (counted from 1) of text.
std::string withLine(std::string text, int line, const std::string& replacement) {
    std::size_t begin = 0;
    for (int i = 1; i < line; ++i) {
        begin = text.find('\n', begin) + 1;
    }
    const std::size_t end = text.find('\n', begin);
    return text.replace(begin, end - begin, replacement);
}

TEST(LevelText, ReadsAWellFormedFile) {
    const LevelFile file = parseLevelText(goodFile(), "t.txt");
    ASSERT_FALSE(file.error) << *file.error;
    ASSERT_EQ(file.levels.size(), 25u);
    EXPECT_EQ(file.levels[0].headerLine, 4);
    EXPECT_EQ(file.levels[1].headerLine, 26);
    EXPECT_EQ(file.levels[24].number, 25);
    EXPECT_EQ(file.levels[24].at(0, 19), 'S');
    EXPECT_EQ(file.levels[24].at(1, 19), '.');
}

TEST(LevelText, AcceptsTrailingBlankLines) {
    EXPECT_FALSE(parseLevelText(goodFile() + "\n\n", "t.txt").error);
}

TEST(LevelText, NamesTheLineOfEachFault) {
    // Line 4 is "level 1", lines 5 to 24 its rows, 25 blank, 26 "level 2".
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string good = goodFile();
    const Case cases[] = {
        {withLine(good, 1, "levels"), "t.txt:1: the file must begin with comment lines starting with '#'"},
        {withLine(good, 3, "x"), "t.txt:3: expected a blank line before level 1"},
        {withLine(good, 4, "level 2"), "t.txt:4: expected \"level 1\""},
        {withLine(good, 26, "level  2"), "t.txt:26: expected \"level 2\""},
        {withLine(good, 6, "............................."), "t.txt:6: level 1 row 1 has 29 cells, not 30"},
        {withLine(good, 7, "..............................\r"), "t.txt:7: level 1 row 2 has 31 cells, not 30"},
        {withLine(good, 8, "......x......................."), "t.txt:8: level 1 row 3 column 6: 'x' is no cell character"},
        {withLine(good, 25, "."), "t.txt:25: expected a blank line before level 2"},
        {good.substr(0, good.rfind("S....")), "t.txt:552: level 25 ends after 19 of 20 rows"},
        {good.substr(0, good.find("level 3") - 1), "t.txt:47: expected a blank line before level 3"},
        {good + "level 26\n", "t.txt:553: unexpected text after level 25"},
        {"", "t.txt:1: the file must begin with comment lines starting with '#'"},
    };
    for (const Case& c : cases) {
        const LevelFile file = parseLevelText(c.text, "t.txt");
        ASSERT_TRUE(file.error) << "no error for the case expecting: " << c.error;
        EXPECT_EQ(*file.error, c.error);
    }
}

TEST(LevelText, AMissingFileIsAnError) {
    const LevelFile file = readLevelFile("/nonexistent/levels.txt");
    ASSERT_TRUE(file.error);
    EXPECT_EQ(*file.error, "/nonexistent/levels.txt: cannot be read");
}

}  // namespace
