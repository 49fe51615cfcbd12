// Benchmarks of ticks of sound: the sequencer's stepTick and the generator's renderTick, with all
// three channels sounding and the noise and the envelope running, and the ten built-in songs as
// songrender plays them. Report microseconds per tick and the real-time factor (seconds of sound
// rendered per second of work).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "music/music_player.h"
#include "music/sequencer.h"
#include "music/song_compiler.h"
#include "music/song_table.h"
#include "music/tone_generator.h"

namespace {

// A: tone and noise; B: the envelope (a triangle) as its volume; C: a plain tone. Each channel
// restarts its note every row, so the instruments and ornaments keep moving too.
std::string busySong(int noisePeriod, int envelopeValue) {
    return "instrument noisy\n0 vol 15 noise " + std::to_string(noisePeriod) + "\nloop\n+1 vol 13 noise " +
           std::to_string(noisePeriod) +
           "\n"
           "instrument buzz\n0 env 14\nloop\n0 env keep\n"
           "instrument plain\n0 vol 15\nloop\n-1 vol 12\n"
           "ornament arp\n0 4 7\n"
           "pattern p\n" +
           std::to_string(envelopeValue) +
           " | C-3 noisy arp | E-2 buzz arp | G-4 plain arp\n"
           ". | D-3 | F-2 | A-4\n. | E-3 | G-2 | B-4\n. | F-3 | A-2 | C-5\n"
           "positions\nspeed 6\np\n";
}

void tick(benchmark::State& state, int noisePeriod, int envelopeValue) {
    CompiledSong song = compileSong(busySong(noisePeriod, envelopeValue), "benchmark.txt");
    if (!song.ok()) {
        state.SkipWithError(song.error.c_str());
        return;
    }
    MusicPlayer player;
    player.chip.noiseShift = 0x0000FFFF;
    startSongData(player.sequencer, song.bytes.data(), static_cast<std::uint32_t>(song.bytes.size()), 0.0f);
    std::uint32_t ticksLeft = 0;
    for (auto _ : state) {
        if (ticksLeft == 0) {
            ticksLeft = stepRow(player.sequencer);
        }
        stepTick(player.sequencer, player.chip);
        renderTick(player.chip, player.mix);
        --ticksLeft;
        benchmark::DoNotOptimize(player.mix.MixBlock);
    }
    state.counters["realtime_factor"] = benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate);
}

// Typical settings: a drum-like noise period and a buzzing envelope.
void BM_TickTypical(benchmark::State& state) {
    tick(state, 12, 20);
}
// The hardest case: the noise register shifts and the envelope moves at every step.
void BM_TickEveryStepChanges(benchmark::State& state) {
    tick(state, 0, 1);
}

// Built-in song N from its start, one tick per iteration, starting over after a minute.
void BM_BuiltInSong(benchmark::State& state) {
    MusicPlayer player;
    std::uint32_t ticksLeft = 0;
    int ticksPlayed = 3000;
    for (auto _ : state) {
        if (ticksPlayed == 3000) {
            player = MusicPlayer{};
            player.chip.noiseShift = 0x0000FFFF;
            startSong(player.sequencer, static_cast<std::uint8_t>(state.range(0)));
            ticksLeft = 0;
            ticksPlayed = 0;
        }
        if (ticksLeft == 0) {
            ticksLeft = stepRow(player.sequencer);
        }
        stepTick(player.sequencer, player.chip);
        renderTick(player.chip, player.mix);
        --ticksLeft;
        ++ticksPlayed;
        benchmark::DoNotOptimize(player.mix.MixBlock);
    }
    state.counters["realtime_factor"] = benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_TickTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickEveryStepChanges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuiltInSong)->DenseRange(2, 11)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
