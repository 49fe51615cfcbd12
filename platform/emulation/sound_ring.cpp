// The emulated looping sound buffer.
#include "platform/emulation/sound_ring.h"

#include <algorithm>
#include <cstring>

#include "platform/sound_device.h"

namespace emulation {

platform::Result SoundRing::lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                                 void** second, std::uint32_t* secondBytes, std::uint32_t flags) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const std::uint32_t ringBytes = static_cast<std::uint32_t>(data_.size());
    if ((flags & platform::kLockEntireBuffer) != 0) {
        offset = 0;
        bytes = ringBytes;
    }
    if (first == nullptr || firstBytes == nullptr || offset >= ringBytes || bytes == 0 || bytes > ringBytes) {
        return kInvalidParams;
    }
    const std::uint32_t head = std::min(bytes, ringBytes - offset);
    const std::uint32_t rest = bytes - head;
    // Without a second region only the first part is locked.
    const bool split = second != nullptr && secondBytes != nullptr;
    const std::uint32_t lockedBytes = split ? bytes : head;
    std::memcpy(staging_.data(), data_.data() + offset, head);
    if (split && rest > 0) {
        std::memcpy(staging_.data() + head, data_.data(), rest);
    }
    locked_ = true;
    lockedOffset_ = offset;
    lockedBytes_ = lockedBytes;
    *first = staging_.data();
    *firstBytes = head;
    if (split) {
        *second = rest > 0 ? staging_.data() + head : nullptr;
        *secondBytes = rest;
    }
    return platform::kOk;
}

platform::Result SoundRing::unlock(void* first, std::uint32_t, void*, std::uint32_t) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!locked_ || first != staging_.data()) {
        return kInvalidParams;
    }
    const std::uint32_t ringBytes = static_cast<std::uint32_t>(data_.size());
    const std::uint32_t head = std::min(lockedBytes_, ringBytes - lockedOffset_);
    std::memcpy(data_.data() + lockedOffset_, staging_.data(), head);
    if (lockedBytes_ > head) {
        std::memcpy(data_.data(), staging_.data() + head, lockedBytes_ - head);
    }
    locked_ = false;
    return platform::kOk;
}

bool SoundRing::play() {
    const std::lock_guard<std::mutex> guard(mutex_);
    const bool started = !playing_;
    if (started) {
        playedSinceStart_ = 0;
    }
    playing_ = true;
    return started;
}

bool SoundRing::stop() {
    const std::lock_guard<std::mutex> guard(mutex_);
    const bool wasPlaying = playing_;
    playing_ = false;
    return wasPlaying;
}

bool SoundRing::playing() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return playing_;
}

std::uint32_t SoundRing::position() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return position_;
}

std::uint32_t SoundRing::writeCursor(std::uint32_t lead) const {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!playing_) {
        return position_;
    }
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(position_) + lead) % data_.size());
}

std::uint32_t SoundRing::rampedWriteCursor(std::uint32_t lead) const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return rampedWriteCursorLocked(lead);
}

std::uint32_t SoundRing::rampedWriteCursorLocked(std::uint32_t lead) const {
    if (!playing_) {
        return position_;
    }
    const std::uint64_t ahead = std::min<std::uint64_t>(lead, playedSinceStart_);
    return static_cast<std::uint32_t>((position_ + ahead) % data_.size());
}

std::uint32_t SoundRing::watchRampedWriteCursor(std::uint32_t lead, std::uint32_t slotBytes) {
    const std::lock_guard<std::mutex> guard(mutex_);
    watching_ = true;
    watchLead_ = lead;
    watchSlotBytes_ = std::max<std::uint32_t>(slotBytes, 1);
    watchedCursor_ = rampedWriteCursorLocked(lead);
    return watchedCursor_;
}

void SoundRing::unwatch() {
    const std::lock_guard<std::mutex> guard(mutex_);
    watching_ = false;
}

bool SoundRing::take(std::uint8_t* out, std::size_t bytes) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!playing_) {
        std::memset(out, 0, bytes);
        return false;
    }
    const std::size_t ringBytes = data_.size();
    playedSinceStart_ += bytes;
    while (bytes > 0) {
        const std::size_t chunk = std::min(bytes, ringBytes - position_);
        std::memcpy(out, data_.data() + position_, chunk);
        out += chunk;
        bytes -= chunk;
        position_ = static_cast<std::uint32_t>((position_ + chunk) % ringBytes);
    }
    if (!watching_) {
        return false;
    }
    const std::uint32_t cursor = rampedWriteCursorLocked(watchLead_);
    const std::uint32_t offset = watchedCursor_ % watchSlotBytes_;
    const std::uint32_t toNextSlot = offset == 0 ? 1 : watchSlotBytes_ - offset;
    // Forward around the ring; a cursor that went back counts as far ahead. One that stayed has
    // moved 0, short of the next slot (toNextSlot is at least 1).
    const std::uint32_t moved = static_cast<std::uint32_t>((cursor + ringBytes - watchedCursor_) % ringBytes);
    if (moved < toNextSlot) {
        return false;
    }
    watching_ = false;
    return true;
}

}  // namespace emulation
