// What the sound stream asks of the audio system: a DirectSound object and one looping stream
// buffer, one operation per call the game makes.
#pragma once

#include <cstdint>

#include "platform/result.h"
#include "platform/window_types.h"

namespace platform {

// A WAVEFORMATEX.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

// A DSBUFFERDESC.
struct SoundBufferDesc {
    std::uint32_t size = 0;  // 20: without the 3D-algorithm field
    std::uint32_t flags = 0;
    std::uint32_t bufferBytes = 0;
    std::uint32_t reserved = 0;
    const WaveFormat* format = nullptr;
};

namespace dsbcaps {
inline constexpr std::uint32_t getCurrentPosition2 = 0x00010000;
inline constexpr std::uint32_t globalFocus = 0x00008000;
}  // namespace dsbcaps

inline constexpr std::uint32_t kSoundExclusive = 3;    // DSSCL_EXCLUSIVE
inline constexpr std::uint32_t kPlayLooping = 1;       // DSBPLAY_LOOPING
inline constexpr std::uint32_t kLockEntireBuffer = 2;  // DSBLOCK_ENTIREBUFFER

class SoundBuffer {
public:
    virtual Result getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) = 0;
    virtual Result play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags) = 0;
    virtual Result lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                        void** second, std::uint32_t* secondBytes, std::uint32_t flags) = 0;
    virtual Result unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes) = 0;
    virtual Result restore() = 0;
    virtual Result stop() = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~SoundBuffer() = default;
};

class SoundDevice {
public:
    virtual Result setCooperativeLevel(WindowHandle window, std::uint32_t level) = 0;
    virtual Result createSoundBuffer(const SoundBufferDesc& description, SoundBuffer*& buffer) = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~SoundDevice() = default;
};

// The "dsound" library, loaded by name at run time.
class DirectSoundLibrary {
public:
    virtual ~DirectSoundLibrary() = default;
    // LoadLibraryA("dsound") and GetProcAddress("DirectSoundCreate"): false when either is missing.
    virtual bool load() = 0;
    // DirectSoundCreate(default device). Only after a successful load().
    virtual Result create(SoundDevice*& device) = 0;
};

}  // namespace platform
