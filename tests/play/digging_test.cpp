// Digging: when the runner may dig, the hole's timing, and the runner who is caught in a hole.
#include <gtest/gtest.h>

#include "play_fixture.h"

using namespace playtest;

namespace {

const std::vector<std::string_view> kFloorOfBricks = {"======", "S.....", "######"};

TEST(Digging, HoleOpensStaysAndClosesOnTime) {
    play::PlayState state = stateOf(kFloorOfBricks);
    runFrames(state, 1, digRight());
    ASSERT_EQ(state.holes.size(), 1u);
    EXPECT_EQ(state.holes[0].column, 1);
    EXPECT_EQ(state.holes[0].row, 2);
    EXPECT_EQ(state.runner.mode, play::Mode::dig);
    EXPECT_EQ(state.runner.facing, play::Facing::right);

    // 0.3 s opening (18 frames), the runner waits; 5 s open; 0.5 s closing.
    runFrames(state, 16, none());
    EXPECT_EQ(state.holes[0].phase, play::HolePhase::opening);
    EXPECT_EQ(state.runner.mode, play::Mode::dig);
    EXPECT_TRUE(play::isSolidCell(state, 1, 2));
    runFrames(state, 1, none());
    EXPECT_EQ(state.holes[0].phase, play::HolePhase::open);
    EXPECT_EQ(state.runner.mode, play::Mode::stand);
    EXPECT_FALSE(play::isSolidCell(state, 1, 2));
    runFrames(state, 299, none());
    EXPECT_EQ(state.holes[0].phase, play::HolePhase::open);
    runFrames(state, 1, none());
    EXPECT_EQ(state.holes[0].phase, play::HolePhase::closing);
    EXPECT_FALSE(play::isSolidCell(state, 1, 2));
    runFrames(state, 29, none());
    ASSERT_EQ(state.holes.size(), 1u);
    EXPECT_GT(play::holeProgress(state.holes[0]), 240);
    runFrames(state, 1, none());
    EXPECT_TRUE(state.holes.empty());
    EXPECT_TRUE(play::isSolidCell(state, 1, 2));
}

TEST(Digging, DigsLeftToo) {
    play::PlayState state = stateOf({"======", ".S....", "######"});
    runFrames(state, 1, digLeft());
    ASSERT_EQ(state.holes.size(), 1u);
    EXPECT_EQ(state.holes[0].column, 0);
    EXPECT_EQ(state.runner.facing, play::Facing::left);
}

TEST(Digging, RefusedCases) {
    struct RefusedCase {
        const char* name;
        std::vector<std::string_view> map;
        double seconds;
    };
    const RefusedCase cases[] = {
        // The runner falls for 0.25 s; Ctrl+Right is let go before it lands.
        {"falling", {"======", "S.....", "......", "......", "######"}, 0.2},
        {"side cell is a block", {"======", "S=....", "######"}, 1},
        {"target is a block", {"======", "S.....", "======"}, 1},
        {"target is a ladder", {"======", "S.....", "#H####"}, 1},
        {"side cell holds a henchman", {"======", "S?....", "######"}, 0.1},
        // A brick beside him at his own height is a wall: only the brick diagonally below is dug.
        {"side cell is a brick", {"======", "S#....", "######"}, 1},
        {"side cell is a brick over a block", {"======", "S#....", "======"}, 1},
    };
    for (const RefusedCase& c : cases) {
        play::PlayState state = stateOf(c.map);
        const play::CellPosition start = play::centreCell(state.runner);
        runFor(state, c.seconds, digRight());
        EXPECT_TRUE(state.holes.empty()) << c.name;
        if (c.seconds == 1) {
            // Refused, Ctrl+Right does not walk either.
            EXPECT_EQ(play::centreCell(state.runner), start) << c.name;
        }
    }
}

TEST(Digging, OneHoleACell) {
    play::PlayState state = stateOf(kFloorOfBricks);
    runFor(state, 0.5, digRight());
    runFor(state, 0.5, digRight());
    EXPECT_EQ(state.holes.size(), 1u);
}

// The runner digs, walks into the hole and waits there: the closing hole kills him, the death
// takes a life, and the level starts again as it began.
TEST(Digging, RunnerInAClosingHoleDies) {
    play::PlayState state = stateOf({"======", "So....", "######", "======", "o....."});
    runFor(state, 0.3, digRight());
    runFor(state, 0.4, right());
    EXPECT_EQ(where(state.runner), "1,2,stand");
    EXPECT_EQ(state.score, play::kCrystalPoints);
    EXPECT_EQ(state.crystalsLeft, 1);
    EXPECT_EQ(runFor(state, 4.5, none()), play::Outcome::none);
    EXPECT_EQ(state.phase, play::Phase::playing);
    EXPECT_EQ(runFor(state, 1, none()), play::Outcome::none);
    EXPECT_EQ(state.phase, play::Phase::dying);
    EXPECT_EQ(state.runner.mode, play::Mode::dead);
    EXPECT_EQ(state.lives, play::kStartLives);

    EXPECT_EQ(runFor(state, 1.5, none()), play::Outcome::runnerDied);
    EXPECT_EQ(state.lives, play::kStartLives - 1);
    EXPECT_EQ(state.phase, play::Phase::waiting);
    EXPECT_EQ(where(state.runner), "0,1,stand");
    EXPECT_EQ(state.crystalsLeft, 2);
    EXPECT_TRUE(state.crystal[play::cellIndex(1, 1)]);
    EXPECT_TRUE(state.holes.empty());
    EXPECT_EQ(state.score, play::kCrystalPoints);
}

TEST(Digging, LastLifeEndsTheGame) {
    play::PlayState state = stateOf(kFloorOfBricks);
    state.lives = 1;
    runFor(state, 0.3, digRight());
    runFor(state, 0.4, right());
    EXPECT_EQ(runFor(state, 10, none()), play::Outcome::gameOver);
    EXPECT_EQ(state.lives, 0u);
    EXPECT_EQ(state.phase, play::Phase::gameOver);
    // The state holds from then on.
    EXPECT_EQ(runFor(state, 1, right()), play::Outcome::none);
    EXPECT_EQ(state.phase, play::Phase::gameOver);
}

}  // namespace
