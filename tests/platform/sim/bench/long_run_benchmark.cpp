// Benchmark of long simulated runs with gamesim's settings: the audio streamed to a sink that
// drops it, no trace kept. Reports frames per second and peak_growth_kb, how far the process's
// peak resident memory rose during the run; a run of any length should add next to nothing once a
// short run has come before it (the runs go from short to long).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>

#include "platform/sim/machine.h"

namespace {

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void longRun(benchmark::State& state) {
    const auto frames = static_cast<std::uint32_t>(state.range(0));
    long growth = 0;
    std::uint64_t audioBytes = 0;
    for (auto _ : state) {
        sim::Options options;
        options.frames = frames;
        options.keepAudio = false;
        options.keepTrace = false;
        options.audioSink = [&audioBytes](const std::uint8_t*, std::size_t size) { audioBytes += size; };
        const long before = peakResidentKilobytes();
        const sim::Run run = sim::runGame(options);
        benchmark::DoNotOptimize(run.framesDrawn);
        growth = peakResidentKilobytes() - before;
    }
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_growth_kb"] = static_cast<double>(growth);
    state.counters["audio_mb"] = static_cast<double>(audioBytes) / static_cast<double>(state.iterations()) / 1e6;
}

BENCHMARK(longRun)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
