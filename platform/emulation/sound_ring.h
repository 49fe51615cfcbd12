// An emulated looping sound buffer: the ring of bytes, its play position, locking a region for
// writing and playing from the position on, for platforms whose audio output only pulls bytes.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/result.h"

namespace emulation {

// A locked region is a copy of the ring's bytes that unlock writes back, so the ring is never
// written while another thread plays from it. All operations may be called from any thread.
class SoundRing {
public:
    static constexpr platform::Result kInvalidParams = 0x80070057;  // DSERR_INVALIDPARAM

    explicit SoundRing(std::uint32_t bytes) : data_(bytes, 0), staging_(bytes, 0) {}

    std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }

    // Lock(offset, bytes, first, second, flags): DSBLOCK_ENTIREBUFFER locks the whole ring; a
    // region that runs past the end continues at the start as the second region. One region is
    // locked at a time: a lock that was never unlocked (its thread was stopped) is dropped by the next.
    platform::Result lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                          void** second, std::uint32_t* secondBytes, std::uint32_t flags);
    platform::Result unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes);

    // Starts looping playback from the position; true when it was stopped.
    bool play();
    // Stops playback at the position; true when it was playing.
    bool stop();
    bool playing() const;
    // The byte that plays next.
    std::uint32_t position() const;
    // Where writing is safe: `lead` bytes past the position while playing, the position while stopped.
    std::uint32_t writeCursor(std::uint32_t lead) const;
    // The same, with the lead growing from 0 as playback goes on: the cursor never runs ahead of
    // playback by more than has played since the start, so it moves on in steps no larger than
    // twice what is played at a time, also when playback starts.
    std::uint32_t rampedWriteCursor(std::uint32_t lead) const;

    // The ramped write cursor, with a watch on it for a writer that waits for it to move on: take
    // reports when the cursor has reached the next multiple of `slotBytes` from where it stood, or
    // moved at all from a multiple it stood on (or back, as after a restart), the moments at which
    // a writer of slots of that size can find its slot due. One watch at a time; it ends when it
    // fires, at unwatch and at the next watch.
    std::uint32_t watchRampedWriteCursor(std::uint32_t lead, std::uint32_t slotBytes);
    void unwatch();

    // Plays `bytes` bytes into out: from the position on, wrapping, when playing; silence when
    // stopped. A byte count that is not whole frames of 4 bytes is played as it is. True when the
    // watch fired.
    bool take(std::uint8_t* out, std::size_t bytes);

private:
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> staging_;  // the locked region's copy
    bool locked_ = false;
    std::uint32_t lockedOffset_ = 0;
    std::uint32_t lockedBytes_ = 0;
    bool playing_ = false;
    std::uint32_t position_ = 0;
    std::uint64_t playedSinceStart_ = 0;
    bool watching_ = false;
    std::uint32_t watchedCursor_ = 0;
    std::uint32_t watchLead_ = 0;
    std::uint32_t watchSlotBytes_ = 1;

    std::uint32_t rampedWriteCursorLocked(std::uint32_t lead) const;
};

}  // namespace emulation
