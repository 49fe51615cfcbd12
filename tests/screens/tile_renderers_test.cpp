// The tile renderers and the two tables they build on first use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/layers.h"
#include "core/level_data.h"
#include "screens/lookup_tables.h"
#include "screens/tile_renderers.h"
#include "screens/tile_tables.h"
#include "test_frame.h"

namespace {

class TileTest : public ::testing::Test {
protected:
    void SetUp() override { buildLookupTables(); }
    std::uint32_t* cell(int x, int y) { return &frame.at(x, y); }
    TestFrame frame{0x00102030};
};

}  // namespace

TEST_F(TileTest, BrickCourses) {
    drawBrickTile(cell(0, 0), frame.pitch());
    auto course = [&](int r) {
        std::string s;
        for (int c = 0; c < 21; ++c) {
            const std::uint32_t p = frame.at(c, r);
            s += p == 0xCF2020 ? 'B' : p == 0 ? 'J' : '?';
        }
        return s;
    };
    const std::string upper = "BBBBBJBBBBBBJBBBBBBJB";
    const std::string lower = "BJBBBBBBJBBBBBBJBBBBB";
    const std::string joint(21, 'J');
    for (int r = 0; r < 20; ++r) {
        const std::string& expected = r % 5 == 4 ? joint : (r / 5) % 2 == 0 ? upper : lower;
        EXPECT_EQ(course(r), expected) << "row " << r;
    }
    EXPECT_EQ(frame.at(21, 0), 0x00102030u);
    EXPECT_EQ(frame.at(0, 20), 0x00102030u);
}

TEST_F(TileTest, FlowWaveIsBuiltAfterTheFirstOverlay) {
    for (const std::uint32_t entry : screensState().FlowWaveTable) {
        ASSERT_EQ(entry, 0u);
    }
    coreState().frameClock = 0x00370000;
    drawFlowOverlay(cell(0, 0), frame.pitch(), 0);
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 21; ++c) {
            ASSERT_EQ(frame.at(c, r), 0x00102030u);  // the first overlay adds nothing
        }
    }
    EXPECT_EQ(screensState().FlowWaveTable[0], 0u);
    EXPECT_EQ(screensState().FlowWaveTable[1], 0x030406u);
    EXPECT_EQ(screensState().FlowWaveTable[16], 0x2D3B3Fu);
    EXPECT_EQ(screensState().FlowWaveTable[32], 0x3F2D00u);
    EXPECT_EQ(screensState().FlowWaveTable[63], 0x030000u);
    for (int m = 64; m < 128; ++m) {
        EXPECT_EQ(screensState().FlowWaveTable[m], 0u);
    }
    for (int m = 43; m < 64; ++m) {
        EXPECT_EQ(screensState().FlowWaveTable[m] & 0x00FF00, 0u) << m;
    }

    drawFlowOverlay(cell(21, 0), frame.pitch(), 0);  // the next overlay shows the wave
    // Index ((t >> 15) - 20i - r + 31 - |c - 10|) & 127 with t >> 15 = 0x6E.
    for (const auto& [r, c] : {std::pair{0, 10}, {5, 0}, {19, 20}, {7, 13}}) {
        const std::uint32_t index =
            (0x6Eu + 31 - static_cast<std::uint32_t>(r) - static_cast<std::uint32_t>(std::abs(c - 10))) & 127;
        EXPECT_EQ(frame.at(21 + c, r), 0x00102030u + screensState().FlowWaveTable[index]) << r << "," << c;
    }
}

TEST_F(TileTest, SparklePagesAreGeneratedAfterTheFirstSparkle) {
    coreState().frameClock = 0x12345678;
    drawSparkle(cell(0, 0), frame.pitch(), 3, 4);
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 21; ++c) {
            ASSERT_EQ(frame.at(c, r), 0x00102030u);
        }
    }
    const std::uint8_t* page0 = screensState().SparkleTextures[0];
    EXPECT_EQ(page0[10 * 21 + 10], 12);
    EXPECT_EQ(page0[0 * 21 + 10], 127);
    EXPECT_EQ(page0[20 * 21 + 10], 127);
    EXPECT_EQ(page0[10 * 21 + 0], 127);
    EXPECT_EQ(page0[10 * 21 + 20], 127);
    for (int m = 0; m < 16; ++m) {
        int inside = 0;
        for (int row = 0; row < 21; ++row) {
            for (int column = 0; column < 21; ++column) {
                const std::uint8_t value = screensState().SparkleTextures[m][row * 21 + column];
                EXPECT_LE(value, 127);
                if (std::abs(row - 10) + std::abs(column - 10) > 10) {
                    EXPECT_EQ(value, 0) << "page " << m << " " << row << "," << column;
                } else {
                    inside += value != 0 ? 1 : 0;
                }
            }
        }
        EXPECT_GT(inside, 100) << "page " << m;
    }

    // The next sparkle adds the three pages' bytes, row 20 of the pages unseen.
    TestFrame second(0x00102030);
    drawSparkle(&second.at(0, 0), second.pitch(), 3, 4);
    const std::uint32_t t = coreState().frameClock;
    const std::uint8_t* red = screensState().SparkleTextures[((3u ^ 4u) - (t >> 19)) & 15];
    const std::uint8_t* green = screensState().SparkleTextures[((t >> 18) + 12) & 15];
    const std::uint8_t* blue = screensState().SparkleTextures[(0u - 32 - (t >> 20)) & 15];
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 21; ++c) {
            const int k = r * 21 + c;
            ASSERT_EQ(second.at(c, r),
                      0x00102030u + (std::uint32_t(red[k]) << 16 | std::uint32_t(green[k]) << 8 | blue[k]));
        }
    }
    EXPECT_EQ(second.at(10, 20), 0x00102030u);
}

TEST_F(TileTest, BlockCellRimAndCorners) {
    for (const std::uint32_t clock : {0u, 0x00500000u, 0xFFFF0000u, 0x89ABCDEFu}) {
        coreState().frameClock = clock;
        for (const auto& [j, i] : {std::pair{0, 0}, {7, 3}, {29, 19}}) {
            drawBlockTile(cell(0, 0), frame.pitch(), j, i);
            for (int r = 1; r < 19; ++r) {
                for (int c = 1; c < 20; ++c) {
                    const std::uint32_t p = frame.at(c, r);
                    ASSERT_EQ(p & 0xFF, 0x60u);
                    ASSERT_GE(p >> 16, 0x80u);
                    ASSERT_GE((p >> 8) & 0xFF, 0x60u);
                }
                for (const int c : {0, 20}) {
                    const std::uint32_t p = frame.at(c, r);
                    EXPECT_EQ(p & 0xFF, 0x30u);
                    EXPECT_EQ(p >> 16, (frame.at(1, r) >> 16) >> 1);  // the row's red, halved
                    EXPECT_GE((p >> 8) & 0xFF, 0x30u);
                    EXPECT_LT((p >> 8) & 0xFF, 0x80u);
                }
            }
            for (const auto& [c, r] : {std::pair{0, 0}, {20, 0}, {0, 19}, {20, 19}}) {
                const std::uint32_t p = frame.at(c, r);
                // Shifted twice as a whole word: red quartered, green's bit 1 moved into blue's top.
                EXPECT_EQ(p >> 16, (frame.at(10, r) >> 16) >> 1);
                EXPECT_TRUE((p & 0xFF) == 0x18 || (p & 0xFF) == 0x98) << std::hex << p;
            }
        }
    }
}

TEST_F(TileTest, BaseLadderAndBar) {
    coreState().frameClock = 0;
    drawTileBase(cell(0, 0), frame.pitch(), 0, 0);
    for (int c = 0; c < 21; ++c) {
        EXPECT_EQ(frame.at(c, 0) >> 16, 0u);  // red of the top-left cell's first row
    }
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 21; ++c) {
            const std::uint32_t p = frame.at(c, r);
            EXPECT_EQ(p & 0x00FF00, 0u);
            EXPECT_LE(p >> 16, 63u);
            EXPECT_LE(p & 0xFF, 63u);
        }
    }
    TestFrame base = frame;
    drawLadder(cell(0, 0), frame.pitch());
    for (int r = 0; r < 20; ++r) {
        const bool rung = (r >= 4 && r <= 6) || (r >= 14 && r <= 16);
        for (int c = 0; c < 21; ++c) {
            std::uint32_t expected = base.at(c, r);
            if (c == 1 || c == 3 || c == 17 || c == 19) {
                expected = 0x707070;
            }
            if (c == 2 || c == 18) {
                expected = 0xA0A0A0;
            }
            if (rung && c >= 3 && c <= 17) {
                expected = (r == 5 || r == 15) ? 0xA0A0A0 : 0x707070;
            }
            EXPECT_EQ(frame.at(c, r), expected) << r << "," << c;
        }
    }
    const TestFrame beforeBar = frame;
    drawBarTop(cell(0, 0), frame.pitch());
    for (int c = 0; c < 21; ++c) {
        EXPECT_EQ(frame.at(c, 0), 0x888820u);
        EXPECT_EQ(frame.at(c, 1), 0xFFFF88u);
        EXPECT_EQ(frame.at(c, 2), 0x888820u);
        for (int r = 3; r < 20; ++r) {
            EXPECT_EQ(frame.at(c, r), beforeBar.at(c, r));
        }
    }
    EXPECT_TRUE(frame.outsideUntouched());
}

// The grid is drawn line by line only once every table its cells read is built: before that the
// first flow or sparkle cell of the frame must build its table after its own additions.
TEST_F(TileTest, GridWaitsForTheTablesItsKindsRead) {
    struct Case {
        std::uint8_t kind;
        bool readsFlow;
        bool readsSparkle;
    };
    const Case cases[] = {
        {tileKind::open, false, false},   {tileKind::block, false, false},       {tileKind::brick, false, false},
        {tileKind::ladder, false, false}, {tileKind::flow, true, false},         {tileKind::bar, true, false},
        {tileKind::sparkle, false, true}, {tileKind::sparkleInFlow, true, true}, {5, false, false}};
    for (const Case& c : cases) {
        std::uint8_t kinds[kLevelCells] = {};
        kinds[kLevelCells - 1] = c.kind;  // the last cell alone
        for (int built = 0; built < 4; ++built) {
            const bool flowBuilt = (built & 1) != 0;
            const bool sparkleBuilt = (built & 2) != 0;
            std::fill(std::begin(screensState().FlowWaveTable), std::end(screensState().FlowWaveTable), 0u);
            std::memset(screensState().SparkleTextures, 0, sizeof screensState().SparkleTextures);
            if (flowBuilt) {
                buildFlowWaveTable();
            }
            if (sparkleBuilt) {
                generateSparkleTextures();
            }
            const bool ready = (!c.readsFlow || flowBuilt) && (!c.readsSparkle || sparkleBuilt);
            EXPECT_EQ(tileTablesReadyFor(kinds), ready)
                << "kind " << int{c.kind} << ", flow built " << flowBuilt << ", sparkle built " << sparkleBuilt;
        }
    }
}
