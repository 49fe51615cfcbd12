// The tunnel and the title letters behind the menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/layers.h"
#include "fake_host.h"
#include "screens/circles_layer.h"
#include "screens/integer_roots.h"
#include "screens/lookup_tables.h"
#include "screens/tunnel_layer.h"
#include "test_frame.h"

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeHost();
        buildLookupTables();
    }
};

std::uint32_t tunnelColour(std::int32_t distance, std::uint32_t sine) {
    const auto p = static_cast<std::uint32_t>((std::uint64_t(std::uint32_t(distance)) * sine) >> 32);
    return (p | p << 9 | p << 18) & 0x00FEFEFF;
}

}  // namespace

TEST_F(BackgroundTest, TunnelStartsAtSlot903AndMirrorsItsLeftHalf) {
    TestFrame frame(0x12345678);
    tunnelLayer(frame.pixels(), frame.pitch());
    EXPECT_EQ(screensState().tunnelPhase, -4);
    // Rows 0..3 share slot 903, row 4 takes 904; the phase drops by 4 each call.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(frame.at(0, y), tunnelColour(invDistRow(y)[0], screensState().SineTable[903]));
        EXPECT_EQ(frame.at(319, y), tunnelColour(invDistRow(y)[319], screensState().SineTable[903]));
    }
    EXPECT_EQ(frame.at(0, 4), tunnelColour(invDistRow(4)[0], screensState().SineTable[904]));
    tunnelLayer(frame.pixels(), frame.pitch());
    EXPECT_EQ(screensState().tunnelPhase, -8);
    EXPECT_EQ(frame.at(0, 4), tunnelColour(invDistRow(4)[0], screensState().SineTable[903]));
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(frame.at(639 - x, y), frame.at(x, y)) << x << "," << y;
            ASSERT_EQ(frame.at(x, y) & 0xFF010100, 0u);
        }
    }
    EXPECT_TRUE(frame.outsideUntouched());
}

TEST(IntegerRoots, ExactFloorsAndCeilings) {
    // Every argument the letters use lies below 60 * 60.
    for (std::uint32_t n = 0; n < 3600; ++n) {
        const std::uint32_t root = floorSqrt(n);
        ASSERT_LE(root * root, n);
        ASSERT_GT((root + 1) * (root + 1), n);
        const std::uint32_t k = ceilQuarterSqrt(n);
        ASSERT_GE(16 * k * k, n);
        ASSERT_TRUE(k == 0 || 16 * (k - 1) * (k - 1) < n) << n;
    }
    EXPECT_EQ(floorSqrt(0xFFFFFFFFu), 65535u);
}

TEST_F(BackgroundTest, LetterRadiiAtTimeZeroAndTheirColourPicks) {
    const int expected[2][6] = {{52, 57, 28, 57}, {50, 44, 36, 28, 36, 44}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(letterRadius(0, k, 0), expected[0][k]) << k;
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(letterRadius(1, k, 0), expected[1][k]) << k;
    }
    for (std::uint32_t t = 0; t < 1024; ++t) {
        for (int k = 0; k < 4; ++k) {
            const int r = letterRadius(0, k, t);
            ASSERT_TRUE(r >= 28 && r <= 59);
        }
    }

    // Colour: the counter's halves multiplied, the product's halves XORed, AND 0x808080.
    FakeHost& host = fakeHost();
    host.timeStampCounter = 0x0000000300000005ull;  // 15: every channel 0x00
    host.timeStampStep = 0;
    coreState().frameClock = 0;
    TestFrame frame;
    circlesLayer(frame.pixels(), frame.pitch());
    for (const ShadeLetter& letter : screensState().shadeLetters) {
        EXPECT_EQ(letter.colour, 0u);  // a colour of 0 is pure darkening
    }
    host.timeStampCounter = 0x9ABCDEF012345678ull;
    circlesLayer(frame.pixels(), frame.pitch());
    const std::uint64_t product = 0x12345678ull * 0x9ABCDEF0ull;
    const std::uint32_t colour = (std::uint32_t(product) ^ std::uint32_t(product >> 32)) & 0x808080;
    ASSERT_NE(colour, 0u);
    for (const ShadeLetter& letter : screensState().shadeLetters) {
        EXPECT_EQ(letter.colour, colour);  // all replaced, since all were 0
    }
    // At radius 28 (the third letter of row 0, the fourth of row 1) a letter picks anew each frame.
    host.timeStampCounter = 0xFFFFFFFF00000001ull;  // 0xFFFFFFFF: every channel 0x80
    circlesLayer(frame.pixels(), frame.pitch());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(screensState().shadeLetters[i].colour, (i == 2 || i == 7) ? 0x808080u : colour) << i;
    }
}

TEST_F(BackgroundTest, LettersStayWithinTheirRowsForEveryPhase) {
    fakeHost().timeStampCounter = 0xFFFFFFFF00000001ull;
    int top = 480, bottom = -1, left = 640, right = -1;
    TestFrame frame;
    // 11 T runs through every index modulo 1024.
    for (std::uint32_t t = 0; t < 1024; ++t) {
        coreState().frameClock = t << 16;
        frame.fill(0);
        circlesLayer(frame.pixels(), frame.pitch());
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (frame.at(x, y) != 0) {
                    // Over black a letter shows its bare colour; twice-shaded pixels C0C0C0.
                    ASSERT_TRUE(frame.at(x, y) == 0x808080u || frame.at(x, y) == 0xC0C0C0u)
                        << std::hex << frame.at(x, y);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_TRUE(frame.outsideUntouched());
    }
    EXPECT_EQ(top, 4);
    EXPECT_EQ(bottom, 312);
    EXPECT_EQ(left, 11);
    EXPECT_EQ(right, 629);
}

TEST_F(BackgroundTest, RingShapeHoleAndDoublyShadedPixels) {
    TestFrame frame(0x00FCFCFC);
    const ShadeLetter o{0, {ringUpperLeft, ringLowerLeft, ringUpperRight, ringLowerRight, nullptr}};
    const int r = 40;  // a multiple of 4: q = 10, and s is 0 on row cy + q
    const int cx = 320, cy = 240;
    drawShadeLetter(&frame.at(cx, cy), frame.pitch(), r, o);
    const std::uint32_t once = 0x007E7E7E, twice = 0x003F3F3F, none = 0x00FCFCFC;
    EXPECT_EQ(frame.at(cx, cy - r), twice);  // top row: both upper pieces
    EXPECT_EQ(frame.at(cx - 1, cy - r), none);
    EXPECT_EQ(frame.at(cx + 1, cy - r), none);
    EXPECT_EQ(frame.at(cx, cy + 10), twice);  // row cy + q: both lower pieces reach column 0
    EXPECT_EQ(frame.at(cx, cy + r), none);    // the ring pieces end on row cy + r - 1
    EXPECT_EQ(frame.at(cx, cy + r - 1), once);
    // The hole on the centre row: columns -9..9 untouched, -10 and 10 shaded.
    for (int x = -9; x <= 9; ++x) {
        EXPECT_EQ(frame.at(cx + x, cy), none) << x;
    }
    EXPECT_EQ(frame.at(cx - 10, cy), once);
    EXPECT_EQ(frame.at(cx + 10, cy), once);
    EXPECT_EQ(frame.at(cx - r, cy), once);
    EXPECT_EQ(frame.at(cx + r, cy), once);
    EXPECT_EQ(frame.at(cx - r - 1, cy), none);
    EXPECT_EQ(frame.at(cx + r + 1, cy), none);
    // Over the tunnel's kind of pixel, a letter halves and tints.
    TestFrame tinted(0x00FEFEFE);
    const ShadeLetter red{0x800000, {stemLeft, nullptr, nullptr, nullptr, nullptr}};
    drawShadeLetter(&tinted.at(cx, cy), tinted.pitch(), r, red);
    EXPECT_EQ(tinted.at(cx - r, cy), 0x00FF7F7Fu);
    EXPECT_EQ(tinted.at(cx - 10, cy + r - 1), 0x00FF7F7Fu);
    EXPECT_EQ(tinted.at(cx - 9, cy), 0x00FEFEFEu);
    EXPECT_EQ(tinted.at(cx - r, cy + r), 0x00FEFEFEu);
}

// The title is shaded band by band, each piece taken up where the band above left it: that needs
// every piece to list its rows from the top down, each row once.
TEST(LetterPieces, EveryPieceListsItsRowsFromTheTopDown) {
    const std::pair<const char*, ShadePiece> pieces[] = {{"ringUpperLeft", ringUpperLeft},
                                                         {"ringLowerLeft", ringLowerLeft},
                                                         {"ringUpperRight", ringUpperRight},
                                                         {"ringLowerRight", ringLowerRight},
                                                         {"blockUpperRight", blockUpperRight},
                                                         {"blockLowerRight", blockLowerRight},
                                                         {"squareUpperLeft", squareUpperLeft},
                                                         {"squareLowerLeft", squareLowerLeft},
                                                         {"barMiddle", barMiddle},
                                                         {"stemLeft", stemLeft},
                                                         {"stemRight", stemRight},
                                                         {"legLowerRight", legLowerRight}};
    for (const auto& [name, piece] : pieces) {
        for (int r = 4; r <= kMaxLetterRadius; ++r) {
            LetterSpans spans;
            piece(spans, r);
            ASSERT_GT(spans.count, 0) << name << " r=" << r;
            for (int i = 1; i < spans.count; ++i) {
                ASSERT_LT(spans.spans[i - 1].dy, spans.spans[i].dy) << name << " r=" << r << " span " << i;
            }
        }
    }
}
