// One frame of each screen (main menu with its three layers, credits, story page, a level full of
// flow and sparkle cells) and a plain fill of the 640x480 frame, with each screen's cost reported
// as a multiple of the fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "display/layers.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "screens/level_screen.h"
#include "screens/screen_flow.h"
#include "test_frame.h"

namespace {

TestFrame& frame() {
    static TestFrame buffer;
    return buffer;
}

void prepare() {
    static const bool ready = [] {
        fakeHost().timeStampStep = 0x000000013579BDF1ull;
        runFrame(frame());
        return true;
    }();
    (void)ready;
}

// Walks the LayerList of the screen as it stands, with the clock moving on one frame each time.
void drawFrames(benchmark::State& state) {
    for (auto _ : state) {
        frameClock += 65536;
        runFrame(frame());
        benchmark::ClobberMemory();
    }
}

void plainFill(benchmark::State& state) {
    prepare();
    std::uint32_t value = 0;
    for (auto _ : state) {
        ++value;
        for (int y = 0; y < 480; ++y) {
            std::uint32_t* row = pixelAt(frame().pixels(), frame().pitch(), 0, y);
            std::fill(row, row + 640, value);
        }
        benchmark::ClobberMemory();
    }
}

void mainMenu(benchmark::State& state) {
    prepare();
    enterMenu();
    drawFrames(state);
}

void credits(benchmark::State& state) {
    prepare();
    enterMenu();
    enterCredits();
    drawFrames(state);
}

void storyPage(benchmark::State& state) {
    prepare();
    enterStory();
    drawFrames(state);
}

void levelFullOfFlowAndSparkle(benchmark::State& state) {
    prepare();
    enterStory();
    startGame();
    runFrame(frame());  // decodes level 1 and builds the tile tables
    std::fill(std::begin(TileMap.kinds), std::end(TileMap.kinds), tileKind::sparkleInFlow);
    drawFrames(state);
}

void levelOne(benchmark::State& state) {
    prepare();
    enterStory();
    startGame();
    runFrame(frame());
    drawFrames(state);
}

BENCHMARK(plainFill);
BENCHMARK(mainMenu);
BENCHMARK(credits);
BENCHMARK(storyPage);
BENCHMARK(levelOne);
BENCHMARK(levelFullOfFlowAndSparkle);

// Prints the usual table, then each benchmark's CPU time per frame as a multiple of the fill's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                nanoseconds_[run.benchmark_name()] = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto fill = nanoseconds_.find("plainFill");
        if (fill == nanoseconds_.end() || fill->second <= 0) {
            return;
        }
        std::printf("\n%-28s %12s %10s\n", "frame", "us/frame", "x fill");
        for (const auto& [name, ns] : nanoseconds_) {
            std::printf("%-28s %12.1f %10.2f\n", name.c_str(), ns / 1000.0, ns / fill->second);
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
