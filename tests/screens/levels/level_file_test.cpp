// Reading a level file through the game's reader: the game's file reads back as the records the
// build packed, and a file that cannot be packed is refused with one plain message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/built_in_levels.h"
#include "level_file.h"

namespace {

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(LevelFile, TheGameFileReadsBackAsTheBuiltInRecords) {
    const LevelFile file = readLevelFile(LEVEL_FILE);
    ASSERT_TRUE(file.error.empty()) << file.error;
    EXPECT_EQ(file.packed.headerLines[0], 4);
    EXPECT_EQ(file.packed.headerLines[1], 26);
    for (int level = 0; level < kLevelCount; ++level) {
        for (int byte = 0; byte < 240; ++byte) {
            ASSERT_EQ(file.packed.levels[level].bytes[byte], builtInLevels[level].bytes[byte]) << "level " << level + 1;
        }
    }
    EXPECT_EQ(levelCellCharacters(file.packed.levels[0]).substr(0, 30), "........H-----------H.........");
}

TEST(LevelFile, RefusesWhatCannotBePacked) {
    const std::string tooLong = writeFile("level_file_test_too_long.txt", std::string(kLevelTextLimit + 1, '\n'));
    const std::string empty = writeFile("level_file_test_empty.txt", "# only a comment\n");
    const std::string directory = std::filesystem::temp_directory_path().string();
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"/nonexistent/levels.txt", "/nonexistent/levels.txt: cannot be read"},
        {directory, directory + ": not a regular file"},
        {tooLong, tooLong + ": a level text may hold at most 32768 bytes"},
        {empty, empty + ":2: the text must hold 25 levels"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readLevelFile(c.path).error, c.error);
    }
    std::filesystem::remove(tooLong);
    std::filesystem::remove(empty);
}

}  // namespace
