// The native game's pacing: refreshes counted at a fixed period, the wait for the start of one,
// and the paced thread's short sleeps that end at a refresh's start.
#include <gtest/gtest.h>

#include "platform/sdl/refresh_clock.h"

namespace {

using Clock = sdl::RefreshClock::Clock;
using std::chrono::microseconds;
constexpr Clock::duration kPeriod = microseconds(16000);
const Clock::time_point kFirst = Clock::time_point{} + std::chrono::seconds(100);

Clock::time_point at(long long us) {
    return kFirst + microseconds(us);
}

TEST(RefreshClock, StartsAreCountedFromTheFirst) {
    const sdl::RefreshClock clock(kFirst);
    EXPECT_EQ(clock.startAtOrAfter(at(-5000), kPeriod), at(0));
    EXPECT_EQ(clock.startAtOrAfter(at(0), kPeriod), at(0));
    EXPECT_EQ(clock.startAtOrAfter(at(1), kPeriod), at(16000));
    EXPECT_EQ(clock.startAtOrAfter(at(32000), kPeriod), at(32000));
    EXPECT_EQ(clock.startAtOrAfter(at(32001), kPeriod), at(48000));
}

// Each case: when a wait begins (us after the first refresh) and when it ends, in order on one clock.
TEST(RefreshClock, AWaitEndsAtTheNextStartOrAtOnceInARefreshNoWaitHadYet) {
    sdl::RefreshClock clock(kFirst);
    const struct {
        long long begins, ends;
        const char* what;
    } cases[] = {
        {5000, 5000, "in the first refresh, which no wait had: at once"},
        {6000, 16000, "the same refresh again: the next start"},
        {16050, 32000, "the refresh the last wait ended at: the next"},
        {48100, 48100, "just after a start no wait had: at once"},
        {48200, 64000, "the same refresh again: the next"},
        {72000, 80000, "in a refresh already had: the next, none skipped"},
        {96000 + 7999, 96000 + 7999, "just under half a period into a refresh not had: at once"},
        {112000 + 8000, 128000, "half a period into one: too late, the next start"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clock.waitEnd(at(c.begins), kPeriod), at(c.ends)) << c.what;
    }
}

TEST(Pacing, OnlyThePacedThreadsShortSleepsEndAtARefreshStart) {
    sdl::Pacing pacing;
    auto* frameThread = reinterpret_cast<platform::ThreadHandle>(0x10);
    auto* soundThread = reinterpret_cast<platform::ThreadHandle>(0x20);
    const Clock::duration ms = std::chrono::milliseconds(1);
    EXPECT_EQ(pacing.sleepEnd(frameThread, at(5000), ms), at(6000));  // no clock yet
    pacing.set(frameThread, sdl::RefreshClock(kFirst), kPeriod);
    EXPECT_EQ(pacing.sleepEnd(frameThread, at(5000), ms), at(16000));
    EXPECT_EQ(pacing.sleepEnd(frameThread, at(15500), ms), at(32000));  // at least the length
    EXPECT_EQ(pacing.sleepEnd(frameThread, at(5000), 50 * ms), at(55000));
    EXPECT_EQ(pacing.sleepEnd(soundThread, at(5000), ms), at(6000));
    EXPECT_EQ(pacing.sleepEnd(nullptr, at(5000), ms), at(6000));
    pacing.set(nullptr, sdl::RefreshClock(kFirst), {});
    EXPECT_EQ(pacing.sleepEnd(frameThread, at(5000), ms), at(6000));
}

}  // namespace
