// Crystals, the way out on the top row, the level-complete hold, and the victory after level 25.
#include <gtest/gtest.h>

#include "play_fixture.h"

using namespace playtest;

namespace {

// Crystal at (2,1), a ladder up to the top row at (3,1).
const std::vector<std::string_view> kOneCrystal = {"......", "S.oH..", "######"};

TEST(WayOut, LastCrystalOpensTheTopRow) {
    play::PlayState state = stateOf(kOneCrystal);
    EXPECT_EQ(state.crystalsLeft, 1);
    EXPECT_FALSE(state.wayOutOpen);
    runFor(state, 0.55, right());
    runFor(state, 0.5, none());
    EXPECT_EQ(where(state.runner), "3,1,climb");
    EXPECT_EQ(state.crystalsLeft, 0);
    EXPECT_FALSE(state.crystal[play::cellIndex(2, 1)]);
    EXPECT_EQ(state.score, play::kCrystalPoints);
    EXPECT_TRUE(state.wayOutOpen);

    int frames = 0;
    while (state.phase == play::Phase::playing && frames < 60) {
        EXPECT_EQ(runFrames(state, 1, up()), play::Outcome::none);
        ++frames;
    }
    // The sprite's centre is over row 0 once 12 of the cell's 20 pixels are climbed: 9 frames.
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(state.phase, play::Phase::levelComplete);
    EXPECT_EQ(state.score, play::kCrystalPoints + play::kLevelPoints);
    EXPECT_EQ(state.lives, play::kStartLives + 1);

    // "LEVEL COMPLETE" holds for 2 s, nothing moves, then the next level is due.
    const std::string held = where(state.runner);
    EXPECT_EQ(runFrames(state, framesIn(2) - 1, right()), play::Outcome::none);
    EXPECT_EQ(where(state.runner), held);
    EXPECT_EQ(runFrames(state, 1, none()), play::Outcome::levelComplete);
    EXPECT_EQ(runFor(state, 1, none()), play::Outcome::none);  // told once

    play::startLevel(state, layoutOf({"======", "S....."}), 2);
    EXPECT_EQ(state.level, 2);
    EXPECT_EQ(state.phase, play::Phase::waiting);
    EXPECT_EQ(state.score, play::kCrystalPoints + play::kLevelPoints);
    EXPECT_EQ(state.lives, play::kStartLives + 1);
}

TEST(WayOut, TopRowIsNoWayOutWhileCrystalsRemain) {
    play::PlayState state = stateOf({"......", "S..H..", "######", "o....."});
    runFor(state, 0.55, right());
    runFor(state, 1, up());
    EXPECT_EQ(where(state.runner), "3,0,stand");
    EXPECT_EQ(state.phase, play::Phase::playing);
}

TEST(WayOut, LevelTwentyFiveEndsInVictory) {
    play::PlayState state = stateOf(kOneCrystal, play::kLastLevel);
    runFor(state, 0.55, right());
    runFor(state, 0.5, up());
    EXPECT_EQ(runFor(state, 3, none()), play::Outcome::victory);
    EXPECT_EQ(state.phase, play::Phase::victory);
    EXPECT_EQ(runFor(state, 1, none()), play::Outcome::none);
}

}  // namespace
