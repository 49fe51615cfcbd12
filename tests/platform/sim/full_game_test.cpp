// The full build on the simulated machine, checked through its state lines: the played level 1
// and 9 with key scripts (walking, falling, climbing, digging, a crystal, the chase, a death),
// pause, Escape, the number keys, the records file made, listed and found damaged, and levels
// other than the built-in ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/built_in_levels.h"
#include "core/level_data.h"
#include "tests/platform/sim/scenario.h"

namespace {

sim::Options fullGame(std::uint32_t frames, std::uint32_t startLevel = 0) {
    sim::Options options = scenario::frames(frames);
    options.build = GameBuild::full;
    options.startLevel = startLevel;
    options.stateLines = true;
    return options;
}

// The value of "name=" in a state line.
std::string field(const std::string& line, const std::string& name) {
    const std::size_t start = line.find(" " + name + "=");
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t value = start + name.size() + 2;
    return line.substr(value, line.find(' ', value) - value);
}

// The state line of frame n (counted from 1).
const std::string& frame(const sim::Run& run, std::size_t n) {
    return run.stateLines.at(n - 1);
}

// The state line without its frame number.
std::string stateOf(const std::string& line) {
    return line.substr(line.find(' '));
}

// The first frame from `from` on whose state line has name=value; 0 when none has.
std::size_t firstFrameWith(const sim::Run& run, const std::string& name, const std::string& value,
                           std::size_t from = 1) {
    for (std::size_t n = from; n <= run.stateLines.size(); ++n) {
        if (field(frame(run, n), name) == value) {
            return n;
        }
    }
    return 0;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder for one test's records file.
std::filesystem::path recordsFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        ("full_game_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Level 1: right to the bar, down it and the ladder, left to the crystal at 14,18.
constexpr const char* kCrystalWalk = "10 RIGHT\n30\n50 DOWN\n110 LEFT\n130\n";

TEST(FullGame, TheStoryKeyStartsAPlayedGameOnLevelOne) {
    const sim::Run run = scenario::run(fullGame(40), "5 ENTER\n7\n20 X\n22\n");
    EXPECT_EQ(field(frame(run, 10), "screen"), "story");
    const std::string& line = frame(run, 30);
    EXPECT_EQ(field(line, "screen"), "level");
    EXPECT_EQ(field(line, "level"), "1");
    EXPECT_EQ(field(line, "score"), "0");
    EXPECT_EQ(field(line, "lives"), "10");
    EXPECT_EQ(field(line, "runner"), "14,13,stand");
    // The level screen of the other builds logs the start cell; the played level does not.
    EXPECT_EQ(scenario::count(scenario::logLines(run.log), "x=14, y=13 "), 0u);
}

TEST(FullGame, StartLevelPlaysFromTheFirstFrame) {
    const sim::Run run = scenario::run(fullGame(3, 15));
    EXPECT_EQ(stateOf(frame(run, 1)),
              " screen=level level=15 score=0 lives=10 runner=22,9,stand crystals=8 "
              "henchmen=14,6,stand;9,15,stand;20,19,stand holes=-");
}

// Sets the stored code of one cell of a packed level.
void setCell(LevelData& level, int column, int row, std::uint8_t code) {
    const int cell = row * kLevelColumns + column;
    const int shift = 12 - 3 * (cell % 5);
    std::uint16_t word = levelWord(level, cell / 5);
    word = static_cast<std::uint16_t>((word & ~(7 << shift)) | code << shift);
    level.bytes[2 * (cell / 5)] = static_cast<std::uint8_t>(word);
    level.bytes[2 * (cell / 5) + 1] = static_cast<std::uint8_t>(word >> 8);
}

TEST(FullGame, GivenLevelsArePlayedForThatRunOnlyAndNeverShownOnTheLevelScreen) {
    // Level 1 with its start one cell further left and without the crystal at 14,18.
    std::array<LevelData, kLevelCount> levels = builtInLevels;
    setCell(levels[0], 14, 13, cellCode::open);
    setCell(levels[0], 13, 13, cellCode::runnerStart);
    setCell(levels[0], 14, 18, cellCode::open);
    sim::Options given = fullGame(40);
    given.playedLevels = levels;
    const std::string storyToLevelOne = "5 ENTER\n7\n20 X\n22\n";
    const sim::Run givenRun = scenario::run(given, storyToLevelOne);
    const std::string& played = frame(givenRun, 30);
    EXPECT_EQ(field(played, "level"), "1");
    EXPECT_EQ(field(played, "runner"), "13,13,stand");
    EXPECT_EQ(field(played, "crystals"), "15");
    // The next run, without them, plays the built-in level 1 again.
    const sim::Run builtInRun = scenario::run(fullGame(40), storyToLevelOne);
    const std::string& builtIn = frame(builtInRun, 30);
    EXPECT_EQ(field(builtIn, "runner"), "14,13,stand");
    EXPECT_EQ(field(builtIn, "crystals"), "16");
    // The standard build's level screen shows the built-in level 1 whatever levels are given.
    sim::Options standard = scenario::frames(30);
    standard.snapFrames = {30};
    sim::Options standardGiven = standard;
    standardGiven.playedLevels = levels;
    EXPECT_EQ(scenario::run(standardGiven, storyToLevelOne).snapshots,
              scenario::run(standard, storyToLevelOne).snapshots);
}

TEST(FullGame, TheRunnerWalksFallsOntoABarClimbsDownAndTakesACrystal) {
    const sim::Run run = scenario::run(fullGame(150, 1), kCrystalWalk);
    EXPECT_EQ(field(frame(run, 20), "runner"), "15,13,walk");
    const std::size_t fall = firstFrameWith(run, "runner", "16,14,fall");
    ASSERT_NE(fall, 0u);
    EXPECT_NE(firstFrameWith(run, "runner", "16,14,hang", fall), 0u);  // the bar catches him
    EXPECT_NE(firstFrameWith(run, "runner", "16,17,climb", fall), 0u);
    const std::size_t taken = firstFrameWith(run, "score", "250");
    ASSERT_NE(taken, 0u);
    EXPECT_EQ(field(frame(run, taken), "crystals"), "15");
    EXPECT_EQ(field(frame(run, taken - 1), "crystals"), "16");
    EXPECT_EQ(field(frame(run, taken), "runner").substr(0, 5), "14,18");
}

TEST(FullGame, DiggingOpensAHoleTheRunnerFallsThroughAndTheHenchmenCatchHim) {
    // Level 15 starts on bricks; Ctrl with Left digs the brick below on the left.
    const sim::Run run = scenario::run(fullGame(300, 15), "10 LCTRL LEFT\n14\n60 LEFT\n70\n");
    EXPECT_EQ(field(frame(run, 9), "holes"), "-");
    EXPECT_EQ(field(frame(run, 10), "holes"), "21,10");
    EXPECT_EQ(field(frame(run, 10), "runner"), "22,9,dig");
    EXPECT_EQ(field(frame(run, 40), "runner"), "22,9,stand");  // done digging
    EXPECT_NE(firstFrameWith(run, "runner", "21,10,fall"), 0u);
    // Henchmen come close: one reaches the runner's cell.
    const std::size_t dead = firstFrameWith(run, "runner", "21,15,dead");
    ASSERT_NE(dead, 0u);
    EXPECT_NE(field(frame(run, dead), "henchmen").find("21,15,"), std::string::npos);
    const std::size_t again = firstFrameWith(run, "lives", "9");
    ASSERT_GT(again, dead);
    EXPECT_EQ(field(frame(run, again), "runner"), "22,9,stand");
    EXPECT_EQ(field(frame(run, again), "holes"), "-");
}

TEST(FullGame, SpaceFreezesTheStateUntilPressedAgain) {
    const sim::Run run =
        scenario::run(fullGame(80, 1), "10 RIGHT\n15 RIGHT SPACE\n16 RIGHT\n45 RIGHT SPACE\n46 RIGHT\n");
    const std::string paused = stateOf(frame(run, 15));
    for (std::size_t n = 16; n < 45; ++n) {
        ASSERT_EQ(stateOf(frame(run, n)), paused) << "frame " << n;
    }
    EXPECT_NE(stateOf(frame(run, 60)), paused);
}

TEST(FullGame, NumberKeysChangeTheSongAndNeverTheLevel) {
    const sim::Run run = scenario::run(fullGame(40, 1), "10 2\n12\n14 X\n16\n");
    EXPECT_EQ(field(frame(run, 40), "level"), "1");
    EXPECT_EQ(field(frame(run, 40), "screen"), "level");
}

TEST(FullGame, EscapeEndsTheGameAndANewOneStartsAfresh) {
    // Without points there is no record to enter: straight back to the menu.
    const sim::Run run = scenario::run(fullGame(90, 1), "10 RIGHT\n30 ESCAPE\n32\n40 ENTER\n42\n60 X\n62\n");
    EXPECT_EQ(field(frame(run, 29), "screen"), "level");
    EXPECT_EQ(field(frame(run, 30), "screen"), "menu");
    EXPECT_EQ(field(frame(run, 50), "screen"), "story");
    EXPECT_EQ(stateOf(frame(run, 70)).substr(0, 64),
              " screen=level level=1 score=0 lives=10 runner=14,13,stand crysta");
}

TEST(FullGame, ARecordIsEnteredWrittenToTheFileAndListed) {
    const std::filesystem::path folder = recordsFolder();
    sim::Options options = fullGame(230, 1);
    options.recordsPath = (folder / "records.txt").string();
    const sim::Run run = scenario::run(
        options, std::string(kCrystalWalk) + "150 ESCAPE\n152\n160 K\n162\n164 O\n166\n168 R\n170\n180 ENTER\n182\n");
    EXPECT_EQ(field(frame(run, 150), "screen"), "entry");
    EXPECT_EQ(field(frame(run, 175), "screen"), "entry");
    EXPECT_EQ(field(frame(run, 180), "screen"), "records");
    EXPECT_EQ(readFile(folder / "records.txt"), "# score level letters\n250 1 KOR\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "records.txt.tmp"));
}

TEST(FullGame, ADamagedRecordsFileIsKeptAsBadAndItsGoodRecordsAreTheNewTable) {
    const std::filesystem::path folder = recordsFolder();
    std::ofstream(folder / "records.txt", std::ios::binary) << "250 1 KOR\nnot a record\n";
    sim::Options options = fullGame(40);
    options.recordsPath = (folder / "records.txt").string();
    // RECORDS on the menu reads the file.
    const sim::Run run = scenario::run(options, "5 DOWN\n7\n9 ENTER\n11\n20 ESCAPE\n22\n");
    EXPECT_EQ(field(frame(run, 15), "screen"), "records");
    EXPECT_EQ(field(frame(run, 25), "screen"), "menu");
    EXPECT_EQ(readFile(folder / "records.txt.bad"), "250 1 KOR\nnot a record\n");
    EXPECT_EQ(readFile(folder / "records.txt"), "# score level letters\n250 1 KOR\n");
    const auto lines = scenario::logLines(run.log);
    EXPECT_LT(scenario::findPrefix(lines, "records file " + options.recordsPath + " is damaged (line 2"), lines.size())
        << run.log;
}

TEST(FullGame, RecordsFromTheFileAreListed) {
    const std::filesystem::path folder = recordsFolder();
    std::ofstream(folder / "records.txt", std::ios::binary) << "# score level letters\n9000 4 ZED\n250 1 KOR\n";
    sim::Options options = fullGame(20);
    options.recordsPath = (folder / "records.txt").string();
    const sim::Run run = scenario::run(options, "5 DOWN\n7\n9 ENTER\n11\n");
    EXPECT_EQ(field(frame(run, 15), "screen"), "records");
    EXPECT_FALSE(std::filesystem::exists(folder / "records.txt.bad"));
    EXPECT_EQ(readFile(folder / "records.txt"), "# score level letters\n9000 4 ZED\n250 1 KOR\n");
}

}  // namespace
