// The browser's sound device: one looping buffer that plays 44,100 frames of 4 bytes a second of
// the page's clock from the moment Play is called, and queues what passes its play cursor for the
// page's Web Audio output.
#include "platform/web/browser.h"
#include "platform/web/devices.h"
#include "platform/web/web_host.h"

namespace web {

namespace {

constexpr std::uint64_t kFramesPerSecond = 44100;
constexpr std::uint64_t kSecond = 1'000'000'000;

}  // namespace

platform::Result WebDirectSoundLibrary::create(platform::SoundDevice*& device) {
    device = new WebSoundDevice(host_);
    return platform::kOk;
}

platform::Result WebSoundDevice::setCooperativeLevel(platform::WindowHandle, std::uint32_t level) {
    return level == platform::kSoundExclusive ? platform::kOk : code::invalidParams;
}

platform::Result WebSoundDevice::createSoundBuffer(const platform::SoundBufferDesc& description,
                                                   platform::SoundBuffer*& buffer) {
    const platform::WaveFormat* format = description.format;
    const bool wellFormed = description.size == 20 && description.bufferBytes > 0 && description.bufferBytes % 4 == 0 &&
                            format != nullptr && format->formatTag == 1 && format->channels == 2 &&
                            format->samplesPerSecond == 44100 && format->blockAlign == 4 && format->bitsPerSample == 16;
    if (!wellFormed) {
        return code::invalidParams;
    }
    buffer = new WebSoundBuffer(host_, description.bufferBytes);
    return platform::kOk;
}

std::uint32_t WebSoundDevice::release() {
    delete this;
    return 0;
}

void WebSoundBuffer::catchUp() {
    if (!ring_.playing()) {
        return;
    }
    const std::uint64_t total = framesAtStart_ + (host_.time() - playStart_) * kFramesPerSecond / kSecond;
    // After a long stall (a hidden tab) only the last second is worth hearing.
    std::uint64_t frames = total - playedFrames_;
    if (frames > kFramesPerSecond) {
        std::vector<std::uint8_t> skipped(static_cast<std::size_t>(frames - kFramesPerSecond) * 4);
        ring_.take(skipped.data(), skipped.size());
        frames = kFramesPerSecond;
    }
    if (frames > 0) {
        played_.resize(static_cast<std::size_t>(frames) * 4);
        ring_.take(played_.data(), played_.size());
        queueAudio(played_.data(), played_.size());
    }
    playedFrames_ = total;
}

platform::Result WebSoundBuffer::getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) {
    catchUp();
    if (playCursor != nullptr) {
        *playCursor = ring_.position();
    }
    if (writeCursor != nullptr) {
        *writeCursor = ring_.writeCursor(kWriteLead);
    }
    return platform::kOk;
}

platform::Result WebSoundBuffer::play(std::uint32_t, std::uint32_t, std::uint32_t flags) {
    if (!ring_.playing() && (flags & platform::kPlayLooping) != 0) {
        ring_.play();
        playStart_ = host_.time();
        framesAtStart_ = playedFrames_;
    }
    return platform::kOk;
}

platform::Result WebSoundBuffer::lock(std::uint32_t offset, std::uint32_t bytes, void** first,
                                      std::uint32_t* firstBytes, void** second, std::uint32_t* secondBytes,
                                      std::uint32_t flags) {
    catchUp();
    return ring_.lock(offset, bytes, first, firstBytes, second, secondBytes, flags);
}

platform::Result WebSoundBuffer::unlock(void* first, std::uint32_t firstBytes, void* second,
                                        std::uint32_t secondBytes) {
    return ring_.unlock(first, firstBytes, second, secondBytes);
}

platform::Result WebSoundBuffer::stop() {
    catchUp();
    ring_.stop();
    return platform::kOk;
}

std::uint32_t WebSoundBuffer::release() {
    catchUp();
    delete this;
    return 0;
}

}  // namespace web
