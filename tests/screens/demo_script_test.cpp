// The demo's script reader: the lines it plays, the lines it refuses, and the built-in scripts.
#include "screens/demo_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string heldKeys(const play::PlayInput& input) {
    std::string keys;
    keys += input.left ? "L" : "";
    keys += input.right ? "R" : "";
    keys += input.up ? "U" : "";
    keys += input.down ? "D" : "";
    keys += input.dig ? "C" : "";
    keys += input.giveUp ? "G" : "";
    return keys;
}

TEST(DemoScript, ReadsFramesAndPlayKeysSkippingCommentsAndBlankLines) {
    std::vector<DemoKeyStep> steps;
    ASSERT_TRUE(
        readDemoScript("\xEF\xBB\xBF# a comment\n2 RIGHT\n\n  26\t# released\r\n26 KP_8 LCTRL\n40 0xCB G\n"
                       "41 KP_2 KP_4 KP_6 RCTRL UP DOWN",
                       &steps));
    ASSERT_EQ(steps.size(), 5u);
    const std::vector<std::pair<std::uint32_t, std::string>> expected = {
        {2, "R"}, {26, ""}, {26, "UC"}, {40, "LG"}, {41, "LRUDC"}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].frame, expected[i].first) << i;
        EXPECT_EQ(heldKeys(steps[i].input), expected[i].second) << i;
    }
}

TEST(DemoScript, RefusesLinesItCannotReplay) {
    for (const char* text : {
             "5 SPACE\n",        // pauses: not a play key
             "5 ESCAPE\n",       // would end the game
             "5 RIGHTT\n",       // no such key
             "5 0x00\n",         // no key has the code 0
             "5 0x1FF\n",        // no code above 0xFF
             "x5 RIGHT\n",       // no frame number
             "-5 RIGHT\n",       // no sign
             "4294967296 UP\n",  // frame numbers are 32-bit
             "9 UP\n8 DOWN\n",   // frames in order
         }) {
        std::vector<DemoKeyStep> steps;
        EXPECT_FALSE(readDemoScript(text, &steps)) << text;
    }
}

// The scripts compiled in are the level solutions, one per level.
TEST(DemoScript, EveryLevelHasItsSolution) {
    for (int level = 1; level <= play::kLastLevel; ++level) {
        EXPECT_GT(demoScript(level).size(), 2u) << level;
    }
    const std::vector<DemoKeyStep> first = demoScript(1);
    EXPECT_EQ(first[0].frame, 2u);  // level-01.keys begins "2 RIGHT"
    EXPECT_EQ(heldKeys(first[0].input), "R");
}

}  // namespace
