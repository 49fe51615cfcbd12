// One frame of each screen (main menu with its three layers, credits, story page, a level full of
// flow and sparkle cells) and a plain fill of the 640x480 frame, with each screen's cost reported
// as a multiple of the fill, with the instructions each frame takes where the kernel counts them.
// Each benchmark NAME has a twin NAME/cold that drives every cache level out before each frame
// (untimed), as the game finds them after sleeping between frames; cold frames are compared with
// the cold fill. With --benchmark_repetitions=N the figures are those of the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "instruction_counter.h"

#include "core/layers.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "screens/game_progress.h"
#include "screens/level_screen.h"
#include "screens/screen_change.h"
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

// Writes one word in every cache line of a buffer twice the size of the last-level cache, so that
// the next frame finds none of its own memory cached. Not timed.
void evictCaches(benchmark::State& state) {
    state.PauseTiming();
    static std::vector<std::uint8_t> sweep = [] {
        // Virtual machines may report no size or an absurd one (hundreds of megabytes).
        long size = sysconf(_SC_LEVEL3_CACHE_SIZE);
        if (size <= 0 || size > (64L << 20)) {
            size = 32L << 20;
        }
        return std::vector<std::uint8_t>(static_cast<std::size_t>(size) * 2);
    }();
    for (std::size_t i = 0; i < sweep.size(); i += 64) {
        ++sweep[i];
    }
    benchmark::ClobberMemory();
    state.ResumeTiming();
}

// Whether the running benchmark is a cold twin.
bool coldCaches = false;

// Reports the instructions per frame of the loop it was started before, where they are counted.
// The cold twins' counts would include the eviction and are left out.
void reportInstructions(benchmark::State& state, const InstructionCounter& counter) {
    const auto count = counter.read();
    if (count && state.iterations() > 0 && !coldCaches) {
        state.counters["instructions"] = static_cast<double>(*count) / static_cast<double>(state.iterations());
    }
}

// Walks the LayerList of the screen as it stands, with the clock moving on one frame each time.
void drawFrames(benchmark::State& state) {
    const InstructionCounter counter;
    for (auto _ : state) {
        if (coldCaches) {
            evictCaches(state);
        }
        coreState().frameClock += 65536;
        runFrame(frame());
        benchmark::ClobberMemory();
    }
    reportInstructions(state, counter);
}

void plainFill(benchmark::State& state) {
    prepare();
    std::uint32_t value = 0;
    const InstructionCounter counter;
    for (auto _ : state) {
        if (coldCaches) {
            evictCaches(state);
        }
        // The colour is a copy whose address no store can reach, so it stays in a register: a fill
        // that read it back from the stack at every store ran at a speed set by where the stack
        // happened to lie (4 KB aliasing with the stores).
        const std::uint32_t colour = ++value;
        std::uint32_t* const pixels = frame().pixels();
        const std::int32_t pitch = frame().pitch();
        for (int y = 0; y < 480; ++y) {
            std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
            for (int x = 0; x < 640; ++x) {
                row[x] = colour;
            }
        }
        benchmark::ClobberMemory();
    }
    reportInstructions(state, counter);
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
    std::fill(std::begin(screensState().TileMap.kinds), std::end(screensState().TileMap.kinds),
              tileKind::sparkleInFlow);
    drawFrames(state);
}

void levelOne(benchmark::State& state) {
    prepare();
    enterStory();
    startGame();
    screensState().decodedLevel = nullptr;  // undoes the flow and sparkle level, should it have run before
    runFrame(frame());
    drawFrames(state);
}

// Registers NAME and NAME/cold for each screen.
const bool registered = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> screens[] = {
        {"plainFill", plainFill}, {"mainMenu", mainMenu}, {"credits", credits},
        {"storyPage", storyPage}, {"levelOne", levelOne}, {"levelFullOfFlowAndSparkle", levelFullOfFlowAndSparkle}};
    for (const auto& [name, body] : screens) {
        benchmark::RegisterBenchmark(name, [body](benchmark::State& state) {
            coldCaches = false;
            body(state);
        });
    }
    for (const auto& [name, body] : screens) {
        // The sweep costs milliseconds a frame: a shorter minimum time keeps the run short.
        benchmark::RegisterBenchmark((std::string(name) + "/cold").c_str(), [body](benchmark::State& state) {
            coldCaches = true;
            body(state);
            coldCaches = false;
        })->MinTime(0.05);
    }
    return true;
}();

// The most each frame may cost, as a multiple of the fill.
const std::map<std::string, double> kLimits = {
    {"mainMenu", 3.0}, {"credits", 3.0}, {"storyPage", 1.5}, {"levelOne", 4.0}, {"levelFullOfFlowAndSparkle", 6.0}};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The fill a frame is compared with: the cold fill for a cold frame.
std::string fillFor(const std::string& name) {
    return name.ends_with("/cold") ? "plainFill/cold" : "plainFill";
}

// The limit of a screen, warm or cold.
std::string baseName(const std::string& name) {
    return name.ends_with("/cold") ? name.substr(0, name.size() - 5) : name;
}

// Prints the usual table, then each benchmark's CPU time per frame (the median of its repetitions)
// as a multiple of the fill's of its kind, and its instructions per frame.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_report_aggregates_only only the aggregates come here: then the
        // median stands for its repetitions.
        for (const Run& run : runs) {
            const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !isMedian) || run.iterations <= 0) {
                continue;
            }
            Figures& figures = figures_[run.run_name.function_name];
            if (isMedian) {
                figures = Figures{};
                figures.runs = static_cast<std::size_t>(run.repetitions);
                figures.fromMedian = true;
            } else if (figures.fromMedian) {
                continue;
            } else {
                ++figures.runs;
            }
            // An aggregate's accumulated time is scaled to its iterations, which are its
            // repetitions: per iteration it is the median's time per frame, as for a single run.
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            figures.nanoseconds.push_back(seconds * 1e9);
            const auto instructions = run.counters.find("instructions");
            if (instructions != run.counters.end()) {
                figures.instructions.push_back(instructions->second.value);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %6s %12s %10s %8s %16s\n", "frame", "runs", "us/frame", "x fill", "limit", "instructions");
        for (const auto& [name, figures] : figures_) {
            if (figures.nanoseconds.empty()) {
                continue;
            }
            const auto fill = figures_.find(fillFor(name));
            if (fill == figures_.end() || fill->second.nanoseconds.empty()) {
                continue;
            }
            const double fillNanoseconds = median(fill->second.nanoseconds);
            const double ns = median(figures.nanoseconds);
            const auto limit = kLimits.find(baseName(name));
            const std::string limitText = limit == kLimits.end() ? "" : std::to_string(limit->second).substr(0, 3);
            const std::string instructionText =
                figures.instructions.empty() ? "n/a"
                                             : std::to_string(static_cast<long long>(median(figures.instructions)));
            std::printf("%-28s %6zu %12.1f %10.2f %8s %16s\n", name.c_str(), figures.runs, ns / 1000.0,
                        ns / fillNanoseconds, limitText.c_str(), instructionText.c_str());
        }
    }

private:
    struct Figures {
        std::size_t runs = 0;
        bool fromMedian = false;
        std::vector<double> nanoseconds;
        std::vector<double> instructions;
    };
    std::map<std::string, Figures> figures_;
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
