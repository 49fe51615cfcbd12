// The cost of the rules: one frame of level 1 with its three henchmen chasing, and one path search.
#include <benchmark/benchmark.h>

#include "core/built_in_levels.h"
#include "core/level_data.h"
#include "play/path_search.h"
#include "play_fixture.h"

namespace {

// Frames of level 1 with the runner walking to and fro; a new game whenever one ends.
void advanceOneFrame(benchmark::State& benchmarkState) {
    const play::LevelLayout layout = play::layoutFromLevel(builtInLevels[0]);
    play::PlayState state;
    play::startGame(state, layout, 1);
    std::uint32_t frame = 0;
    for (auto _ : benchmarkState) {
        const play::PlayInput input = (frame / 60) % 2 == 0 ? playtest::left() : playtest::right();
        if (play::advancePlay(state, playtest::kFrame60, input) != play::Outcome::none &&
            state.phase != play::Phase::playing) {
            play::startGame(state, layout, 1);
        }
        ++frame;
    }
}
BENCHMARK(advanceOneFrame);

// One henchman's search across level 1, from its bottom-right start to the top-left ladder.
void searchAcrossLevelOne(benchmark::State& benchmarkState) {
    play::PlayState state;
    play::startGame(state, play::layoutFromLevel(builtInLevels[0]), 1);
    for (auto _ : benchmarkState) {
        benchmark::DoNotOptimize(play::firstStepToward(state, {24, 18}, {8, 0}, -1));
    }
}
BENCHMARK(searchAcrossLevelOne);

}  // namespace

BENCHMARK_MAIN();
