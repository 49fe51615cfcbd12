// The simulated sound device: one looping buffer that plays 44100 frames of 4 bytes per virtual
// second from the moment Play is called, and records every byte as it passes the play cursor.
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

void SimSoundBuffer::catchUp() {
    if (!ring.playing()) {
        return;
    }
    const std::uint64_t total = framesAtStart + (machine.now() - playStart) * kFramesPerSecond / kSecond;
    machine.record(static_cast<std::size_t>(total - playedFrames) * 4,
                   [this](std::uint8_t* out, std::size_t size) { ring.take(out, size); });
    playedFrames = total;
}

platform::Result SimSoundBuffer::getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) {
    catchUp();
    if (playCursor != nullptr) {
        *playCursor = ring.position();
    }
    if (writeCursor != nullptr) {
        *writeCursor = ring.writeCursor(kWriteLead);
    }
    return platform::kOk;
}

platform::Result SimSoundBuffer::play(std::uint32_t, std::uint32_t, std::uint32_t flags) {
    if (lostRestores > 0) {
        return code::bufferLost;
    }
    if (!ring.playing() && (flags & platform::kPlayLooping) != 0) {
        ring.play();
        playStart = machine.now();
        framesAtStart = playedFrames;
        machine.trace("Play");
    }
    return platform::kOk;
}

platform::Result SimSoundBuffer::lock(std::uint32_t offset, std::uint32_t bytes, void** first,
                                      std::uint32_t* firstBytes, void** second, std::uint32_t* secondBytes,
                                      std::uint32_t flags) {
    catchUp();
    if (lostRestores > 0) {
        return code::bufferLost;
    }
    if (machine.failCall(FaultKind::soundLockFail)) {
        return code::soundInvalidCall;
    }
    return ring.lock(offset, bytes, first, firstBytes, second, secondBytes, flags);
}

platform::Result SimSoundBuffer::unlock(void* first, std::uint32_t firstBytes, void* second,
                                        std::uint32_t secondBytes) {
    return ring.unlock(first, firstBytes, second, secondBytes);
}

platform::Result SimSoundBuffer::restore() {
    if (lostRestores > 0 && --lostRestores > 0) {
        return code::bufferLost;
    }
    return platform::kOk;
}

platform::Result SimSoundBuffer::stop() {
    catchUp();
    if (ring.stop()) {
        machine.trace("Stop");
    }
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
