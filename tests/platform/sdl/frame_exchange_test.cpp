// The frame hand-over to the main thread: the back buffer is lent, not copied, and copied only
// when its owner is about to write it while its frame still waits.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/screen.h"

namespace {

TEST(FrameExchange, AFrameIsLentAndTheMainThreadIsToldOnce) {
    sdl::FrameExchange frames;
    std::vector<std::uint32_t> back(4 * 3, 7);
    int owner = 0;
    EXPECT_TRUE(frames.offer(&owner, back.data(), 16, 4, 3));
    EXPECT_FALSE(frames.offer(&owner, back.data(), 16, 4, 3));  // already told
    frames.clearRequest();
    const std::lock_guard<std::mutex> guard(frames.mutex);
    EXPECT_EQ(frames.takeWaiting(), back.data());
    EXPECT_EQ(frames.takeWaiting(), nullptr);  // shown
    EXPECT_EQ(frames.pitch, 16);
}

// A reclaimed frame that waits is kept as a copy, row by row at the frame's pitch; a frame already
// shown or another owner's is left alone.
TEST(FrameExchange, ReclaimCopiesOnlyAWaitingFrameOfItsOwner) {
    sdl::FrameExchange frames;
    std::vector<std::uint32_t> back{1, 2, 0xDEAD, 3, 4, 0xDEAD};  // 2x2 at a pitch of 3 words
    int owner = 0;
    int other = 0;
    frames.offer(&owner, back.data(), 12, 2, 2);
    frames.reclaim(&other);
    {
        const std::lock_guard<std::mutex> guard(frames.mutex);
        EXPECT_EQ(frames.takeWaiting(), back.data());
    }
    frames.reclaim(&owner);  // shown already: nothing to keep
    frames.offer(&owner, back.data(), 12, 2, 2);
    frames.reclaim(&owner);
    back.assign(back.size(), 0);  // the owner draws again
    const std::lock_guard<std::mutex> guard(frames.mutex);
    const std::uint32_t* kept = frames.takeWaiting();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, back.data());
    EXPECT_EQ(frames.pitch, 8);
    EXPECT_EQ(std::vector<std::uint32_t>(kept, kept + 4), (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST(FrameExchange, WhiteAreasLastUntilTheNextFrame) {
    sdl::FrameExchange frames;
    std::vector<std::uint32_t> back(4, 0);
    int owner = 0;
    EXPECT_TRUE(frames.fillWhite(0, 0, 2, 2));
    frames.fillWhite(1, 1, 1, 1);
    EXPECT_EQ(frames.whiteAreas.size(), 2u);
    frames.offer(&owner, back.data(), 8, 2, 2);
    EXPECT_TRUE(frames.whiteAreas.empty());
}

// A frame that went straight to the window drops the one still waiting, and the white areas
// with it; the main thread is told only when it has white areas to take away.
TEST(FrameExchange, AFrameShownDirectlyDropsTheWaitingOneAndTheWhiteAreas) {
    sdl::FrameExchange frames;
    std::vector<std::uint32_t> back(4, 1);
    int owner = 0;
    frames.offer(&owner, back.data(), 8, 2, 2);
    frames.clearRequest();
    EXPECT_FALSE(frames.dropWaiting());
    {
        const std::lock_guard<std::mutex> guard(frames.mutex);
        EXPECT_EQ(frames.takeWaiting(), nullptr);
    }
    EXPECT_TRUE(frames.fillWhite(0, 0, 2, 2));
    frames.clearRequest();
    EXPECT_TRUE(frames.dropWaiting());
    EXPECT_TRUE(frames.whiteAreas.empty());
    frames.clearRequest();
    EXPECT_FALSE(frames.dropWaiting());
}

}  // namespace
