// The sound device on SDL: the looping buffer is the shared ring, played by SDL's audio callback
// at 44100 Hz, 16-bit stereo, with SDL converting to what the device takes.
#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "platform/posix/system_calls.h"
#include "platform/sdl/devices.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib writes every step of a failed attempt to open a device to standard error itself
// ("ALSA lib ...", nine lines on a machine without a sound card); SDL's error says what failed.
// SDL loads the library at run time, so its error handler is set through the same library,
// loaded here first and kept.
void quietAlsa() {
    static void* const library = posix::loadLibrary("libasound.so.2");
    if (library == nullptr) {
        return;
    }
    using MessageHandler =
        void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetMessageHandler = int (*)(MessageHandler handler);
    if (const auto setHandler =
            reinterpret_cast<SetMessageHandler>(posix::librarySymbol(library, "snd_lib_error_set_handler"))) {
        setHandler(ignoreAlsaMessage);
    }
}

}  // namespace

platform::Result SdlDirectSoundLibrary::create(platform::SoundDevice*& device) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sdl: no audio: %s\n", SDL_GetError());
        host_.noAudioDevice();
        return code::noSoundDriver;
    }
    device = new SdlSoundDevice(host_);
    return platform::kOk;
}

platform::Result SdlSoundDevice::setCooperativeLevel(platform::WindowHandle, std::uint32_t) {
    return platform::kOk;
}

platform::Result SdlSoundDevice::createSoundBuffer(const platform::SoundBufferDesc& description,
                                                   platform::SoundBuffer*& buffer) {
    const platform::WaveFormat* format = description.format;
    const bool wellFormed = description.size == 20 && description.bufferBytes > 0 && format != nullptr &&
                            format->formatTag == 1 && (format->channels == 1 || format->channels == 2) &&
                            format->bitsPerSample == 16 && format->samplesPerSecond >= 8000 &&
                            format->samplesPerSecond <= 192000 && format->blockAlign == format->channels * 2 &&
                            description.bufferBytes % format->blockAlign == 0;
    if (!wellFormed) {
        return code::badFormat;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(format->samplesPerSecond);
    wanted.format = AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(format->channels);
    wanted.samples = SdlSoundBuffer::kDeviceFrames;
    auto* created = new SdlSoundBuffer(host_, description.bufferBytes, wanted);
    if (!created->open()) {
        delete created;
        host_.noAudioDevice();
        return code::soundAllocated;
    }
    buffer = created;
    return platform::kOk;
}

std::uint32_t SdlSoundDevice::release() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete this;
    return 0;
}

SdlSoundBuffer::SdlSoundBuffer(SdlHost& host, std::uint32_t bytes, const SDL_AudioSpec& wanted)
    : host_(host), ring_(bytes), wanted_(wanted) {
    wanted_.callback = fill;
    wanted_.userdata = this;
}

SdlSoundBuffer::~SdlSoundBuffer() {
    close();
}

void SdlSoundBuffer::fill(void* buffer, Uint8* stream, int bytes) {
    auto& self = *static_cast<SdlSoundBuffer*>(buffer);
    if (self.ring_.take(stream, static_cast<std::size_t>(bytes))) {
        self.host_.threads().wake(self.waiter_.load(std::memory_order_relaxed));
    }
}

bool SdlSoundBuffer::open() {
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted_, &obtained, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "sdl: cannot open the audio device: %s\n", SDL_GetError());
        return false;
    }
    // The callback runs from now on; the ring gives silence until the stream plays.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSoundBuffer::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

platform::Result SdlSoundBuffer::getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) {
    ThreadControl::checkpoint();
    if (playCursor != nullptr) {
        *playCursor = ring_.position();
    }
    if (writeCursor != nullptr) {
        // A wait for the cursor sleeps until it reaches the next slot, or for the time one slot
        // and one of the device's takes play when the device does not take anything meanwhile.
        // The device takes more than a slot at a time, so a limit of one slot alone would end
        // nearly every first wait of a block just before the take that makes the slot due.
        const std::uint32_t slot = slotBytes_.load(std::memory_order_relaxed);
        const auto frameBytes = static_cast<std::uint64_t>(wanted_.channels) * 2;
        const auto bytesPerSecond = static_cast<std::uint64_t>(wanted_.freq) * frameBytes;
        const std::uint64_t limitBytes = slot + frameBytes * kDeviceFrames;
        waiter_.store(host_.threads().current(), std::memory_order_relaxed);
        host_.threads().expectWake(std::chrono::microseconds(limitBytes * 1'000'000ull / bytesPerSecond));
        *writeCursor = ring_.watchRampedWriteCursor(kWriteLead, slot);
    }
    return platform::kOk;
}

platform::Result SdlSoundBuffer::play(std::uint32_t, std::uint32_t, std::uint32_t flags) {
    ThreadControl::checkpoint();
    if (host_.audioLost.load(std::memory_order_relaxed)) {
        return code::bufferLost;
    }
    if ((flags & platform::kPlayLooping) != 0) {
        ring_.play();
    }
    return platform::kOk;
}

platform::Result SdlSoundBuffer::lock(std::uint32_t offset, std::uint32_t bytes, void** first,
                                      std::uint32_t* firstBytes, void** second, std::uint32_t* secondBytes,
                                      std::uint32_t flags) {
    ThreadControl::checkpoint();
    ring_.unwatch();
    host_.threads().cancelWake();
    if ((flags & platform::kLockEntireBuffer) == 0 && bytes > 0 && bytes < ring_.size()) {
        slotBytes_.store(bytes, std::memory_order_relaxed);
    }
    if (host_.audioLost.load(std::memory_order_relaxed)) {
        return code::bufferLost;
    }
    return ring_.lock(offset, bytes, first, firstBytes, second, secondBytes, flags);
}

platform::Result SdlSoundBuffer::unlock(void* first, std::uint32_t firstBytes, void* second,
                                        std::uint32_t secondBytes) {
    return ring_.unlock(first, firstBytes, second, secondBytes);
}

// After the device was lost (unplugged, its server gone), the default device is opened anew.
platform::Result SdlSoundBuffer::restore() {
    ThreadControl::checkpoint();
    if (!host_.audioLost.load(std::memory_order_relaxed)) {
        return platform::kOk;
    }
    close();
    if (!open()) {
        return code::bufferLost;
    }
    host_.audioLost.store(false, std::memory_order_relaxed);
    return platform::kOk;
}

platform::Result SdlSoundBuffer::stop() {
    ring_.stop();
    return platform::kOk;
}

std::uint32_t SdlSoundBuffer::release() {
    delete this;
    return 0;
}

}  // namespace sdl
