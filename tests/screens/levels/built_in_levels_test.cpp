// The built-in levels: format, start cells, counts, playability and that no two are alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "runner_moves.h"

namespace {

// The start cell (column, row) of each level, level 1 first.
constexpr std::array<Cell, kLevelCount> kStartCells = {{
    {14, 13}, {11, 18}, {14, 18}, {14, 19}, {15, 17}, {4, 18}, {24, 19}, {1, 0},  {15, 18},
    {15, 19}, {12, 18}, {3, 18},  {22, 3},  {18, 10}, {22, 9}, {5, 0},   {3, 18}, {20, 19},
    {8, 18},  {23, 1},  {15, 18}, {13, 12}, {15, 19}, {17, 0}, {3, 18},
}};

std::string where(const LevelMap& level) {
    return "level " + std::to_string(level.number) + " (levels.txt line " + std::to_string(level.headerLine) + ")";
}

std::string cellName(Cell cell) {
    return "column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row);
}

// The level file: LEVELS_FILE when it is set (to check another file the same way), otherwise the
// game's own.
std::string levelFilePath() {
    const char* path = std::getenv("LEVELS_FILE");
    return path != nullptr ? path : LEVEL_FILE;
}

class BuiltInLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        file = readLevelFile(levelFilePath());
        levels.clear();
        if (file.error.empty()) {
            for (int number = 1; number <= kLevelCount; ++number) {
                levels.push_back(levelMapOf(file.packed, number));
            }
        }
    }
    void SetUp() override {
        ASSERT_TRUE(file.error.empty()) << file.error;
        ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevelCount));
    }
    // Levels 2 to 25: the designed ones.
    static std::vector<LevelMap> designed() { return {levels.begin() + 1, levels.end()}; }

    static LevelFile file;
    static std::vector<LevelMap> levels;
};

LevelFile BuiltInLevels::file;
std::vector<LevelMap> BuiltInLevels::levels;

TEST_F(BuiltInLevels, EachHasOneStartAtItsListedCellWhereTheRunnerStands) {
    for (const LevelMap& level : levels) {
        const std::vector<Cell> starts = cellsOf(level, 'S');
        const Cell listed = kStartCells[static_cast<std::size_t>(level.number - 1)];
        ASSERT_EQ(starts.size(), 1u) << where(level) << " has " << starts.size() << " start cells";
        EXPECT_EQ(starts[0], listed) << where(level) << ": the start is at " << cellName(starts[0]) << ", listed at "
                                     << cellName(listed);
        EXPECT_TRUE(isSupported(level, starts[0])) << where(level) << ": the runner would fall from its start";
    }
}

TEST_F(BuiltInLevels, EachHasAtLeastSixCrystalsAndOneToSixStandingHenchmen) {
    for (const LevelMap& level : designed()) {
        const std::size_t crystals = cellsOf(level, 'o').size();
        const std::vector<Cell> henchmen = cellsOf(level, '?');
        EXPECT_GE(crystals, 6u) << where(level) << " has " << crystals << " crystals";
        EXPECT_GE(henchmen.size(), 1u) << where(level) << " has no henchman";
        EXPECT_LE(henchmen.size(), 6u) << where(level) << " has " << henchmen.size() << " henchmen";
        for (const Cell henchman : henchmen) {
            EXPECT_TRUE(isSupported(level, henchman))
                << where(level) << ": the henchman at " << cellName(henchman) << " starts in the air";
        }
    }
}

TEST_F(BuiltInLevels, EveryCrystalAndTheTopRowCanBeReachedFromTheStart) {
    for (const LevelMap& level : designed()) {
        const CellSet reached = reachableFrom(level, cellsOf(level, 'S').at(0));
        for (const Cell crystal : cellsOf(level, 'o')) {
            EXPECT_TRUE(reached.test(static_cast<std::size_t>(cellIndex(crystal))))
                << where(level) << ": the crystal at " << cellName(crystal)
                << " cannot be reached; reached cells are marked:\n"
                << drawReached(level, reached);
        }
        bool topReached = false;
        for (int column = 0; column < kLevelColumns; ++column) {
            topReached = topReached || reached.test(static_cast<std::size_t>(column));
        }
        EXPECT_TRUE(topReached) << where(level)
                                << ": no cell of the top row can be reached; reached cells are marked:\n"
                                << drawReached(level, reached);
    }
}

TEST_F(BuiltInLevels, OneRunCollectsEveryCrystalAndThenReachesTheTop) {
    for (const LevelMap& level : designed()) {
        const RunCheck run = checkOneRun(level, cellsOf(level, 'S').at(0));
        if (run.ok) {
            continue;
        }
        const std::string lost = run.lost.row < 0 ? "the top row" : "the crystal at " + cellName(run.lost);
        ADD_FAILURE() << where(level) << ": after reaching " << cellName(run.from) << " the runner can no longer reach "
                      << lost << "; what it reaches from there is marked:\n"
                      << drawReached(level, reachableFrom(level, run.from));
    }
}

// Digging matters: in at least 12 of levels 2 to 25, even with no henchman about, some crystal
// or the top row cannot be reached without a dig.
TEST_F(BuiltInLevels, DiggingIsNeededInAtLeastTwelveDesignedLevels) {
    std::string needing;
    int count = 0;
    for (const LevelMap& level : designed()) {
        if (!checkOneRun(level, cellsOf(level, 'S').at(0), Digging::forbidden).ok) {
            ++count;
            needing += " " + std::to_string(level.number);
        }
    }
    EXPECT_GE(count, 12) << "levels that need a dig:" << needing;
}

// A fair start: no henchman's way to the runner's start is shorter than 5 moves.
TEST_F(BuiltInLevels, NoHenchmanStartsWithinFiveStepsOfTheRunner) {
    for (const LevelMap& level : levels) {
        const Cell start = cellsOf(level, 'S').at(0);
        for (const Cell henchman : cellsOf(level, '?')) {
            const int steps = stepsBetween(level, henchman, start);
            EXPECT_TRUE(steps < 0 || steps >= 5) << where(level) << ": the henchman at " << cellName(henchman) << " is "
                                                 << steps << " moves from the runner's start";
        }
    }
}

// Two levels are alike when most of their walls, ladders, bars and crystals coincide, as they are
// or mirrored left to right.
TEST_F(BuiltInLevels, NoTwoAreAlike) {
    const auto similarity = [](const LevelMap& a, const LevelMap& b, bool mirrored) {
        int shared = 0;
        int either = 0;
        for (int row = 0; row < kLevelRows; ++row) {
            for (int column = 0; column < kLevelColumns; ++column) {
                const char x = a.at(column, row);
                const char y = b.at(mirrored ? kLevelColumns - 1 - column : column, row);
                const bool xFilled = x != '.' && x != '?' && x != 'S';
                const bool yFilled = y != '.' && y != '?' && y != 'S';
                either += (xFilled || yFilled) ? 1 : 0;
                shared += (xFilled && x == y) ? 1 : 0;
            }
        }
        return either == 0 ? 1.0 : static_cast<double>(shared) / either;
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (std::size_t j = i + 1; j < levels.size(); ++j) {
            for (const bool mirrored : {false, true}) {
                const double alike = similarity(levels[i], levels[j], mirrored);
                EXPECT_LT(alike, 0.5) << where(levels[i]) << " and " << where(levels[j]) << " share "
                                      << static_cast<int>(alike * 100) << "% of their filled cells"
                                      << (mirrored ? " when one is mirrored" : "");
            }
        }
    }
}

}  // namespace
