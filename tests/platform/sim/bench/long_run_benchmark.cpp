// Benchmark of long simulated runs with gamesim's settings: the audio, the trace, the event log
// and (in the full build) the state lines streamed to sinks that count and drop them, nothing of
// them kept. Reports frames per second and peak_growth_kb, how far the process's peak resident
// memory rose during the run; a run of any length should add next to nothing once a short run
// has come before it (the runs go from short to long). longRun/FRAMES/BUILD: BUILD 0 standard,
// 1 early, 2 full. The day-long argument (5.2 M frames, some 20 minutes a build) is there to be
// picked with --benchmark_filter.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstring>

#include "platform/sim/machine.h"

namespace {

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void longRun(benchmark::State& state) {
    const auto frames = static_cast<std::uint32_t>(state.range(0));
    const GameBuild builds[] = {GameBuild::standard, GameBuild::early, GameBuild::full};
    long growth = 0;
    std::uint64_t audioBytes = 0;
    std::uint64_t textBytes = 0;
    for (auto _ : state) {
        sim::Options options;
        options.frames = frames;
        options.build = builds[state.range(1)];
        options.keepAudio = false;
        options.keepTrace = false;
        options.stateLines = options.build == GameBuild::full;
        options.audioSink = [&audioBytes](const std::uint8_t*, std::size_t size) { audioBytes += size; };
        options.traceSink = [&textBytes](const std::string& line) { textBytes += line.size() + 1; };
        options.logSink = [&textBytes](const char* text) { textBytes += std::strlen(text); };
        options.stateSink = [&textBytes](const std::string& line) { textBytes += line.size() + 1; };
        const long before = peakResidentKilobytes();
        const sim::Run run = sim::runGame(options);
        benchmark::DoNotOptimize(run.framesDrawn);
        growth = peakResidentKilobytes() - before;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames) * iterations, benchmark::Counter::kIsRate);
    state.counters["peak_growth_kb"] = static_cast<double>(growth);
    state.counters["audio_mb"] = static_cast<double>(audioBytes) / iterations / 1e6;
    state.counters["text_mb"] = static_cast<double>(textBytes) / iterations / 1e6;
}

BENCHMARK(longRun)
    ->ArgsProduct({{1000, 20000, 100000, 5200000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
