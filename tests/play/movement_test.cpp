// The runner's moves on small hand-made levels: support, falls, bars, ladders, walking speeds.
#include <gtest/gtest.h>

#include "play_fixture.h"

using namespace playtest;

namespace {

struct Hold {
    play::PlayInput input;
    double seconds;
};

struct MoveCase {
    const char* name;
    std::vector<std::string_view> map;
    std::vector<Hold> holds;
    const char* expected;  // where the runner is after the holds and one idle second
};

const MoveCase moveCases[] = {
    {"FallsToTheFloor", {"======", "S.....", "......", "......"}, {}, "0,3,stand"},
    {"BottomRowHolds",
     {"======", "......", "......", "......", "......", "......", "......", "......", "......", "......",
      "......", "......", "......", "......", "......", "......", "......", "......", "......", "S....."},
     {},
     "0,19,stand"},
    {"BarCatchesAFall", {"======", "S.....", "......", "-.....", "......", "......"}, {}, "0,3,hang"},
    {"LadderBelowHolds", {"======", "S.....", "H.....", "H....."}, {}, "0,1,stand"},
    {"HenchmanBelowHolds", {"======", "S=", "?="}, {}, "0,1,stand"},
    {"WalksToABlock", {"======", "S..=", "####"}, {{right(), 2}}, "2,1,stand"},
    // 0.5 s at 5 cells per second is half way into the third cell: the step is finished.
    {"WalkFinishesItsStep", {"======", "S.....", "######"}, {{right(), 0.5}}, "3,1,stand"},
    {"WalkTurnsBackHalfWay", {"======", "S.....", "######"}, {{right(), 0.1}, {left(), 0.1}}, "0,1,stand"},
    {"WalksOffAnEdgeAndFalls", {"======", "S.....", "=.....", "......"}, {{right(), 0.2}}, "1,3,stand"},
    // Hand over hand at 4 cells per second: 0.5 s ends exactly on the third bar cell.
    {"HandOverHand", {"======", "S----=", "=.....", "......"}, {{right(), 0.5}}, "2,1,hang"},
    {"HandOverHandToTheEnd", {"======", "S----=", "=.....", "......"}, {{right(), 3}}, "4,1,hang"},
    {"DropsFromABar", {"======", "S----=", "=.....", "......"}, {{right(), 0.25}, {down(), 0.1}}, "1,3,stand"},
    {"ClimbsUpAndStepsOffTheTop", {"======", "..=...", ".H=...", "SH...."}, {{right(), 0.2}, {up(), 2}}, "1,1,stand"},
    {"LadderUnderABlock", {"======", ".==...", ".H=...", "SH...."}, {{right(), 0.2}, {up(), 2}}, "1,2,climb"},
    {"ClimbsDownALadder",
     {"======", "S.....", "=H....", ".H....", ".H...."},
     {{right(), 0.2}, {down(), 2}},
     "1,4,climb"},
    {"UpOffALadderIsNothing", {"======", "S.....", "######"}, {{up(), 1}, {down(), 1}}, "0,1,stand"},
    {"TurnsOntoALadderWithBothKeys",
     {"======", "=H====", "SH....", "######"},
     {{play::PlayInput{false, true, true, false, false}, 1}},
     "1,1,climb"},
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << "ends at " << c.expected;
}

class RunnerMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(RunnerMoves, EndsWhereExpected) {
    const MoveCase& c = GetParam();
    play::PlayState state = stateOf(c.map);
    for (const Hold& hold : c.holds) {
        runFor(state, hold.seconds, hold.input);
    }
    runFor(state, 1, none());
    EXPECT_EQ(where(state.runner), c.expected);
    EXPECT_EQ(state.phase, play::Phase::playing);
}

INSTANTIATE_TEST_SUITE_P(Rules, RunnerMoves, testing::ValuesIn(moveCases),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Speeds in cells per second, timed by the frame at which the runner reaches its cell.
TEST(RunnerSpeeds, WalkClimbAndFallTakeTheirTime) {
    struct SpeedCase {
        std::vector<std::string_view> map;
        play::PlayInput input;
        std::uint32_t frames;  // for the first cell moved: 60 / speed
        play::CellPosition from;
    };
    const SpeedCase cases[] = {
        {{"======", "S.....", "######"}, right(), 12, {0, 1}},           // walk, 5 cells/s
        {{"======", "S----=", "=....."}, right(), 15, {0, 1}},           // hand over hand, 4
        {{"======", ".S....", ".H....", ".H...."}, down(), 15, {1, 1}},  // down a ladder, 4
        {{"======", "S.....", "......", "......"}, none(), 8, {0, 1}},   // a fall of 1 cell, 8
    };
    for (const SpeedCase& c : cases) {
        play::PlayState state = stateOf(c.map);
        runFrames(state, c.frames - 1, c.input);
        EXPECT_FALSE(state.runner.step == play::Step::none) << "still on its way after " << c.frames - 1;
        runFrames(state, 1, c.input);
        const bool arrived = state.runner.column != c.from.column || state.runner.row != c.from.row;
        EXPECT_TRUE(arrived) << "one cell after " << c.frames << " frames";
    }
}

}  // namespace
