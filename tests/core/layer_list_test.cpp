// The LayerList walk: end and skip marks, and layers that rewrite the list while it is walked.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// Row passes that note each band they are given: their letter and the band's first row.
std::string bands;
template <char name>
void rowPass(std::uint32_t*, std::int32_t, int top, int bottom) {
    bands += name + std::to_string(top) + "-" + std::to_string(bottom) + " ";
}
template <char name>
void queuingLayer(std::uint32_t* pixels, std::int32_t pitch) {
    drawRows(pixels, pitch, rowPass<name>);
}
void directLayer(std::uint32_t* pixels, std::int32_t pitch) {
    drawQueuedRows(pixels, pitch);
    bands += "D ";
}

// The bands of a whole frame for the passes named, in order.
std::string banded(const std::string& names) {
    std::string expected;
    for (int top = 0; top < kFrameRows; top += kBandRows) {
        for (const char name : names) {
            expected += name + std::to_string(top) + "-" + std::to_string(top + kBandRows) + " ";
        }
    }
    return expected;
}

}  // namespace

TEST(LayerList, RowPassesRunBandByBandAfterTheWalkAndAtOnceOutsideIt) {
    static_assert(kFrameRows % kBandRows == 0);
    // Outside a walk a pass draws the whole frame at once.
    bands.clear();
    queuingLayer<'T'>(nullptr, 2688);
    EXPECT_EQ(bands, "T0-480 ");

    const struct {
        LayerFn slots[4];
        std::string expected;
    } cases[] = {
        {{queuingLayer<'T'>, queuingLayer<'L'>, queuingLayer<'B'>, nullptr}, banded("TLB")},
        // A layer drawing straight into the frame has the passes before it drawn first.
        {{queuingLayer<'T'>, skipLayer(), directLayer, nullptr}, banded("T") + "D "},
        {{queuingLayer<'T'>, directLayer, queuingLayer<'B'>, nullptr}, banded("T") + "D " + banded("B")},
    };
    for (const auto& c : cases) {
        std::copy(std::begin(c.slots), std::end(c.slots), coreState().LayerList);
        bands.clear();
        walkLayerList(nullptr, 2688);
        EXPECT_EQ(bands, c.expected);
        // Nothing is left queued for the next frame.
        bands.clear();
        drawQueuedRows(nullptr, 2688);
        EXPECT_EQ(bands, "");
    }
    std::fill(std::begin(coreState().LayerList), std::end(coreState().LayerList), nullptr);
}
