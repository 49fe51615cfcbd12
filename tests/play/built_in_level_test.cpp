// The rules on built-in level 1: its decoding, the state line, and the same game at 60, 75 and
// 100 Hz.
#include <gtest/gtest.h>

#include "core/built_in_levels.h"
#include "core/level_data.h"
#include "play/state_line.h"
#include "play_fixture.h"

using namespace playtest;

namespace {

play::PlayState levelOne() {
    play::PlayState state;
    play::startGame(state, play::layoutFromLevel(builtInLevels[0]), 1);
    return state;
}

TEST(BuiltInLevel, LevelOneDecodes) {
    const play::PlayState state = levelOne();
    EXPECT_EQ(state.layout.runnerStart, (play::CellPosition{14, 13}));
    ASSERT_EQ(state.henchmen.size(), 3u);
    EXPECT_EQ(state.henchmen[0].start, (play::CellPosition{14, 9}));
    EXPECT_EQ(state.henchmen[1].start, (play::CellPosition{1, 10}));
    EXPECT_EQ(state.henchmen[2].start, (play::CellPosition{24, 18}));
    EXPECT_EQ(state.crystalsLeft, 16);
    EXPECT_EQ(state.ground[play::cellIndex(8, 0)], play::Ground::ladder);
    EXPECT_EQ(state.ground[play::cellIndex(9, 0)], play::Ground::bar);
    EXPECT_EQ(state.ground[play::cellIndex(0, 1)], play::Ground::brick);
    EXPECT_EQ(state.ground[play::cellIndex(20, 2)], play::Ground::block);
    EXPECT_TRUE(state.crystal[play::cellIndex(0, 3)]);
    EXPECT_EQ(state.ground[play::cellIndex(14, 13)], play::Ground::empty);
}

TEST(BuiltInLevel, StateLine) {
    play::PlayState state = levelOne();
    EXPECT_EQ(play::formatStateLine(1, "level", state),
              "1 screen=level level=1 score=0 lives=10 runner=14,13,stand crystals=16 "
              "henchmen=14,9,stand;1,10,stand;24,18,fall holes=-");
    state.holes.push_back(play::Hole{3, 4, play::HolePhase::open, 0});
    state.holes.push_back(play::Hole{5, 6, play::HolePhase::closing, 0});
    state.henchmen.resize(1);
    state.henchmen[0].actor.mode = play::Mode::trapped;
    state.runner.mode = play::Mode::dig;
    state.score = 123456;
    state.lives = 1000;
    EXPECT_EQ(play::formatStateLine(4294967295u, "records", state),
              "4294967295 screen=records level=1 score=123456 lives=1000 runner=14,13,dig crystals=16 "
              "henchmen=14,9,trapped holes=3,4;5,6");
    state.henchmen.clear();
    EXPECT_NE(play::formatStateLine(2, "menu", state).find(" henchmen=- holes="), std::string::npos);
    EXPECT_EQ(play::formatStateLine(0, "menu", play::PlayState{}),
              "0 screen=menu level=1 score=0 lives=10 runner=0,0,stand crystals=0 henchmen=- holes=-");
}

// The keys held from each time on, in seconds; the changes fall on frames at all three rates.
struct ScriptStep {
    double from;
    play::PlayInput input;
};
using Script = std::vector<ScriptStep>;
const Script kLevelOneScript = {
    {0.0, left()}, {0.6, digLeft()}, {1.2, right()}, {2.4, digRight()}, {3.0, right()},
    {3.6, up()},   {4.8, left()},    {6.0, none()},  {6.6, down()},     {8.4, none()},
};
// A hole dug in the henchman's way: it falls in, climbs out, is trapped again in a second hole.
const std::vector<std::string_view> kTrapLevel = {"======", "?.........S.....", "################"};
const Script kTrapScript = {{0.0, digLeft()}, {0.4, right()}, {0.6, digLeft()}, {1.0, none()}};
constexpr double kScriptEnd = 12.0;

// The cells each figure went through, in order, and what the game came to.
struct Trace {
    std::vector<std::vector<play::CellPosition>> paths;
    std::uint32_t score = 0;
    std::uint32_t lives = 0;
    play::Phase phase = play::Phase::playing;
    std::vector<play::Outcome> outcomes;
};

void note(std::vector<play::CellPosition>& path, const play::Actor& actor) {
    const play::CellPosition cell = play::centreCell(actor);
    if (path.empty() || !(path.back() == cell)) {
        path.push_back(cell);
    }
}

Trace play(play::PlayState state, const Script& script, std::uint32_t delta, std::uint32_t rate) {
    Trace trace;
    trace.paths.resize(1 + state.henchmen.size());
    const auto frames = static_cast<std::uint32_t>(kScriptEnd * rate);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double now = static_cast<double>(frame) / rate;
        play::PlayInput input;
        for (const ScriptStep& step : script) {
            if (now + 1e-9 >= step.from) {
                input = step.input;
            }
        }
        const play::Outcome outcome = play::advancePlay(state, delta, input);
        if (outcome != play::Outcome::none) {
            trace.outcomes.push_back(outcome);
        }
        note(trace.paths[0], state.runner);
        for (std::size_t i = 0; i < state.henchmen.size(); ++i) {
            note(trace.paths[1 + i], state.henchmen[i].actor);
        }
    }
    trace.score = state.score;
    trace.lives = state.lives;
    trace.phase = state.phase;
    return trace;
}

std::string describe(const std::vector<play::CellPosition>& path) {
    std::string text;
    for (const play::CellPosition cell : path) {
        text += std::to_string(cell.column) + "," + std::to_string(cell.row) + " ";
    }
    return text;
}

TEST(RefreshRates, SixtySeventyFiveAndHundredHertzPlayAlike) {
    struct Game {
        const char* name;
        play::PlayState start;
        const Script& script;
    };
    const Game games[] = {{"level 1", levelOne(), kLevelOneScript}, {"trap", stateOf(kTrapLevel), kTrapScript}};
    for (const Game& game : games) {
        const Trace at60 = play(game.start, game.script, kFrame60, 60);
        for (const auto& [delta, rate] : {std::pair{kFrame75, 75u}, std::pair{kFrame100, 100u}}) {
            const Trace other = play(game.start, game.script, delta, rate);
            ASSERT_EQ(other.paths.size(), at60.paths.size());
            for (std::size_t i = 0; i < at60.paths.size(); ++i) {
                EXPECT_EQ(describe(other.paths[i]), describe(at60.paths[i]))
                    << game.name << ", " << rate << " Hz, figure " << i;
            }
            EXPECT_EQ(other.score, at60.score) << game.name << ", " << rate << " Hz";
            EXPECT_EQ(other.lives, at60.lives) << game.name << ", " << rate << " Hz";
            EXPECT_EQ(other.phase, at60.phase) << game.name << ", " << rate << " Hz";
            EXPECT_EQ(other.outcomes, at60.outcomes) << game.name << ", " << rate << " Hz";
        }
        // The games are worth comparing: figures went places, the runner died or scored.
        EXPECT_GT(at60.paths[0].size(), 2u) << game.name << ": " << describe(at60.paths[0]);
        EXPECT_GT(at60.paths[1].size(), 4u) << game.name << ": " << describe(at60.paths[1]);
        EXPECT_TRUE(!at60.outcomes.empty() || at60.score > 0) << game.name;
    }
}

}  // namespace
