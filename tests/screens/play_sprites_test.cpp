// The full game's figures and crystals: the henchmen's rim all round, the crystal's cell and glint.
#include <gtest/gtest.h>

#include <vector>

#include "core/layers.h"
#include "screens/play_sprites.h"
#include "screens/tile_renderers.h"
#include "test_frame.h"

namespace {

constexpr Pose kPoses[] = {Pose::stand, Pose::walk0, Pose::walk1, Pose::climb,
                           Pose::hang,  Pose::fall,  Pose::dig,   Pose::dead};

std::uint32_t pixelOf(const SpritePixels& frame, int row, int column) {
    return frame[static_cast<std::size_t>(row * kSpriteSize + column)];
}

}  // namespace

TEST(HenchmanFrames, ADarkRimSurroundsEveryPoseSoNoBrightPixelTouchesTheBackground) {
    for (const Pose pose : kPoses) {
        const SpritePixels& frame = figureFrame(Figure::henchman, pose);
        for (int r = 0; r < kSpriteSize; ++r) {
            for (int c = 0; c < kSpriteSize; ++c) {
                const std::uint32_t pixel = pixelOf(frame, r, c);
                if (pixel == 0 || (pixel & 0xF0F0F0) == 0) {
                    continue;  // transparent, or the near-black rim
                }
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int nr = r + dr;
                        const int nc = c + dc;
                        if (nr >= 0 && nr < kSpriteSize && nc >= 0 && nc < kSpriteSize) {
                            ASSERT_NE(pixelOf(frame, nr, nc), 0u)
                                << "pose " << static_cast<int>(pose) << " row " << r << " column " << c;
                        }
                    }
                }
            }
        }
    }
    // The runner keeps his frames: his standing one is the level screen's sprite.
    EXPECT_EQ(&figureFrame(Figure::runner, Pose::stand), &RunnerSprite);
}

TEST(Crystal, StaysInsideItsCellOverTheGroundAndGlintsOneMomentInEight) {
    TestFrame frame;
    std::vector<std::uint64_t> pictures;
    for (std::uint32_t step = 0; step < 8; ++step) {
        frame.fill(0x00123456);
        coreState().frameClock = step << 19;
        drawCrystal(&frame.at(21, 20), frame.pitch(), 1, 1);
        // Nothing outside the 21x20 cell; the ground shows at its corners.
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 63; ++x) {
                if (x < 21 || x >= 42 || y < 20 || y >= 40) {
                    ASSERT_EQ(frame.at(x, y), 0x00123456u) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(frame.at(21, 20), 0x00123456u);
        EXPECT_EQ(frame.at(41, 39), 0x00123456u);
        EXPECT_EQ(frame.at(31, 30), 0x0030E8FFu);  // the gem's face in the middle
        EXPECT_TRUE(frame.outsideUntouched());
        pictures.push_back(frame.checksum());
    }
    coreState().frameClock = 0;
    // Cell (1,1) glints when (clock >> 19) + 3 + 5 is a multiple of 8: at step 0 only.
    for (std::size_t step = 1; step < pictures.size(); ++step) {
        EXPECT_NE(pictures[step], pictures[0]) << step;
        EXPECT_EQ(pictures[step], pictures[1]) << step;
    }
}
