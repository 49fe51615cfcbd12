// The drawing routines against straightforward loops of what they draw, over many clock values,
// cells, phases and characters: the tables, the hoisted work and the SSE2 and AVX2 paths must give
// the same pixels as the plain arithmetic, on whatever the picture held before.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/built_in_levels.h"
#include "core/layers.h"
#include "fake_host.h"
#include "screens/cell_rows.h"
#include "screens/font_glyphs.h"
#include "screens/level_screen.h"
#include "screens/lookup_tables.h"
#include "screens/processor_features.h"
#include "screens/story_screen.h"
#include "screens/text_drawing.h"
#include "screens/tile_renderers.h"
#include "screens/tile_tables.h"
#include "screens/tunnel_layer.h"
#include "test_frame.h"

namespace {

// ---- The references: one pixel at a time, as the pictures are defined.

std::uint32_t sineAt(std::uint32_t index) {
    return screensState().SineTable[index & 1023];
}

void referenceTunnel(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t phase) {
    for (int y = 0; y < 480; ++y) {
        const std::uint64_t s = screensState().SineTable[((phase - 480 + static_cast<std::uint32_t>(y)) >> 2) & 1023];
        for (int x = 0; x < 320; ++x) {
            const auto d = static_cast<std::uint32_t>(invDistRow(y)[x]);
            const auto p = static_cast<std::uint32_t>((std::uint64_t{d} * s) >> 32);
            const std::uint32_t colour = (p | p << 9 | p << 18) & 0x00FEFEFF;
            pixelAt(pixels, pitch, x, y)[0] = colour;
            pixelAt(pixels, pitch, 639 - x, y)[0] = colour;
        }
    }
}

void referenceTileBase(std::uint32_t* p, std::int32_t pitch, int j, int i, std::uint32_t t) {
    for (int r = 0; r < kCellHeight; ++r) {
        const std::uint32_t e = sineAt(20 * static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(r) - (t >> 16));
        const std::uint32_t red = screensState().SineTable[e >> 24] >> 26;
        for (int c = 0; c < kCellWidth; ++c) {
            const std::uint32_t w =
                sineAt(21 * static_cast<std::uint32_t>(j) + (t >> 17) + static_cast<std::uint32_t>(c));
            const std::uint32_t blue = (screensState().SineTable[(w + e) >> 22] >> 21) & 63;
            pixelAt(p, pitch, c, r)[0] = red << 16 | blue;
        }
    }
}

void referenceBrick(std::uint32_t* p, std::int32_t pitch) {
    for (int r = 0; r < kCellHeight; ++r) {
        const int firstJoint = (r / 5) % 2 == 0 ? 5 : 1;
        for (int c = 0; c < kCellWidth; ++c) {
            const bool joint = r % 5 == 4 || ((c - firstJoint) % 7 == 0 && c >= firstJoint);
            pixelAt(p, pitch, c, r)[0] = joint ? 0 : 0xCF2020;
        }
    }
}

void referenceFlow(std::uint32_t* p, std::int32_t pitch, int i, std::uint32_t t) {
    const std::uint32_t base = (t >> 15) - 20 * static_cast<std::uint32_t>(i) + 31;
    for (int r = 0; r < kCellHeight; ++r) {
        for (int c = 0; c < kCellWidth; ++c) {
            const auto bend = static_cast<std::uint32_t>(c < 10 ? 10 - c : c - 10);
            pixelAt(p, pitch, c, r)[0] +=
                screensState().FlowWaveTable[(base - static_cast<std::uint32_t>(r) - bend) & 127];
        }
    }
}

void referenceSparkle(std::uint32_t* p, std::int32_t pitch, int j, int i, std::uint32_t t) {
    const auto uj = static_cast<std::uint32_t>(j);
    const auto ui = static_cast<std::uint32_t>(i);
    const std::uint8_t* red = screensState().SparkleTextures[((uj ^ ui) - (t >> 19)) & 15];
    const std::uint8_t* green = screensState().SparkleTextures[((t >> 18) + 4 * uj) & 15];
    const std::uint8_t* blue = screensState().SparkleTextures[(0 - 8 * ui - (t >> 20)) & 15];
    for (int r = 0; r < kCellHeight; ++r) {
        for (int c = 0; c < kCellWidth; ++c) {
            const int k = r * kSparkleSize + c;
            pixelAt(p, pitch, c, r)[0] +=
                static_cast<std::uint32_t>(red[k]) << 16 | static_cast<std::uint32_t>(green[k]) << 8 | blue[k];
        }
    }
}

// A dot is dotWidth pixels wide: a half-colour row, fullRows full-colour rows, a half-colour row.
void referenceGlyph(std::uint32_t* pen, std::int32_t pitch, std::uint8_t character, std::uint32_t colour, int dotWidth,
                    int dotPitch, int fullRows) {
    if (character < 32 || character > 90) {
        return;
    }
    const std::uint32_t full = colour & 0x00FEFEFF;
    const std::uint32_t half = (full >> 1) & 0x7F7F7F;
    for (int k = 0; k < 5; ++k) {
        const std::uint8_t dots = FontGlyphs[(character - 32) * 5 + k];
        for (int j = 0; j < 7; ++j) {
            if ((dots & (0x80 >> j)) == 0) {
                continue;
            }
            for (int row = 0; row < fullRows + 2; ++row) {
                const std::uint32_t ink = row == 0 || row == fullRows + 1 ? half : full;
                for (int x = 0; x < dotWidth; ++x) {
                    pixelAt(pen, pitch, dotWidth * j + x, 3 + dotPitch * k + row)[0] |= ink;
                }
            }
        }
    }
}

// ---- Helpers.

void scramble(TestFrame& frame, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            frame.at(x, y) = static_cast<std::uint32_t>(random());
        }
    }
}

// Clock values: zero, the edges where the shifted terms wrap, and random ones.
std::vector<std::uint32_t> clockValues() {
    std::vector<std::uint32_t> values = {0,          65536,      0x7FFF0000, 0x80000000,
                                         0xFFFF0000, 0xFFFFFFFF, 0x03FF8000, 0x04000000};
    std::mt19937 random(7);
    for (int k = 0; k < 40; ++k) {
        values.push_back(static_cast<std::uint32_t>(random()));
    }
    return values;
}

int firstDifference(const TestFrame& a, const TestFrame& b) {
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (a.at(x, y) != b.at(x, y)) {
                return y * 640 + x;
            }
        }
    }
    return -1;
}

class FastPaths : public ::testing::Test {
protected:
    void SetUp() override {
        fakeHost();
        buildLookupTables();
        buildFlowWaveTable();
        generateSparkleTextures();
    }
    TestFrame drawn;
    TestFrame expected;
};

}  // namespace

TEST_F(FastPaths, TunnelDrawersMatchTheReferenceOverPhases) {
    std::vector<std::pair<const char*, TunnelDrawer>> drawers = {{"plain", drawTunnelPlain}};
#if SCREENS_X86_PATHS
    if (processorFeatures().sse2) {
        drawers.emplace_back("sse2", drawTunnelSse2);
    }
    if (processorFeatures().avx2) {
        drawers.emplace_back("avx2", drawTunnelAvx2);
    }
#endif
    std::vector<std::uint32_t> phases = {0, 4, 480, 476, 4092, 4096, 0xFFFFFFFC, 0x80000000};
    for (std::uint32_t phase = 0; phase < 4096; phase += 4 * 37) {
        phases.push_back(0 - phase);
    }
    for (const std::uint32_t phase : phases) {
        referenceTunnel(expected.pixels(), expected.pitch(), phase);
        for (const auto& [name, draw] : drawers) {
            drawn.fill(0x5A5A5A5A);
            // In bands of uneven heights, as the frame walk may ask for them.
            for (const auto& [top, bottom] : {std::pair{0, 1}, {1, 17}, {17, 240}, {240, 241}, {241, 480}}) {
                draw(drawn.pixels(), drawn.pitch(), phase, top, bottom);
            }
            ASSERT_EQ(firstDifference(drawn, expected), -1) << name << " at phase " << phase;
            ASSERT_TRUE(drawn.outsideUntouched()) << name;
        }
    }
}

TEST_F(FastPaths, CellRowDrawersAgreeWithThePlainOnes) {
    const CellRowDrawers sse2 = sse2CellRows();
    if (sse2.widen == nullptr) {
        GTEST_SKIP() << "no SSE2 on this processor";
    }
    std::mt19937 random(11);
    std::uint8_t bytes[3][32];
    std::uint32_t halves[2][16];
    for (int round = 0; round < 200; ++round) {
        for (auto& page : bytes) {
            for (std::uint8_t& b : page) {
                b = static_cast<std::uint8_t>(random());
            }
        }
        for (auto& half : halves) {
            for (std::uint32_t& h : half) {
                h = static_cast<std::uint32_t>(random());
            }
        }
        const auto high = static_cast<std::uint32_t>(random());
        // A row of 21 pixels between guards that no drawer may change.
        std::uint32_t plain[23];
        for (std::uint32_t& p : plain) {
            p = static_cast<std::uint32_t>(random());
        }
        for (int drawer = 0; drawer < 3; ++drawer) {
            std::uint32_t fast[23];
            std::copy(std::begin(plain), std::end(plain), std::begin(fast));
            std::uint32_t reference[23];
            std::copy(std::begin(plain), std::end(plain), std::begin(reference));
            if (drawer == 0) {
                plainCellRows.widen(reference + 1, bytes[0], high);
                sse2.widen(fast + 1, bytes[0], high);
            } else if (drawer == 1) {
                plainCellRows.addBytes(reference + 1, bytes[0], bytes[1], bytes[2]);
                sse2.addBytes(fast + 1, bytes[0], bytes[1], bytes[2]);
            } else {
                plainCellRows.addHalves(reference + 1, halves[0], halves[1]);
                sse2.addHalves(fast + 1, halves[0], halves[1]);
            }
            for (int c = 0; c < 23; ++c) {
                ASSERT_EQ(fast[c], reference[c]) << "drawer " << drawer << ", round " << round << ", pixel " << c;
            }
        }
    }
}

// Every cell of the grid on a picture that already holds something, for each clock value: the
// writing renderers, and the adding ones on top of random pixels.
TEST_F(FastPaths, TileRenderersMatchTheReferenceOverClocksAndCells) {
    for (const std::uint32_t t : clockValues()) {
        coreState().frameClock = t;
        scramble(drawn, t);
        scramble(expected, t);
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 30; ++j) {
                const int x = 5 + 21 * j;
                const int y = 40 + 20 * i;
                std::uint32_t* cell = &drawn.at(x, y);
                std::uint32_t* reference = &expected.at(x, y);
                switch ((i + j) % 4) {
                case 0:
                    drawTileBase(cell, drawn.pitch(), j, i);
                    referenceTileBase(reference, expected.pitch(), j, i, t);
                    break;
                case 1:
                    drawBrickTile(cell, drawn.pitch());
                    referenceBrick(reference, expected.pitch());
                    break;
                case 2:
                    drawFlowOverlay(cell, drawn.pitch(), i);
                    referenceFlow(reference, expected.pitch(), i, t);
                    break;
                default:
                    drawSparkle(cell, drawn.pitch(), j, i);
                    referenceSparkle(reference, expected.pitch(), j, i, t);
                    break;
                }
            }
        }
        const int difference = firstDifference(drawn, expected);
        ASSERT_EQ(difference, -1) << "clock 0x" << std::hex << t << " at pixel " << std::dec << difference % 640 << ", "
                                  << difference / 640;
        ASSERT_TRUE(drawn.outsideUntouched());
    }
}

// The grid drawn scan line by scan line against the same grid drawn cell by cell by its renderers,
// on random pixels, for each clock value: level 1's cells, and a grid of every kind byte from 0 to
// 15 in a scattered order (kinds without renderers must leave their pixels as they were).
TEST_F(FastPaths, TileGridMatchesTheCellRenderersOverClocks) {
    std::vector<std::pair<const char*, TileGridDrawer>> drawers = {{"plain", drawTileGridPlain}};
#if SCREENS_X86_PATHS
    if (processorFeatures().sse2) {
        drawers.emplace_back("sse2", drawTileGridSse2);
    }
    if (processorFeatures().avx2) {
        drawers.emplace_back("avx2", drawTileGridAvx2);
    }
#endif
    decodeLevel(builtInLevels[0]);
    std::vector<std::uint8_t> levelOne(std::begin(screensState().TileMap.kinds),
                                       std::end(screensState().TileMap.kinds));
    std::vector<std::uint8_t> everyKind(kLevelCells);
    std::mt19937 random(5);
    for (std::uint8_t& kind : everyKind) {
        kind = static_cast<std::uint8_t>(random() % 16);
    }
    for (const std::vector<std::uint8_t>* kinds : {&levelOne, &everyKind}) {
        for (const std::uint32_t t : clockValues()) {
            coreState().frameClock = t;
            scramble(expected, t);
            for (int i = 0; i < kLevelRows; ++i) {
                for (int j = 0; j < kLevelColumns; ++j) {
                    drawLevelCell(&expected.at(5 + 21 * j, 40 + 20 * i), expected.pitch(), j, i,
                                  (*kinds)[static_cast<std::size_t>(kLevelColumns * i + j)]);
                }
            }
            for (const auto& [name, draw] : drawers) {
                scramble(drawn, t);
                draw(&drawn.at(5, 40), drawn.pitch(), kinds->data());
                const int difference = firstDifference(drawn, expected);
                ASSERT_EQ(difference, -1) << name << ", clock 0x" << std::hex << t << " at pixel " << std::dec
                                          << difference % 640 << ", " << difference / 640;
                ASSERT_TRUE(drawn.outsideUntouched()) << name;
            }
        }
    }
}

TEST_F(FastPaths, PlasmaFollowsTheSineTableWhenItChanges) {
    coreState().frameClock = 0x12340000;
    drawTileBase(drawn.pixels(), drawn.pitch(), 3, 4);
    // Zeros in the table draw black; the table built again draws the plasma again.
    std::fill(std::begin(screensState().SineTable), std::end(screensState().SineTable), 0u);
    drawTileBase(drawn.pixels(), drawn.pitch(), 3, 4);
    for (int r = 0; r < kCellHeight; ++r) {
        for (int c = 0; c < kCellWidth; ++c) {
            ASSERT_EQ(drawn.at(c, r), 0u);
        }
    }
    buildLookupTables();
    drawTileBase(drawn.pixels(), drawn.pitch(), 3, 4);
    referenceTileBase(expected.pixels(), expected.pitch(), 3, 4, coreState().frameClock);
    for (int r = 0; r < kCellHeight; ++r) {
        for (int c = 0; c < kCellWidth; ++c) {
            ASSERT_EQ(drawn.at(c, r), expected.at(c, r));
        }
    }
}

// Every byte through both sizes of the font, in colours whose halves differ, on random pixels.
TEST_F(FastPaths, GlyphsMatchTheReferenceForEveryCharacter) {
    const std::uint32_t colours[] = {0x00FF00, 0xFFFFFFFF, 0x12345678, 0x00808081};
    scramble(drawn, 3);
    scramble(expected, 3);
    for (int code = 0; code < 256; ++code) {
        if (code == textCode::newline) {
            continue;
        }
        const std::uint32_t colour = colours[code % 4];
        const int x = 1 + (code % 16) * 39;
        const int y = 10 + (code / 16) * 29;
        drawGlyphLarge(&drawn.at(x, y), drawn.pitch(), static_cast<std::uint8_t>(code), colour);
        referenceGlyph(&expected.at(x, y), expected.pitch(), static_cast<std::uint8_t>(code), colour, 4, 5, 2);
        drawGlyphSmall(&drawn.at(x + 5, y + 1), drawn.pitch(), static_cast<std::uint8_t>(code), colour);
        referenceGlyph(&expected.at(x + 5, y + 1), expected.pitch(), static_cast<std::uint8_t>(code), colour, 2, 4, 1);
    }
    EXPECT_EQ(firstDifference(drawn, expected), -1);
    EXPECT_TRUE(drawn.outsideUntouched());
}

// The story page as two bands of colour filled over the whole picture and then the text in one go.
TEST_F(FastPaths, StoryPageMatchesItsBandsAndTextOverClocks) {
    for (const std::uint32_t t : clockValues()) {
        coreState().frameClock = t;
        scramble(drawn, t);
        storyLayer(drawn.pixels(), drawn.pitch());
        for (std::uint32_t r = 0; r < 480; ++r) {
            const std::uint32_t a = ((t >> 14) + 480 - r) & 1023;
            const std::uint32_t b = (821 - (t >> 13) - r) & 1023;
            const std::uint32_t colour =
                (screensState().SineTable[b] >> 26) << 16 | (screensState().SineTable[a] >> 26);
            for (int x = 0; x < 640; ++x) {
                expected.at(x, static_cast<int>(r)) = colour;
            }
        }
        screensState().glyphDrawer = drawGlyphSmall;
        drawText(&expected.at(8, 2), expected.pitch(), storyText, 0x00FF00);
        screensState().glyphDrawer = drawGlyphLarge;
        ASSERT_EQ(firstDifference(drawn, expected), -1) << "clock 0x" << std::hex << t;
        ASSERT_EQ(screensState().glyphDrawer, &drawGlyphLarge);
    }
}
