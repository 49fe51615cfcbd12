// The DirectX-shaped devices on SDL: the display with its surfaces and clipper, the keyboard and
// the sound device with its looping buffer.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display_device.h"
#include "platform/emulation/keyboard_access.h"
#include "platform/emulation/result_codes.h"
#include "platform/emulation/sound_ring.h"
#include "platform/keyboard_device.h"
#include "platform/sound_device.h"
#include "platform/x11/direct_present.h"
#include "platform/sdl/refresh_clock.h"
#include "platform/sdl/screen.h"

namespace sdl {

class SdlHost;

// Result codes the emulated devices answer with.
namespace code = emulation::code;

// A zeroed block of pixels on whole large pages where the system gives them: a back buffer is
// drawn over every frame, and on small pages the misses of the address translation cost a good
// part of that drawing.
struct FreePixels {
    void operator()(std::uint32_t* pixels) const;
};
using PixelMemory = std::unique_ptr<std::uint32_t[], FreePixels>;
PixelMemory allocatePixels(std::size_t count);

class SdlSurface final : public platform::Surface {
public:
    SdlSurface(SdlHost& host, bool primary, int width, int height);
    ~SdlSurface();
    platform::Result pageLock(std::uint32_t flags) override;
    platform::Result pageUnlock(std::uint32_t flags) override;
    platform::Result setClipper(platform::Clipper* clipper) override;
    platform::Result isLost() override;
    platform::Result blt(const platform::Rect* destination, platform::Surface* source, const platform::Rect* sourceRect,
                         std::uint32_t flags) override;
    platform::Result lock(const platform::Rect* area, platform::SurfaceDesc& description, std::uint32_t flags) override;
    platform::Result unlock(const platform::Rect* area) override;
    std::uint32_t release() override;

private:
    SdlHost& host_;
    bool primary_;
    int width_;
    int height_;
    std::atomic<int> pageLocks_{0};
    std::atomic<bool> locked_{false};
    // A back buffer's pixels: in memory shared with the X server where frames can go straight to
    // the window, otherwise in memory of the game's own.
    x11::DirectPresenter::Image* image_ = nullptr;
    PixelMemory memory_;
    std::uint32_t* pixels_ = nullptr;
};

class SdlClipper final : public platform::Clipper {
public:
    explicit SdlClipper(SdlHost& host) : host_(host) {}
    platform::Result getClipListSize(std::uint32_t& size) override;
    platform::Result setWindow(std::uint32_t flags, platform::WindowHandle window) override;
    std::uint32_t release() override;

private:
    SdlHost& host_;
    std::atomic<platform::WindowHandle> window_{nullptr};
};

// No scan line: the pacing waits for the start of each refresh on a timer at the mode's rate.
class SdlDirectDraw final : public platform::DirectDraw {
public:
    // forcedRefreshRate: the rate every mode reports (Hz); 0: the modes' own.
    SdlDirectDraw(SdlHost& host, std::uint32_t forcedRefreshRate);
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) override;
    platform::Result setDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                    std::uint32_t refreshRate, std::uint32_t flags) override;
    platform::Result restoreDisplayMode() override;
    platform::Result createClipper(std::uint32_t flags, platform::Clipper*& clipper) override;
    platform::Result createSurface(platform::SurfaceDesc& description, platform::Surface*& surface) override;
    platform::Result getDisplayMode(platform::SurfaceDesc& description) override;
    platform::Result getScanLine(std::uint32_t& line) override;
    platform::Result waitForVerticalBlank(std::uint32_t flags) override;
    platform::Result testCooperativeLevel() override;
    platform::Result restoreAllSurfaces() override;
    std::uint32_t release() override;

private:
    SdlHost& host_;
    bool exclusive_ = false;
    platform::WindowHandle window_ = nullptr;
    bool fullScreen_ = false;
    std::uint32_t forcedRefreshRate_ = 0;
    DisplayMode mode_;  // the mode in force
    std::atomic<int> refreshRate_{60};
    RefreshClock refreshes_;
    RefreshClock::Clock::duration pacedPeriod_{};  // the period the frame thread was paced at, 0 before
};

class SdlDirectDrawLibrary final : public platform::DirectDrawLibrary {
public:
    // refreshRate: what every display mode reports and the pacing follows (Hz); 0: the modes' own.
    explicit SdlDirectDrawLibrary(SdlHost& host, std::uint32_t refreshRate = 0)
        : host_(host), refreshRate_(refreshRate) {}
    bool load() override { return true; }
    platform::Result createEx(platform::DirectDraw*& directDraw) override;

private:
    SdlHost& host_;
    std::uint32_t refreshRate_;
};

// The keyboard reads the host's key states, and only while the window that shows the game has
// the focus: elsewhere it is not acquired, as a foreground device is not.
class SdlKeyboard final : public platform::KeyboardDevice {
public:
    explicit SdlKeyboard(SdlHost& host) : host_(host) {}
    platform::Result setDataFormat(const platform::DataFormat& format) override;
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) override;
    platform::Result acquire() override;
    platform::Result unacquire() override;
    platform::Result getDeviceState(std::uint32_t size, void* data) override;
    std::uint32_t release() override;

private:
    SdlHost& host_;
    emulation::KeyboardAccess access_;
};

class SdlDirectInput final : public platform::DirectInput {
public:
    explicit SdlDirectInput(SdlHost& host) : host_(host) {}
    platform::Result createKeyboardDevice(platform::KeyboardDevice*& device) override;
    std::uint32_t release() override;

private:
    SdlHost& host_;
};

class SdlDirectInputLibrary final : public platform::DirectInputLibrary {
public:
    explicit SdlDirectInputLibrary(SdlHost& host) : host_(host) {}
    bool load() override { return true; }
    platform::Result createEx(std::uint32_t version, platform::DirectInput*& input) override;

private:
    SdlHost& host_;
};

// The looping buffer, played by SDL's audio callback: the write cursor runs ahead of what SDL has
// taken by up to four slots of the game's stream (80 ms), which is the time the sound thread may
// be late without a gap; SDL takes 256 frames at a time, so the cursor moves in small steps.
// A sleep of the sound thread's right after it read the write cursor lasts until the cursor
// reaches the next slot of the size it writes (the callback wakes it), instead of a millisecond.
class SdlSoundBuffer final : public platform::SoundBuffer {
public:
    SdlSoundBuffer(SdlHost& host, std::uint32_t bytes, const SDL_AudioSpec& wanted);
    ~SdlSoundBuffer();
    bool open();  // opens the audio device; false with the reason on standard error
    platform::Result getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) override;
    platform::Result play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags) override;
    platform::Result lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                          void** second, std::uint32_t* secondBytes, std::uint32_t flags) override;
    platform::Result unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes) override;
    platform::Result restore() override;
    platform::Result stop() override;
    std::uint32_t release() override;

    static constexpr std::uint32_t kWriteLead = 4 * 3528;  // four 882-frame blocks
    static constexpr int kDeviceFrames = 1024;             // SDL's buffer, 23 ms

private:
    static void fill(void* buffer, Uint8* stream, int bytes);
    void close();

    SdlHost& host_;
    emulation::SoundRing ring_;
    SDL_AudioSpec wanted_;
    SDL_AudioDeviceID device_ = 0;
    std::atomic<std::uint32_t> slotBytes_{1};              // the size of the last lock of part of the ring
    std::atomic<platform::ThreadHandle> waiter_{nullptr};  // who waits for the write cursor
};

class SdlSoundDevice final : public platform::SoundDevice {
public:
    explicit SdlSoundDevice(SdlHost& host) : host_(host) {}
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t level) override;
    platform::Result createSoundBuffer(const platform::SoundBufferDesc& description,
                                       platform::SoundBuffer*& buffer) override;
    std::uint32_t release() override;

private:
    SdlHost& host_;
};

class SdlDirectSoundLibrary final : public platform::DirectSoundLibrary {
public:
    explicit SdlDirectSoundLibrary(SdlHost& host) : host_(host) {}
    bool load() override { return true; }
    platform::Result create(platform::SoundDevice*& device) override;

private:
    SdlHost& host_;
};

}  // namespace sdl
