// The LayerList walk: end and skip marks, and layers that rewrite the list while it is walked.
#include <gtest/gtest.h>

#include <string>

#include "core/layers.h"

namespace {

std::string calls;

void layerA(std::uint32_t*, std::int32_t) {
    calls += 'A';
}
void layerB(std::uint32_t*, std::int32_t) {
    calls += 'B';
}
void layerC(std::uint32_t*, std::int32_t) {
    calls += 'C';
}
void layerSwitchingToC(std::uint32_t*, std::int32_t) {
    calls += 'S';
    coreState().LayerList[1] = layerC;
    coreState().LayerList[2] = nullptr;
}
void layerEndingTheList(std::uint32_t*, std::int32_t) {
    calls += 'E';
    coreState().LayerList[1] = nullptr;
}

struct Case {
    LayerFn slots[3];
    const char* expected;
};

TEST(LayerList, WalkHonoursEndAndSkipMarks) {
    const Case cases[] = {
        {{layerA, layerB, layerC}, "ABC"}, {{layerA, skipLayer(), layerC}, "AC"},     {{layerA, nullptr, layerC}, "A"},
        {{nullptr, layerB, layerC}, ""},   {{skipLayer(), skipLayer(), layerB}, "B"},
    };
    for (const Case& c : cases) {
        for (int slot = 0; slot < 3; ++slot) {
            coreState().LayerList[slot] = c.slots[slot];
        }
        calls.clear();
        walkLayerList(nullptr, 2688);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(LayerList, RewrittenSlotsAreReadWhenTheWalkReachesThem) {
    coreState().LayerList[0] = layerSwitchingToC;
    coreState().LayerList[1] = layerA;
    coreState().LayerList[2] = layerB;
    calls.clear();
    walkLayerList(nullptr, 2688);
    EXPECT_EQ(calls, "SC");

    coreState().LayerList[0] = layerEndingTheList;
    coreState().LayerList[1] = layerA;
    calls.clear();
    walkLayerList(nullptr, 2688);
    EXPECT_EQ(calls, "E");
}

TEST(LayerList, ZeroFilledListDrawsNothingAndSlotThreeEnds) {
    EXPECT_EQ(coreState().LayerList[0], nullptr);  // zero-filled at start (each test runs in its own process)
    calls.clear();
    walkLayerList(nullptr, 2688);
    EXPECT_EQ(calls, "");
    EXPECT_EQ(coreState().LayerList[3], nullptr);
    EXPECT_TRUE(isSkipMark(skipLayer()));
    EXPECT_FALSE(isSkipMark(layerA));
}

}  // namespace
