// Digging the brick beside the runner, at his own height: when it is allowed, its timing, and
// what the henchmen and the runner meet in such a hole.
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "screens/level_data.h"

using namespace playtest;

namespace {

// The runner walled in by a brick on his right, a corridor beyond it.
const std::vector<std::string_view> kWalledIn = {"======", "S#....", "######"};

TEST(SideDig, DigsTheBrickBesideAndWalksThrough) {
    struct SideCase {
        const char* name;
        std::vector<std::string_view> map;
        play::PlayInput input;
        play::CellPosition hole;
    };
    const SideCase cases[] = {
        {"right", kWalledIn, digRight(), {1, 1}},
        {"left", {"======", "....#S", "######"}, digLeft(), {4, 1}},
        // The brick beside is dug even where the brick diagonally below could not be.
        {"block below the brick", {"======", "S#....", "======"}, digRight(), {1, 1}},
    };
    for (const SideCase& c : cases) {
        play::PlayState state = stateOf(c.map);
        const play::CellPosition start = play::centreCell(state.runner);
        runFrames(state, 1, c.input);
        ASSERT_EQ(state.holes.size(), 1u) << c.name;
        EXPECT_EQ(state.holes[0].column, c.hole.column) << c.name;
        EXPECT_EQ(state.holes[0].row, c.hole.row) << c.name;
        EXPECT_TRUE(state.holes[0].beside) << c.name;
        EXPECT_EQ(state.runner.mode, play::Mode::dig) << c.name;
        // The same timing as any hole: 0.3 s opening with the runner waiting, still solid.
        runFrames(state, 16, none());
        EXPECT_EQ(state.runner.mode, play::Mode::dig) << c.name;
        EXPECT_TRUE(play::isSolidCell(state, c.hole.column, c.hole.row)) << c.name;
        runFrames(state, 1, none());
        EXPECT_EQ(state.holes[0].phase, play::HolePhase::open) << c.name;
        EXPECT_FALSE(play::isSolidCell(state, c.hole.column, c.hole.row)) << c.name;
        EXPECT_EQ(play::centreCell(state.runner), start) << c.name;
        // Through the hole and out the other side.
        const play::PlayInput walk = c.input.left ? left() : right();
        runFor(state, 0.4, walk);
        EXPECT_EQ(play::centreCell(state.runner).column, start.column + (c.input.left ? -2 : 2)) << c.name;
        EXPECT_EQ(state.phase, play::Phase::playing) << c.name;
    }
}

TEST(SideDig, RefusedCases) {
    struct RefusedCase {
        const char* name;
        std::vector<std::string_view> map;
        double seconds;
    };
    const RefusedCase cases[] = {
        // Falling past a brick: Ctrl+Right is let go before the runner lands.
        {"falling", {"======", "S.....", ".#....", "......", "######"}, 0.2},
        {"side cell is a block", {"======", "S=....", "######"}, 1},
        {"side cell is a ladder over a block", {"======", "SH....", "======"}, 1},
        {"side cell is open over a block", {"======", "S.....", "=====#"}, 1},
        {"side cell is a bar over a ladder", {"======", "S-....", "#H####"}, 1},
        {"the edge of the field", {"S.....", "######"}, 0.5},
    };
    for (const RefusedCase& c : cases) {
        play::PlayState state = stateOf(c.map);
        const play::CellPosition start = play::centreCell(state.runner);
        const bool edge = std::string_view(c.name) == "the edge of the field";
        runFor(state, c.seconds, edge ? digLeft() : digRight());
        EXPECT_TRUE(state.holes.empty()) << c.name;
        if (c.seconds == 1) {
            EXPECT_EQ(play::centreCell(state.runner), start) << c.name;
        }
    }
}

// A dug-out brick beside him is an open cell: with the brick beside him dug too, the runner
// digs the brick diagonally below through it as usual.
TEST(SideDig, AnOpenSideHoleLetsTheUsualDigThrough) {
    play::PlayState state = stateOf(kWalledIn);
    runFor(state, 0.3, digRight());
    runFrames(state, 1, digRight());
    ASSERT_EQ(state.holes.size(), 2u);
    EXPECT_EQ(state.holes[1].column, 1);
    EXPECT_EQ(state.holes[1].row, 2);
    EXPECT_FALSE(state.holes[1].beside);
}

// The runner who waits in a hole dug beside him dies when it closes, as in any hole.
TEST(SideDig, RunnerInsideWhenItClosesDies) {
    play::PlayState state = stateOf({"======", "S#=...", "######"});
    runFor(state, 0.3, digRight());
    runFor(state, 0.4, right());
    EXPECT_EQ(where(state.runner), "1,1,stand");
    runFor(state, 4.9, none());
    EXPECT_EQ(state.phase, play::Phase::playing);
    runFor(state, 0.3, none());
    EXPECT_EQ(state.phase, play::Phase::dying);
}

// A henchman walks into a hole at its own height as into an open cell: it is not trapped, scores
// nothing, and goes on through it to the runner.
TEST(SideDig, HenchmanWalksThroughLikeAnOpenCell) {
    play::PlayState state = stateOf({"======", "S#.?..", "######"});
    runFrames(state, 1, digRight());
    bool seenInside = false;
    for (int frame = 0; frame < 120 && state.phase == play::Phase::playing; ++frame) {
        runFrames(state, 1, none());
        const play::Actor& henchman = state.henchmen[0].actor;
        if (play::centreCell(henchman) == play::CellPosition{1, 1}) {
            seenInside = true;
            EXPECT_EQ(henchman.mode, play::Mode::walk);
        }
    }
    EXPECT_TRUE(seenInside);
    EXPECT_EQ(state.phase, play::Phase::dying);
    EXPECT_EQ(state.score, 0u);
}

// Before the hole opens the brick still walls the henchman off: it waits beside it.
TEST(SideDig, OpeningHoleIsStillAWall) {
    play::PlayState state = stateOf({"======", "S#?...", "######"});
    runFrames(state, 1, digRight());
    runFrames(state, 16, none());
    EXPECT_EQ(where(state.henchmen[0].actor), "2,1,stand");
}

// A henchman in such a hole when it closes is buried as in any hole: +250, back on the top row
// above its start.
TEST(SideDig, HenchmanInsideWhenItClosesIsBuried) {
    play::PlayState state = stateOf({"......", "S#=?..", "######"});
    runFor(state, 0.3, digRight());
    runFor(state, 5.45, none());
    ASSERT_EQ(state.holes.size(), 1u);
    EXPECT_EQ(state.holes[0].phase, play::HolePhase::closing);
    // Put the henchman into the closing hole; the block beside keeps the runner out of its way.
    play::Actor& henchman = state.henchmen[0].actor;
    henchman.column = 1;
    henchman.row = 1;
    henchman.step = play::Step::none;
    runFor(state, 0.1, none());
    EXPECT_TRUE(state.holes.empty());
    EXPECT_EQ(state.score, play::kBuryPoints);
    EXPECT_EQ(henchman.column, 3);
    EXPECT_EQ(henchman.row, 0);
}

// Level 1's crystal at (0,3) lies in a pocket: open above, bricks beside and below, no ladder.
// A runner who drops in takes it and digs his way out beside him, on to the ladder at (4,3).
TEST(SideDig, LevelOnePocketHasAWayOut) {
    play::PlayState state;
    play::startGame(state, play::layoutFromLevel(builtInLevels[0]), 1);
    state.henchmen.clear();
    state.runner.column = 0;
    state.runner.row = 2;
    runFor(state, 0.3, none());
    EXPECT_EQ(where(state.runner), "0,3,stand");
    EXPECT_FALSE(state.crystal[play::cellIndex(0, 3)]);
    // Without digging there is no way on: right is the brick, up is no ladder.
    runFor(state, 0.5, right());
    runFor(state, 0.5, up());
    EXPECT_EQ(where(state.runner), "0,3,stand");
    runFor(state, 0.3, digRight());
    runFor(state, 0.8, right());
    EXPECT_EQ(play::centreCell(state.runner), (play::CellPosition{4, 3}));
    runFor(state, 0.3, up());
    EXPECT_EQ(play::centreCell(state.runner).row, 2);
    EXPECT_EQ(state.phase, play::Phase::playing);
}

}  // namespace
