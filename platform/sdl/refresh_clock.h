// The display's refreshes as the native game paces itself by them: a timer at the mode's rate,
// counted from a start, since SDL cannot tell where the beam is.
#pragma once

#include <chrono>
#include <mutex>

#include "platform/window_types.h"

namespace sdl {

// The start of the first refresh at or after t, refreshes counted at `period` from `first`.
inline std::chrono::steady_clock::time_point refreshStartAtOrAfter(std::chrono::steady_clock::time_point first,
                                                                   std::chrono::steady_clock::time_point t,
                                                                   std::chrono::steady_clock::duration period) {
    if (t <= first) {
        return first;
    }
    return first + ((t - first) + period - std::chrono::steady_clock::duration(1)) / period * period;
}

class RefreshClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit RefreshClock(Clock::time_point first) : first_(first) {}

    Clock::time_point first() const { return first_; }

    // The start of the first refresh at or after t.
    Clock::time_point startAtOrAfter(Clock::time_point t, Clock::duration period) const {
        return refreshStartAtOrAfter(first_, t, period);
    }

    // A wait for the start of a refresh, begun at `now`: when it ends. A refresh that began less
    // than half a period ago and that no wait has had yet is still on (a sleep that was to end at
    // its start wakes a little after it), so the wait ends at once; otherwise at the next start.
    // Each refresh ends one wait at most, and a late pass waits for the next one and skips none.
    Clock::time_point waitEnd(Clock::time_point now, Clock::duration period) {
        const long long current = now < first_ ? -1 : (now - first_) / period;
        if (current > lastWaited_ && now - (first_ + current * period) < period / 2) {
            lastWaited_ = current;
            return now;
        }
        lastWaited_ = current + 1;
        return first_ + (current + 1) * period;
    }

private:
    Clock::time_point first_;
    long long lastWaited_ = -1;  // the last refresh a wait ended at
};

// Who paces itself by a refresh clock, and at what period; read by the sleeps of any thread.
class Pacing {
public:
    using Clock = RefreshClock::Clock;

    void set(platform::ThreadHandle thread, const RefreshClock& clock, Clock::duration period) {
        const std::lock_guard<std::mutex> guard(mutex_);
        thread_ = thread;
        first_ = clock.first();
        period_ = period;
    }

    // A sleep of `length` begun at `now` by `thread`: the paced thread's sleeps shorter than a
    // refresh last until the next refresh starts, so that its one wake per pass serves both the
    // sleep and the wait for the refresh that follows it. Any other sleep ends after its length.
    Clock::time_point sleepEnd(platform::ThreadHandle thread, Clock::time_point now, Clock::duration length) const {
        const std::lock_guard<std::mutex> guard(mutex_);
        if (thread == nullptr || thread != thread_ || length >= period_) {
            return now + length;
        }
        return refreshStartAtOrAfter(first_, now + length, period_);
    }

private:
    mutable std::mutex mutex_;
    platform::ThreadHandle thread_ = nullptr;
    Clock::time_point first_;
    Clock::duration period_{};
};

}  // namespace sdl
