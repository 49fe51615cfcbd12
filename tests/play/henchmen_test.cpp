// The henchmen: the path search, the chase and the catch, one henchman a cell, trapped and buried.
#include <gtest/gtest.h>

#include "play/path_search.h"
#include "play_fixture.h"

using namespace playtest;

namespace {

struct PathCase {
    const char* name;
    std::vector<std::string_view> map;
    play::CellPosition from;
    play::CellPosition to;
    play::Step expected;
    std::vector<play::CellPosition> openHoles = {};
};

// Two ladders up to the runner's row, one each side of the henchman at (3,3).
const std::vector<std::string_view> kTwoLadders = {"=======", "...S...", "=H===H=", ".H.?.H."};
// A ledge with a gap at column 1 down to the floor.
const std::vector<std::string_view> kLedge = {"======", "...?..", "=.====", "......"};

const PathCase pathCases[] = {
    {"TieGoesLeftFirst", kTwoLadders, {3, 3}, {3, 1}, play::Step::left},
    {"ShorterWayRight", kTwoLadders, {3, 3}, {4, 1}, play::Step::right},
    {"ShorterWayLeft", kTwoLadders, {3, 3}, {2, 1}, play::Step::left},
    {"UpTheLadder", kTwoLadders, {1, 3}, {1, 1}, play::Step::up},
    {"DownTheLadder", kTwoLadders, {5, 1}, {5, 3}, play::Step::down},
    {"RightBeforeDown", {"======", ".H.S..", ".H....", "......"}, {1, 1}, {2, 2}, play::Step::right},
    {"FallsDownAGap", kLedge, {3, 1}, {1, 3}, play::Step::left},
    // Out of reach up on the ledge: the nearest cell below it is (3,3).
    {"FallsAreOneWay", kLedge, {1, 3}, {3, 1}, play::Step::right},
    {"OutOfReachAndNearestAlready", kLedge, {3, 3}, {3, 1}, play::Step::none},
    {"AlreadyThere", kLedge, {3, 1}, {3, 1}, play::Step::none},
    {"UnsupportedOnlyFalls", {"======", ".S....", "......", "......"}, {1, 1}, {2, 3}, play::Step::down},
    // An open hole at (2,2) under the way: planned as the brick it was.
    {"PlansOverHoles", {"======", "S.....", "######"}, {1, 1}, {4, 1}, play::Step::right, {{2, 2}}},
    // The runner in a hole at (2,2) can be reached.
    {"RunnerInAHole", {"======", "S.....", "######"}, {4, 1}, {2, 2}, play::Step::left, {{2, 2}}},
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << "from " << c.from.column << "," << c.from.row << " to " << c.to.column << "," << c.to.row;
}

class HenchmanPaths : public testing::TestWithParam<PathCase> {};

TEST_P(HenchmanPaths, FirstStep) {
    const PathCase& c = GetParam();
    play::PlayState state = stateOf(c.map);
    state.henchmen.clear();
    for (const play::CellPosition hole : c.openHoles) {
        state.holes.push_back(play::Hole{hole.column, hole.row, play::HolePhase::open, 0});
    }
    EXPECT_EQ(play::firstStepToward(state, c.from, c.to, -1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, HenchmanPaths, testing::ValuesIn(pathCases),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(Henchmen, ChaseAndCatchTheRunner) {
    // 8 cells between them at 3.5 cells per second: the centres meet after a little over 2 s.
    play::PlayState state = stateOf({"======", "?........S", "##########"});
    runFor(state, 2, none());
    EXPECT_EQ(state.phase, play::Phase::playing);
    EXPECT_EQ(state.henchmen[0].actor.mode, play::Mode::walk);
    EXPECT_EQ(state.henchmen[0].actor.facing, play::Facing::right);
    EXPECT_EQ(runFor(state, 0.5, none()), play::Outcome::none);
    EXPECT_EQ(state.phase, play::Phase::dying);
    EXPECT_EQ(state.runner.mode, play::Mode::dead);
    EXPECT_EQ(runFor(state, 1, none()), play::Outcome::runnerDied);
    EXPECT_EQ(state.lives, play::kStartLives - 1);
    EXPECT_EQ(where(state.henchmen[0].actor), "0,1,stand");
    EXPECT_EQ(where(state.runner), "9,1,stand");
}

TEST(Henchmen, ClimbALadderAfterTheRunner) {
    play::PlayState state = stateOf(kTwoLadders);
    state.henchmen[0].actor.column = 2;  // nearer the left ladder
    runFor(state, 0.4, none());
    EXPECT_EQ(state.henchmen[0].actor.column, 1);
    EXPECT_EQ(state.henchmen[0].actor.mode, play::Mode::climb);
    EXPECT_EQ(state.henchmen[0].actor.step, play::Step::up);
}

TEST(Henchmen, OneHenchmanACell) {
    play::PlayState state = stateOf({"======", "??.........S", "############"});
    ASSERT_EQ(state.henchmen.size(), 2u);
    for (int frame = 0; frame < 120 && state.phase == play::Phase::playing; ++frame) {
        play::advancePlay(state, kFrame60, none());
        const play::Actor& a = state.henchmen[0].actor;
        const play::Actor& b = state.henchmen[1].actor;
        ASSERT_NE(play::centreCell(a), play::centreCell(b)) << "frame " << frame;
        ASSERT_LT(a.column, b.column) << "frame " << frame;
    }
    EXPECT_GE(state.henchmen[1].actor.column, 5);
}

TEST(Henchmen, TrappedInAHoleThenClimbOut) {
    play::PlayState state = stateOf({"======", "?.....S.....", "############"});
    runFor(state, 0.3, digLeft());
    ASSERT_EQ(state.holes.size(), 1u);
    int frames = 0;
    while (state.henchmen[0].actor.mode != play::Mode::trapped && frames < 240) {
        runFrames(state, 1, none());
        ++frames;
    }
    ASSERT_EQ(state.henchmen[0].actor.mode, play::Mode::trapped);
    EXPECT_EQ(where(state.henchmen[0].actor), "5,2,trapped");
    EXPECT_EQ(state.score, play::kTrapPoints);

    // The runner walks over the trapped henchman's head.
    runFor(state, 0.45, left());
    EXPECT_EQ(where(state.runner), "4,1,walk");
    runFor(state, 0.5, none());
    EXPECT_EQ(where(state.runner), "3,1,stand");
    EXPECT_EQ(state.phase, play::Phase::playing);

    // 2 s after falling in it climbs out upward, and does not fall back in.
    runFrames(state, framesIn(2) - static_cast<std::uint32_t>(framesIn(0.95)) - 2, none());
    EXPECT_EQ(state.henchmen[0].actor.mode, play::Mode::trapped);
    runFrames(state, 3, none());
    EXPECT_EQ(state.henchmen[0].actor.mode, play::Mode::climb);
    EXPECT_EQ(state.henchmen[0].actor.step, play::Step::up);
    runFor(state, 0.4, none());
    EXPECT_EQ(state.henchmen[0].actor.row, 1);
    EXPECT_EQ(state.henchmen[0].actor.mode, play::Mode::walk);
    EXPECT_EQ(state.henchmen[0].actor.facing, play::Facing::left);
    runFor(state, 0.6, none());
    EXPECT_EQ(state.phase, play::Phase::dying);  // it went on for the runner
    EXPECT_EQ(state.score, play::kTrapPoints);
}

TEST(Henchmen, BuriedByAClosingHoleComesBackOnTop) {
    // 18 cells to walk: the henchman falls into the hole after about 5.3 s, too late to climb
    // out before it closes at 5.8 s.
    play::PlayState state = stateOf({"......................", ".?..................S.", "######################"});
    state.crystal[play::cellIndex(21, 0)] = true;  // keeps the way out shut
    state.crystalsLeft = 1;
    state.wayOutOpen = false;
    runFor(state, 0.3, digLeft());
    runFor(state, 5.1, none());
    EXPECT_EQ(state.henchmen[0].actor.mode, play::Mode::trapped);
    EXPECT_EQ(state.score, play::kTrapPoints);
    runFor(state, 0.5, none());
    EXPECT_TRUE(state.holes.empty());
    EXPECT_EQ(state.score, play::kTrapPoints + play::kBuryPoints);
    EXPECT_EQ(state.henchmen[0].actor.column, 1);
    EXPECT_LE(state.henchmen[0].actor.row, 1);
    EXPECT_EQ(state.phase, play::Phase::playing);
}

TEST(Henchmen, RunnerInTheHoleHeDugIsCaughtThere) {
    // A henchman that walks into the open hole where the runner stands catches him.
    play::PlayState state = stateOf({"======", "S...?.", "######"});
    runFor(state, 0.3, digRight());
    runFor(state, 0.2, right());
    EXPECT_LE(runFor(state, 3, none()), play::Outcome::runnerDied);
    EXPECT_NE(state.lives, play::kStartLives + 1);
}

}  // namespace
