// The simulated sound device: one looping buffer that plays 44100 frames of 4 bytes per virtual
// second from the moment Play is called, and records every byte as it passes the play cursor.
#include <algorithm>

#include "platform/sim/machine_internal.h"

namespace sim {

namespace {
constexpr std::uint64_t kFramesPerSecond = 44100;
constexpr std::uint64_t kSecond = 1'000'000'000;
}  // namespace

bool SimDirectSoundLibrary::load() {
    machine.trace("LoadLibraryA dsound");
    return !machine.faultActive(FaultKind::noDirectSound);
}

platform::Result SimDirectSoundLibrary::create(platform::SoundDevice*& device) {
    if (machine.failCall(FaultKind::directSoundCreateFail)) {
        return code::noSoundDriver;
    }
    device = new SimSoundDevice(machine);
    machine.trace("DirectSoundCreate");
    return platform::kOk;
}

platform::Result SimSoundDevice::setCooperativeLevel(platform::WindowHandle, std::uint32_t level) {
    if (machine.failCall(FaultKind::directSoundCoopFail) || level != platform::kSoundExclusive) {
        return code::invalidParams;
    }
    return platform::kOk;
}

platform::Result SimSoundDevice::createSoundBuffer(const platform::SoundBufferDesc& description,
                                                   platform::SoundBuffer*& buffer) {
    if (machine.failCall(FaultKind::soundBufferFail)) {
        return code::outOfMemory;
    }
    const platform::WaveFormat* format = description.format;
    const bool wellFormed = description.size == 20 && description.bufferBytes > 0 && description.bufferBytes % 4 == 0 &&
                            format != nullptr && format->formatTag == 1 && format->channels == 2 &&
                            format->samplesPerSecond == 44100 && format->averageBytesPerSecond == 176400 &&
                            format->blockAlign == 4 && format->bitsPerSample == 16;
    if (!wellFormed) {
        return code::invalidParams;
    }
    auto* created = new SimSoundBuffer(machine, description.bufferBytes);
    machine.soundBuffer = created;
    buffer = created;
    machine.trace("CreateSoundBuffer " + std::to_string(description.bufferBytes));
    return platform::kOk;
}

std::uint32_t SimSoundDevice::release() {
    machine.trace("Release DirectSound");
    delete this;
    return 0;
}

std::uint32_t SimSoundBuffer::playPosition() const {
    if (!playing) {
        return positionAtStart;
    }
    const std::uint64_t frames = (machine.now() - playStart) * kFramesPerSecond / kSecond;
    return static_cast<std::uint32_t>((positionAtStart + frames * 4) % data.size());
}

void SimSoundBuffer::catchUp() {
    if (!playing) {
        return;
    }
    const std::uint64_t total = framesAtStart + (machine.now() - playStart) * kFramesPerSecond / kSecond;
    std::vector<std::uint8_t>& out = machine.recording();
    for (std::uint64_t frame = playedFrames; frame < total; ++frame) {
        const std::size_t offset = (positionAtStart + (frame - framesAtStart) * 4) % data.size();
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + 4));
    }
    playedFrames = total;
}

platform::Result SimSoundBuffer::getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) {
    const std::uint32_t position = playPosition();
    if (playCursor != nullptr) {
        *playCursor = position;
    }
    if (writeCursor != nullptr) {
        *writeCursor = playing ? static_cast<std::uint32_t>((position + kWriteLead) % data.size()) : position;
    }
    return platform::kOk;
}

platform::Result SimSoundBuffer::play(std::uint32_t, std::uint32_t, std::uint32_t flags) {
    if (lostRestores > 0) {
        return code::bufferLost;
    }
    if (!playing && (flags & platform::kPlayLooping) != 0) {
        playing = true;
        playStart = machine.now();
        framesAtStart = playedFrames;
        machine.trace("Play");
    }
    return platform::kOk;
}

platform::Result SimSoundBuffer::lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                                      void** second, std::uint32_t* secondBytes, std::uint32_t flags) {
    catchUp();
    if (lostRestores > 0) {
        return code::bufferLost;
    }
    if (machine.failCall(FaultKind::soundLockFail)) {
        return code::soundInvalidCall;
    }
    const auto size = static_cast<std::uint32_t>(data.size());
    if ((flags & platform::kLockEntireBuffer) != 0) {
        offset = 0;
        bytes = size;
    }
    if (first == nullptr || firstBytes == nullptr || offset >= size || bytes == 0 || bytes > size) {
        return code::invalidParams;
    }
    *first = data.data() + offset;
    *firstBytes = std::min(bytes, size - offset);
    const std::uint32_t rest = bytes - *firstBytes;
    if (second != nullptr && secondBytes != nullptr) {
        *second = rest > 0 ? data.data() : nullptr;
        *secondBytes = rest;
    }
    return platform::kOk;
}

platform::Result SimSoundBuffer::unlock(void*, std::uint32_t, void*, std::uint32_t) { return platform::kOk; }

platform::Result SimSoundBuffer::restore() {
    if (lostRestores > 0 && --lostRestores > 0) {
        return code::bufferLost;
    }
    return platform::kOk;
}

platform::Result SimSoundBuffer::stop() {
    catchUp();
    positionAtStart = playPosition();
    if (playing) {
        machine.trace("Stop");
    }
    playing = false;
    return platform::kOk;
}

std::uint32_t SimSoundBuffer::release() {
    catchUp();
    machine.soundBuffer = nullptr;
    machine.trace("Release sound buffer");
    delete this;
    return 0;
}

}  // namespace sim
