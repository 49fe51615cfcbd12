// The font's metrics and ink, and drawText's control codes.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "screens/text_drawing.h"
#include "test_frame.h"

namespace {

std::intptr_t metric(GlyphFn drawer, std::uint8_t character) {
    return static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(drawer(nullptr, 1, character, 0)));
}

// Pixels that differ from the background, as (x, y).
std::set<std::pair<int, int>> inked(const TestFrame& frame, std::uint32_t background) {
    std::set<std::pair<int, int>> result;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (frame.at(x, y) != background) {
                result.insert({x, y});
            }
        }
    }
    return result;
}

struct Bounds {
    int left = 640, top = 480, right = -1, bottom = -1;
};
Bounds boundsOf(const std::set<std::pair<int, int>>& points) {
    Bounds b;
    for (const auto& [x, y] : points) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

}  // namespace

TEST(FontMetrics, DrawersAreTheirOwnMetricTables) {
    EXPECT_EQ(metric(drawGlyphLarge, 10), 30);
    EXPECT_EQ(metric(drawGlyphSmall, 10), 25);
    EXPECT_EQ(metric(drawGlyphLarge, ' '), 128);
    EXPECT_EQ(metric(drawGlyphSmall, ' '), 64);
    // Glyphs advance like a space; other control codes and codes past the font do not draw.
    for (const std::uint8_t code : {0, 1, 9, 11, 16, 19, 31}) {
        EXPECT_EQ(metric(drawGlyphLarge, code), 0) << int(code);
        EXPECT_EQ(metric(drawGlyphSmall, code), 0) << int(code);
    }
    for (const std::uint8_t code : {91, 128, 255}) {
        EXPECT_EQ(metric(drawGlyphLarge, code), 128) << int(code);
    }
    EXPECT_EQ(screensState().glyphDrawer, &drawGlyphLarge);
}

TEST(FontInk, LargeAndSmallBlocksOfWhiteOnBlack) {
    struct Case {
        GlyphFn drawer;
        int dotWidth, dotPitch;
        std::vector<int> halfRows, fullRows;
        int inkRight, inkBottom;
    };
    const Case cases[] = {
        {drawGlyphLarge, 4, 5, {3, 6}, {4, 5}, 27, 26},
        {drawGlyphSmall, 2, 4, {3, 5}, {4}, 13, 21},
    };
    for (const Case& c : cases) {
        TestFrame frame;
        const int x0 = 100, y0 = 50;
        c.drawer(&frame.at(x0, y0), frame.pitch(), 'H', 0xFFFFFFFF);  // H: 42 42 7E 42 42
        const Bounds b = boundsOf(inked(frame, 0));
        EXPECT_EQ(b.left, x0 + c.dotWidth);
        EXPECT_EQ(b.right, x0 + c.inkRight);  // H has dots in columns 1 and 6 only
        EXPECT_EQ(b.top, y0 + 3);
        EXPECT_EQ(b.bottom, y0 + c.inkBottom);
        for (int k = 0; k < 5; ++k) {
            for (const int r : c.halfRows) {
                EXPECT_EQ(frame.at(x0 + c.dotWidth, y0 + c.dotPitch * k + r), 0x007F7F7Fu);
            }
            for (const int r : c.fullRows) {
                EXPECT_EQ(frame.at(x0 + c.dotWidth, y0 + c.dotPitch * k + r), 0x00FEFEFFu);
            }
            // The row under each dot row stays untouched.
            EXPECT_EQ(frame.at(x0 + c.dotWidth, y0 + c.dotPitch * k + c.halfRows.back() + 1), 0u);
        }
        EXPECT_TRUE(frame.outsideUntouched());
    }
}

TEST(FontInk, AtSignShowsSevenColumnsOnly) {
    TestFrame frame;
    drawGlyphLarge(frame.pixels(), frame.pitch(), '@', 0xFFFFFF);  // rows 1..3 have bit 0 set
    const Bounds b = boundsOf(inked(frame, 0));
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, 27);
}

TEST(FontInk, InkIsOredIntoTheBackgroundAndRepeatsChangeNothing) {
    TestFrame frame(0x00203040);
    drawText(frame.pixels(), frame.pitch(), "AB", 0x00FF00);
    const std::uint64_t once = frame.checksum();
    EXPECT_EQ(frame.at(8, 3), 0x00203040u | 0x007F00u);  // half row of A's top dots
    EXPECT_EQ(frame.at(8, 4), 0x00203040u | 0x00FE00u);  // full row
    drawText(frame.pixels(), frame.pitch(), "AB", 0x00FF00);
    EXPECT_EQ(frame.checksum(), once);
}

TEST(DrawText, NewlinesReturnToTheCallColumn) {
    TestFrame frame;
    std::uint32_t* start = &frame.at(40, 10);
    std::uint32_t* end = drawText(start, frame.pitch(), "A\nB", 0xFFFFFF);
    EXPECT_EQ(end, &frame.at(40 + 32, 40));
    // A inks rows 13..36; B's cell starts at row 40.
    std::set<std::pair<int, int>> a, bInk;
    for (const auto& p : inked(frame, 0)) {
        (p.second < 40 ? a : bInk).insert(p);
    }
    EXPECT_EQ(boundsOf(a).top, 13);
    EXPECT_EQ(boundsOf(a).bottom, 36);
    EXPECT_EQ(boundsOf(bInk).top, 43);

    TestFrame twice;
    EXPECT_EQ(drawText(&twice.at(0, 0), twice.pitch(), "\n\nX", 0xFFFFFF), &twice.at(32, 60));
}

TEST(DrawText, ColourCodes) {
    TestFrame frame;
    // 16 sets blue, green, red; a 0 among them does not end the text; 19 returns to the call's colour.
    const char text[] =
        "\x10\x80\xFF\x80"
        "A"
        "\x13"
        "A"
        "\x10\x00\x00\xFF"
        "A"
        "\x13\x13"
        "A";
    std::uint32_t* end = drawText(frame.pixels(), frame.pitch(), text, 0x0000FF);
    EXPECT_EQ(end, &frame.at(128, 0));
    EXPECT_EQ(frame.at(8, 4), 0x80FE80u);   // full row of the first A: red 80, green FE, blue 80
    EXPECT_EQ(frame.at(8, 3), 0x407F40u);   // half row
    EXPECT_EQ(frame.at(40, 4), 0x0000FFu);  // reset to the call's colour
    EXPECT_EQ(frame.at(72, 4), 0xFE0000u);  // red from 00 00 FF
    EXPECT_EQ(frame.at(104, 4), 0x0000FFu);
}

TEST(DrawText, EmptyTextSpacesAndControlBytesWriteNothing) {
    TestFrame frame;
    std::uint32_t* pen = &frame.at(10, 10);
    EXPECT_EQ(drawText(pen, frame.pitch(), "", 0xFFFFFF), pen);
    EXPECT_EQ(drawText(pen, frame.pitch(), "\x13\x01\x1F\x0B", 0xFFFFFF), pen);
    EXPECT_EQ(drawText(pen, frame.pitch(), "  ", 0xFFFFFF), pen + 64);
    EXPECT_TRUE(inked(frame, 0).empty());
}

TEST(DrawText, UsesTheCurrentGlyphDrawer) {
    TestFrame frame;
    screensState().glyphDrawer = drawGlyphSmall;
    EXPECT_EQ(drawText(frame.pixels(), frame.pitch(), "AB\nC", 0xFFFFFF), &frame.at(16, 25));
    screensState().glyphDrawer = drawGlyphLarge;
}
