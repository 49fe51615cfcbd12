// The runner's movement model on small maps: support, falling, bars, ladders, digging, one run.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "runner_moves.h"

namespace {

// A level whose bottom rows are the given ones (each padded with open cells to 30); every row
// above them is open.
LevelMap bottomRows(std::initializer_list<std::string> rows) {
    LevelMap level;
    for (std::string& row : level.rows) {
        row.assign(kLevelColumns, '.');
    }
    int row = kLevelRows - static_cast<int>(rows.size());
    for (const std::string& cells : rows) {
        level.rows[static_cast<std::size_t>(row++)].replace(0, cells.size(), cells);
    }
    return level;
}

// Row numbers of the five rows that bottomRows fills for a five-row map.
constexpr int kFirst = kLevelRows - 5;

bool reaches(const LevelMap& level, Cell from, Cell to) {
    return reachableFrom(level, from).test(static_cast<std::size_t>(cellIndex(to)));
}

TEST(RunnerMoves, SupportComesFromBelowOrFromTheCellItself) {
    const LevelMap level = bottomRows({
        "..-..H",
        ".....H",
        "=.#..H",
        ".....H",
        "......",
    });
    EXPECT_TRUE(isSupported(level, Cell{2, kFirst}));          // on a bar
    EXPECT_TRUE(isSupported(level, Cell{5, kFirst}));          // on a ladder
    EXPECT_TRUE(isSupported(level, Cell{0, kFirst + 1}));      // above a block
    EXPECT_TRUE(isSupported(level, Cell{2, kFirst + 1}));      // above a brick
    EXPECT_TRUE(isSupported(level, Cell{4, kLevelRows - 1}));  // on the bottom row
    EXPECT_FALSE(isSupported(level, Cell{1, kFirst + 1}));
    EXPECT_FALSE(isSupported(level, Cell{4, kFirst}));
}

TEST(RunnerMoves, AnUnsupportedRunnerOnlyFallsAndABarCatchesIt) {
    const LevelMap level = bottomRows({
        "......",
        "......",
        "..-...",
        "......",
        "======",
    });
    const std::vector<Cell> falling = nextPositions(level, Cell{2, kFirst});
    ASSERT_EQ(falling.size(), 1u);
    EXPECT_EQ(falling[0], (Cell{2, kFirst + 1}));
    // Caught on the bar, the runner hangs there, moves along and drops off it.
    EXPECT_TRUE(reaches(level, Cell{2, kFirst}, Cell{2, kFirst + 2}));
    EXPECT_TRUE(reaches(level, Cell{2, kFirst}, Cell{3, kFirst + 2}));
    EXPECT_TRUE(reaches(level, Cell{2, kFirst}, Cell{3, kFirst + 3}));
    // Nothing brings it back up.
    EXPECT_FALSE(reaches(level, Cell{2, kFirst + 2}, Cell{2, kFirst + 1}));
}

TEST(RunnerMoves, LaddersLeadUpToAndOverTheirTop) {
    const LevelMap level = bottomRows({
        "......",
        "..=.H.",
        "..H.H.",
        "..H.H.",
        "..H.H.",
    });
    // Up the right ladder and out on top of it: standing there, it walks off and falls.
    EXPECT_TRUE(reaches(level, Cell{4, kLevelRows - 1}, Cell{4, kFirst}));
    EXPECT_TRUE(reaches(level, Cell{4, kLevelRows - 1}, Cell{5, kFirst + 1}));
    // The left ladder ends under a block: its top cell is as high as it gets.
    EXPECT_TRUE(reaches(level, Cell{2, kLevelRows - 1}, Cell{2, kFirst + 2}));
    EXPECT_FALSE(reaches(level, Cell{0, kLevelRows - 1}, Cell{2, kFirst}));
    // From the top of a ladder the runner climbs back down.
    EXPECT_TRUE(reaches(level, Cell{4, kFirst}, Cell{0, kLevelRows - 1}));
}

TEST(RunnerMoves, WallsStopWalkingAndDiggingOnlyOpensBricks) {
    const LevelMap level = bottomRows({
        "..=..#o",
        "#######",
    });
    const Cell left{0, kLevelRows - 2};
    // The block at column 2 stops the walk and keeps the brick below it from being dug.
    EXPECT_FALSE(reaches(level, left, Cell{3, kLevelRows - 2}));
    EXPECT_TRUE(reaches(level, left, Cell{0, kLevelRows - 1}));
    EXPECT_TRUE(reaches(level, left, Cell{1, kLevelRows - 1}));
    EXPECT_FALSE(reaches(level, left, Cell{2, kLevelRows - 1}));
    // A brick beside the runner on its own row is a wall: it is never dug.
    const Cell right{3, kLevelRows - 2};
    EXPECT_TRUE(reaches(level, right, Cell{3, kLevelRows - 1}));
    EXPECT_TRUE(reaches(level, right, Cell{4, kLevelRows - 1}));
    EXPECT_FALSE(reaches(level, right, Cell{5, kLevelRows - 1}));
    EXPECT_FALSE(reaches(level, right, Cell{6, kLevelRows - 2}));
}

TEST(RunnerMoves, ADugHoleInAThinFloorLetsTheRunnerFallThrough) {
    const LevelMap level = bottomRows({
        "......",
        "......",
        "..H###",
        "..H..o",
        "======",
    });
    const Cell onFloor{3, kLevelRows - 4};
    EXPECT_TRUE(reaches(level, onFloor, Cell{4, kLevelRows - 3}));
    EXPECT_TRUE(reaches(level, onFloor, Cell{5, kLevelRows - 2}));
    // Without the free cell beside it the brick under column 4 cannot be dug from column 3.
    LevelMap crowded = level;
    crowded.rows[static_cast<std::size_t>(kLevelRows - 4)][4] = '=';
    EXPECT_FALSE(reaches(crowded, onFloor, Cell{4, kLevelRows - 3}));
}

// Two walled pits on either side of a floor, each with a crystal and a ladder up to the top row.
LevelMap twoPits() {
    LevelMap level;
    for (std::string& row : level.rows) {
        row.assign(kLevelColumns, '.');
    }
    for (std::size_t row = 0; row < kLevelRows; ++row) {
        level.rows[row][0] = 'H';
        level.rows[row][29] = 'H';
    }
    level.rows[0][1] = '=';
    level.rows[0][28] = '=';
    for (std::size_t row = 12; row < kLevelRows; ++row) {
        for (std::size_t column = 6; column <= 23; ++column) {
            level.rows[row][column] = '=';
        }
    }
    level.rows[19][3] = 'o';
    level.rows[19][26] = 'o';
    return level;
}

TEST(RunnerMoves, OneRunNeedsEveryCrystalInOneOrderAndThenTheTop) {
    const Cell start{15, 11};
    LevelMap level = twoPits();
    // Each crystal can be reached, and the top from each, but not one after the other.
    const CellSet fromStart = reachableFrom(level, start);
    EXPECT_TRUE(fromStart.test(static_cast<std::size_t>(cellIndex(Cell{3, 19}))));
    EXPECT_TRUE(fromStart.test(static_cast<std::size_t>(cellIndex(Cell{26, 19}))));
    const RunCheck apart = checkOneRun(level, start);
    EXPECT_FALSE(apart.ok);
    EXPECT_EQ(apart.from.row, 19);
    EXPECT_EQ(apart.lost.row, 19);

    // One crystal only: it is collected and the ladder beside it leads to the top.
    level.rows[19][26] = '.';
    EXPECT_TRUE(checkOneRun(level, start).ok);

    // A block over that ladder's top leaves the top row out of reach after the crystal.
    level.rows[4][0] = '=';
    const RunCheck noTop = checkOneRun(level, start);
    EXPECT_FALSE(noTop.ok);
    EXPECT_EQ(noTop.from, (Cell{3, 19}));
    EXPECT_EQ(noTop.lost.row, -1);

    // No crystal at all: the run only needs the top row.
    level.rows[19][3] = '.';
    EXPECT_TRUE(checkOneRun(level, start).ok);
}

TEST(RunnerMoves, DrawReachedMarksWhatTheSearchFound) {
    const LevelMap level = bottomRows({"o.H#"});
    CellSet reached;
    reached.set(static_cast<std::size_t>(cellIndex(Cell{0, kLevelRows - 1})));
    reached.set(static_cast<std::size_t>(cellIndex(Cell{2, kLevelRows - 1})));
    reached.set(static_cast<std::size_t>(cellIndex(Cell{3, kLevelRows - 1})));
    const std::string picture = drawReached(level, reached);
    EXPECT_EQ(picture.substr(picture.size() - 31), "*.hx..........................\n");
}

}  // namespace
