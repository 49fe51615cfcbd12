// A level waits for the first play key; the give-up key; where the runner may dig; who a closing
// hole buries.
#include <gtest/gtest.h>

#include "play_fixture.h"

using namespace playtest;

namespace {

// A henchman three cells from the runner on a floor of bricks.
const std::vector<std::string_view> kChase = {"......", "S..?..", "######"};

play::PlayState waitingStateOf(const std::vector<std::string_view>& rows) {
    play::PlayState state;
    play::startGame(state, layoutOf(rows), 1);
    return state;
}

TEST(LevelStart, NothingMovesUntilTheFirstPlayKey) {
    play::PlayState state = waitingStateOf(kChase);
    EXPECT_EQ(state.phase, play::Phase::waiting);
    EXPECT_EQ(runFor(state, 10, none()), play::Outcome::none);
    EXPECT_EQ(state.phase, play::Phase::waiting);
    EXPECT_EQ(where(state.runner), "0,1,stand");
    EXPECT_EQ(where(state.henchmen[0].actor), "3,1,stand");
    EXPECT_EQ(state.lives, play::kStartLives);
}

// The first key starts the level and acts in that very frame, as it would in a started level.
TEST(LevelStart, TheStartingKeyActsAsUsual) {
    struct StartCase {
        const char* name;
        play::PlayInput input;
    };
    const StartCase cases[] = {
        {"right", right()}, {"left", left()}, {"up", up()}, {"down", down()}, {"dig right", digRight()},
    };
    for (const StartCase& c : cases) {
        play::PlayState waiting = waitingStateOf({"......", ".S.?..", "######"});
        play::PlayState started = stateOf({"......", ".S.?..", "######"});
        runFrames(waiting, 1, c.input);
        runFrames(started, 1, c.input);
        EXPECT_EQ(waiting.phase, play::Phase::playing) << c.name;
        EXPECT_EQ(where(waiting.runner), where(started.runner)) << c.name;
        EXPECT_EQ(waiting.runner.progress, started.runner.progress) << c.name;
        EXPECT_EQ(waiting.holes.size(), started.holes.size()) << c.name;
        EXPECT_EQ(where(waiting.henchmen[0].actor), where(started.henchmen[0].actor)) << c.name;
    }
}

// A death shows the runner dead, then the level as it began, waiting again.
TEST(LevelStart, AfterADeathTheLevelWaitsAgain) {
    play::PlayState state = waitingStateOf(kChase);
    runFrames(state, 1, right());
    int frames = 0;
    while (state.phase == play::Phase::playing && frames < 180) {
        runFrames(state, 1, none());
        ++frames;
    }
    EXPECT_EQ(state.phase, play::Phase::dying);
    EXPECT_EQ(state.runner.mode, play::Mode::dead);
    EXPECT_EQ(runFor(state, 2, none()), play::Outcome::runnerDied);
    EXPECT_EQ(state.phase, play::Phase::waiting);
    EXPECT_EQ(state.lives, play::kStartLives - 1);
    EXPECT_EQ(runFor(state, 5, none()), play::Outcome::none);
    EXPECT_EQ(where(state.henchmen[0].actor), "3,1,stand");
}

// The give-up key kills the runner for one life, the way out of a walled-in runner; while the
// runner is already dead, or the level is complete, it does nothing.
TEST(LevelStart, GiveUpCostsOneLife) {
    play::PlayState state = stateOf({"======", "=S=...", "======"});
    runFrames(state, 1, giveUp());
    EXPECT_EQ(state.phase, play::Phase::dying);
    EXPECT_EQ(state.runner.mode, play::Mode::dead);
    runFrames(state, 10, giveUp());
    EXPECT_EQ(runFor(state, 1, none()), play::Outcome::runnerDied);
    EXPECT_EQ(state.lives, play::kStartLives - 1);
    EXPECT_EQ(state.phase, play::Phase::waiting);
    // From the wait as well, without starting the level first.
    runFrames(state, 1, giveUp());
    EXPECT_EQ(state.phase, play::Phase::dying);

    play::PlayState last = stateOf({"======", "=S=..."});
    last.lives = 1;
    runFrames(last, 1, giveUp());
    EXPECT_EQ(runFor(last, 2, none()), play::Outcome::gameOver);

    play::PlayState complete = stateOf({"S....."});
    complete.phase = play::Phase::levelComplete;
    runFrames(complete, 1, giveUp());
    EXPECT_EQ(complete.phase, play::Phase::levelComplete);
}

// The runner digs only standing on ground: not on a ladder, not hanging on a bar.
TEST(DigPlace, NotFromALadderOrABar) {
    // Ladder at (2,1), bar at (3,1); beside each an open cell over a brick.
    for (const int column : {2, 3}) {
        play::PlayState state = stateOf({"======", "S.H-..", "######"});
        state.runner.column = column;
        runFor(state, 0.5, digRight());
        EXPECT_TRUE(state.holes.empty()) << column;
        EXPECT_EQ(play::centreCell(state.runner).column, column) << column;
    }
    // On the open cell left of the ladder the same dig is allowed.
    play::PlayState state = stateOf({"======", "S.H...", "######"});
    state.runner.column = 1;
    runFrames(state, 1, digRight());
    ASSERT_EQ(state.holes.size(), 1u);
    EXPECT_EQ(state.holes[0].column, 2);
    EXPECT_EQ(state.holes[0].row, 2);
}

// A closing hole judges the runner and the henchmen alike, by the cell that holds the centre of
// the sprite: inside, buried (henchman) or dead (runner); on the way in or out with the centre
// outside, not.
TEST(Burial, RunnerAndHenchmenJudgedByTheirCentre) {
    struct BurialCase {
        const char* name;
        bool henchman;
        play::Step step;
        int startRow;  // the figure's cell: the hole's row (2) or the row above
        double along;  // how far along its step, in cells
        bool buried;
    };
    const BurialCase cases[] = {
        {"runner falling in, centre inside", false, play::Step::down, 1, 0.6, true},
        {"runner falling in, centre above", false, play::Step::down, 1, 0.3, false},
        {"henchman falling in, centre inside", true, play::Step::down, 1, 0.6, true},
        {"henchman falling in, centre above", true, play::Step::down, 1, 0.3, false},
        {"henchman climbing out, centre inside", true, play::Step::up, 2, 0.3, true},
        {"henchman climbing out, centre above", true, play::Step::up, 2, 0.7, false},
    };
    for (const BurialCase& c : cases) {
        play::PlayState state = stateOf({"......", "S....?", "######", "======"});
        // Both figures are moved by hand; a block keeps them from meeting.
        state.holes.push_back(play::Hole{2, 2, play::HolePhase::closing, play::kHoleClosingTime - 1});
        play::Actor& figure = c.henchman ? state.henchmen[0].actor : state.runner;
        figure.column = 2;
        figure.row = c.startRow;
        figure.step = c.step;
        figure.speed = 1;  // stays where it is put during the one clock unit that closes the hole
        figure.progress = static_cast<std::int64_t>(c.along * static_cast<double>(play::kCellUnits));
        figure.mode = c.step == play::Step::up ? play::Mode::climb : play::Mode::fall;
        play::advancePlay(state, 1, none());
        EXPECT_TRUE(state.holes.empty()) << c.name;
        if (c.henchman) {
            EXPECT_EQ(state.score, c.buried ? play::kBuryPoints : 0u) << c.name;
            // A buried henchman is back on the top row above its start.
            EXPECT_EQ(figure.column, c.buried ? 5 : 2) << c.name;
            EXPECT_EQ(state.phase, play::Phase::playing) << c.name;
        } else {
            EXPECT_EQ(state.phase, c.buried ? play::Phase::dying : play::Phase::playing) << c.name;
        }
        if (!c.buried) {
            EXPECT_NE(play::centreCell(figure), (play::CellPosition{2, 2})) << c.name;
        }
    }
}

}  // namespace
