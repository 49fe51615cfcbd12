// The DirectSound object and its looping stream buffer behind the sound port.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "platform/win32/directx_libraries.h"
#include "platform/win32/thread_records.h"
#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

using DirectSoundCreateFunction = HRESULT(WINAPI*)(const GUID*, IDirectSound**, IUnknown*);

platform::Result resultOf(HRESULT result) {
    return static_cast<platform::Result>(result);
}

DWORD* orNull(std::uint32_t* value, DWORD& storage) {
    return value != nullptr ? &storage : nullptr;
}

class StreamBuffer final : public platform::SoundBuffer {
public:
    explicit StreamBuffer(IDirectSoundBuffer* buffer) : buffer_(buffer) {}

    platform::Result getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) override {
        PlatformCall call;
        DWORD play = 0;
        DWORD write = 0;
        const HRESULT result = buffer_->GetCurrentPosition(orNull(playCursor, play), orNull(writeCursor, write));
        if (playCursor != nullptr) {
            *playCursor = play;
        }
        if (writeCursor != nullptr) {
            *writeCursor = write;
        }
        return resultOf(result);
    }

    platform::Result play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags) override {
        PlatformCall call;
        return resultOf(buffer_->Play(reserved, priority, flags));
    }

    platform::Result lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                          void** second, std::uint32_t* secondBytes, std::uint32_t flags) override {
        PlatformCall call;
        DWORD firstSize = 0;
        DWORD secondSize = 0;
        const HRESULT result = buffer_->Lock(offset, bytes, first, orNull(firstBytes, firstSize), second,
                                             orNull(secondBytes, secondSize), flags);
        if (firstBytes != nullptr) {
            *firstBytes = firstSize;
        }
        if (secondBytes != nullptr) {
            *secondBytes = secondSize;
        }
        return resultOf(result);
    }

    platform::Result unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes) override {
        PlatformCall call;
        return resultOf(buffer_->Unlock(first, firstBytes, second, secondBytes));
    }

    platform::Result restore() override {
        PlatformCall call;
        return resultOf(buffer_->Restore());
    }

    platform::Result stop() override {
        PlatformCall call;
        return resultOf(buffer_->Stop());
    }

    std::uint32_t release() override {
        PlatformCall call;
        const ULONG count = buffer_->Release();
        delete this;
        return count;
    }

private:
    ~StreamBuffer() = default;
    IDirectSoundBuffer* buffer_;
};

class SoundObject final : public platform::SoundDevice {
public:
    explicit SoundObject(IDirectSound* sound) : sound_(sound) {}

    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t level) override {
        PlatformCall call;
        return resultOf(sound_->SetCooperativeLevel(toWindow(window), level));
    }

    // The description keeps the size the game gives it (the record without the 3D-algorithm field).
    platform::Result createSoundBuffer(const platform::SoundBufferDesc& description,
                                       platform::SoundBuffer*& buffer) override {
        PlatformCall call;
        WAVEFORMATEX format{};
        if (description.format != nullptr) {
            const platform::WaveFormat& from = *description.format;
            format =
                WAVEFORMATEX{from.formatTag,  from.channels,      from.samplesPerSecond, from.averageBytesPerSecond,
                             from.blockAlign, from.bitsPerSample, from.extraSize};
        }
        DSBUFFERDESC desc{};
        desc.dwSize = description.size;
        desc.dwFlags = description.flags;
        desc.dwBufferBytes = description.bufferBytes;
        desc.dwReserved = description.reserved;
        desc.lpwfxFormat = description.format != nullptr ? &format : nullptr;
        IDirectSoundBuffer* created = nullptr;
        const HRESULT result = sound_->CreateSoundBuffer(&desc, &created, nullptr);
        buffer = result == DS_OK ? new StreamBuffer(created) : nullptr;
        return resultOf(result);
    }

    std::uint32_t release() override {
        PlatformCall call;
        const ULONG count = sound_->Release();
        delete this;
        return count;
    }

private:
    ~SoundObject() = default;
    IDirectSound* sound_;
};

}  // namespace

bool Win32DirectSoundLibrary::load() {
    create_ = findLibraryEntry("dsound", "DirectSoundCreate");
    return create_ != nullptr;
}

platform::Result Win32DirectSoundLibrary::create(platform::SoundDevice*& device) {
    PlatformCall call;
    const auto create = reinterpret_cast<DirectSoundCreateFunction>(reinterpret_cast<void*>(create_));
    IDirectSound* created = nullptr;
    const HRESULT result = create(nullptr, &created, nullptr);
    device = result == DS_OK ? new SoundObject(created) : nullptr;
    return resultOf(result);
}

}  // namespace win32
