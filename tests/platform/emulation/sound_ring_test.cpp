// The emulated looping buffer: locked regions, play and stop, the cursors and what plays.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/emulation/sound_ring.h"
#include "platform/sound_device.h"

namespace {

void writeAt(emulation::SoundRing& ring, std::uint32_t offset, std::vector<std::uint8_t> bytes) {
    void* first = nullptr;
    void* second = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint32_t secondBytes = 0;
    ASSERT_EQ(
        ring.lock(offset, static_cast<std::uint32_t>(bytes.size()), &first, &firstBytes, &second, &secondBytes, 0), 0u);
    std::memcpy(first, bytes.data(), firstBytes);
    if (secondBytes > 0) {
        std::memcpy(second, bytes.data() + firstBytes, secondBytes);
    }
    ASSERT_EQ(ring.unlock(first, firstBytes, second, secondBytes), 0u);
}

std::vector<std::uint8_t> take(emulation::SoundRing& ring, std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes, 0xEE);
    ring.take(out.data(), bytes);
    return out;
}

TEST(SoundRing, StoppedItPlaysSilenceAndKeepsItsPosition) {
    emulation::SoundRing ring(16);
    writeAt(ring, 0, {1, 2, 3, 4});
    EXPECT_EQ(take(ring, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(ring.position(), 0u);
    EXPECT_EQ(ring.writeCursor(8), 0u);
}

TEST(SoundRing, PlayingItPlaysInRingOrderAndWraps) {
    emulation::SoundRing ring(8);
    writeAt(ring, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(ring.play());
    EXPECT_FALSE(ring.play());
    EXPECT_EQ(take(ring, 6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ring.writeCursor(4), 2u);  // 6 + 4 wraps at 8
    EXPECT_EQ(take(ring, 4), (std::vector<std::uint8_t>{7, 8, 1, 2}));
    EXPECT_TRUE(ring.stop());
    EXPECT_EQ(ring.position(), 2u);
    EXPECT_EQ(take(ring, 2), (std::vector<std::uint8_t>{0, 0}));
}

// A region past the end goes on at the start as the second region; without a second region only
// the first part is locked, and what is written only counts once unlocked.
TEST(SoundRing, RegionsAcrossTheEndAndTheWholeBuffer) {
    emulation::SoundRing ring(8);
    writeAt(ring, 6, {1, 2, 3, 4});
    void* first = nullptr;
    std::uint32_t firstBytes = 0;
    ASSERT_EQ(ring.lock(6, 4, &first, &firstBytes, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(firstBytes, 2u);
    EXPECT_EQ(static_cast<std::uint8_t*>(first)[0], 1);  // the lock shows what the ring holds
    static_cast<std::uint8_t*>(first)[0] = 9;
    ASSERT_EQ(ring.unlock(first, firstBytes, nullptr, 0), 0u);
    ASSERT_EQ(ring.lock(0, 0, &first, &firstBytes, nullptr, nullptr, platform::kLockEntireBuffer), 0u);
    EXPECT_EQ(firstBytes, 8u);
    const std::vector<std::uint8_t> whole(static_cast<std::uint8_t*>(first), static_cast<std::uint8_t*>(first) + 8);
    EXPECT_EQ(whole, (std::vector<std::uint8_t>{3, 4, 0, 0, 0, 0, 9, 2}));
    std::memset(first, 0, 8);
    // Until unlocked the ring still plays the old bytes.
    ring.play();
    EXPECT_EQ(take(ring, 2), (std::vector<std::uint8_t>{3, 4}));
    ASSERT_EQ(ring.unlock(first, 8, nullptr, 0), 0u);
    EXPECT_EQ(take(ring, 8), (std::vector<std::uint8_t>(8, 0)));
}

// The ramped cursor starts at the position and draws ahead only as far as has played since Play.
TEST(SoundRing, TheRampedCursorGrowsItsLeadWithPlayback) {
    emulation::SoundRing ring(100);
    EXPECT_EQ(ring.rampedWriteCursor(40), 0u);
    ring.play();
    EXPECT_EQ(ring.rampedWriteCursor(40), 0u);
    take(ring, 10);
    EXPECT_EQ(ring.rampedWriteCursor(40), 20u);
    take(ring, 50);
    EXPECT_EQ(ring.rampedWriteCursor(40), 0u);  // 60 + 40 wraps at 100
    ring.stop();
    ring.play();  // a new start ramps again
    EXPECT_EQ(ring.rampedWriteCursor(40), 60u);
}

// The watch fires in the take that brings the write cursor to the next slot boundary from where it
// was read, or moves it at all from a boundary it stood on; once, and not while stopped.
TEST(SoundRing, TheWatchFiresWhenTheCursorReachesTheNextSlot) {
    struct Case {
        const char* name;
        std::size_t before;  // played before the watch
        bool playing;
        std::vector<std::size_t> takes;
        std::vector<bool> fired;
    };
    const Case cases[] = {
        {"from a boundary, any move", 0, true, {4, 4}, {true, false}},
        {"within a slot, at the next boundary", 3, true, {4, 3, 1}, {false, true, false}},
        {"past the next boundary at once", 5, true, {20}, {true}},
        {"across the ring's end", 95, true, {3, 2}, {false, true}},
        {"stopped, the cursor stands", 3, false, {20}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulation::SoundRing ring(100);
        ring.play();
        take(ring, c.before);
        if (!c.playing) {
            ring.stop();
        }
        EXPECT_EQ(ring.watchRampedWriteCursor(0, 10), c.before % 100);
        for (std::size_t i = 0; i < c.takes.size(); ++i) {
            std::vector<std::uint8_t> out(c.takes[i]);
            EXPECT_EQ(ring.take(out.data(), out.size()), c.fired[i]) << "take " << i;
        }
    }
}

TEST(SoundRing, TheWatchEndsAtUnwatchAndFiresWhenTheCursorGoesBack) {
    emulation::SoundRing ring(100);
    ring.play();
    take(ring, 3);
    ring.watchRampedWriteCursor(0, 10);
    ring.unwatch();
    std::vector<std::uint8_t> out(20);
    EXPECT_FALSE(ring.take(out.data(), out.size()));
    // A restart starts the ramp again: the cursor falls back from 43 + 40 to 43 and moves on to
    // 44 + 1, still short of 83's next boundary counted forward.
    take(ring, 20);
    EXPECT_EQ(ring.watchRampedWriteCursor(40, 10), 83u);
    ring.stop();
    ring.play();
    EXPECT_TRUE(ring.take(out.data(), 1));
}

TEST(SoundRing, BadRegionsAreRefused) {
    emulation::SoundRing ring(8);
    void* first = nullptr;
    std::uint32_t firstBytes = 0;
    EXPECT_NE(ring.lock(8, 1, &first, &firstBytes, nullptr, nullptr, 0), 0u);
    EXPECT_NE(ring.lock(0, 0, &first, &firstBytes, nullptr, nullptr, 0), 0u);
    EXPECT_NE(ring.lock(0, 9, &first, &firstBytes, nullptr, nullptr, 0), 0u);
    EXPECT_NE(ring.lock(0, 4, nullptr, &firstBytes, nullptr, nullptr, 0), 0u);
    EXPECT_NE(ring.unlock(&firstBytes, 4, nullptr, 0), 0u);  // nothing locked there
}

}  // namespace
