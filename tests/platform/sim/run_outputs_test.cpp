// What a run hands back: the same outputs for the same options however many runs came before it,
// and the audio, the trace, the log and the state lines streamed to sinks, byte for byte what a
// kept run holds.
#include <gtest/gtest.h>

#include "tests/platform/sim/scenario.h"

namespace {

// Down to the menu, into the story and the first level: a run that changes most game records.
constexpr char kKeys[] = "10 DOWN\n12\n14 UP\n16\n20 ENTER\n22\n40 SPACE\n42\n";

sim::Options walk() {
    sim::Options options = scenario::frames(90);
    options.snapFrames = {30, 89};
    return options;
}

TEST(RunOutputs, ARunAfterAnotherInTheSameProcessGivesTheSameOutputs) {
    const sim::Run first = scenario::run(walk(), kKeys);
    scenario::run(scenario::frames(40), "5 LALT ENTER\n7\n20 3\n22\n");  // leaves full-screen records behind
    const sim::Run again = scenario::run(walk(), kKeys);
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.audio, first.audio);
    EXPECT_EQ(again.trace, first.trace);
    EXPECT_EQ(again.snapshots, first.snapshots);
    EXPECT_EQ(again.framesDrawn, first.framesDrawn);
}

// Every build, the full one with its state lines: what the sinks get is what a kept run holds.
TEST(RunOutputs, SinksGetWhatAKeptRunHoldsAndNothingIsKept) {
    for (const GameBuild build : {GameBuild::standard, GameBuild::early, GameBuild::full}) {
        sim::Options options = walk();
        options.build = build;
        options.stateLines = build == GameBuild::full;
        const sim::Run kept = scenario::run(options, kKeys);
        ASSERT_GT(kept.audio.size(), 0u);
        ASSERT_GT(kept.log.size(), 0u);
        ASSERT_EQ(kept.stateLines.size(), build == GameBuild::full ? kept.framesDrawn : 0u);

        std::vector<std::uint8_t> audio;
        std::vector<std::string> trace;
        std::string log;
        std::vector<std::string> stateLines;
        options.keepAudio = false;
        options.keepTrace = false;
        options.audioSink = [&audio](const std::uint8_t* bytes, std::size_t size) {
            audio.insert(audio.end(), bytes, bytes + size);
        };
        options.traceSink = [&trace](const std::string& line) { trace.push_back(line); };
        options.logSink = [&log](const char* text) { log += text; };
        options.stateSink = [&stateLines](const std::string& line) { stateLines.push_back(line); };
        const sim::Run streamed = scenario::run(options, kKeys);
        EXPECT_TRUE(streamed.audio.empty());
        EXPECT_TRUE(streamed.trace.empty());
        EXPECT_TRUE(streamed.log.empty());
        EXPECT_TRUE(streamed.stateLines.empty());
        EXPECT_EQ(streamed.audioBytes, kept.audio.size());
        EXPECT_EQ(audio, kept.audio);
        EXPECT_EQ(trace, kept.trace);
        EXPECT_EQ(log, kept.log);
        EXPECT_EQ(stateLines, kept.stateLines);
        EXPECT_EQ(streamed.snapshots, kept.snapshots);
    }
}

}  // namespace
