// The DirectX-shaped devices in the browser: the display on the page's canvas, the keyboard from
// the page's key events and the looping sound buffer played through Web Audio.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_device.h"
#include "platform/emulation/keyboard_access.h"
#include "platform/emulation/result_codes.h"
#include "platform/emulation/sound_ring.h"
#include "platform/keyboard_device.h"
#include "platform/sound_device.h"

namespace web {

class WebHost;

// Result codes the emulated devices answer with.
namespace code = emulation::code;

// A back buffer in memory, or the primary surface: the canvas.
class WebSurface final : public platform::Surface {
public:
    explicit WebSurface(bool primary);
    platform::Result pageLock(std::uint32_t flags) override;
    platform::Result pageUnlock(std::uint32_t flags) override;
    platform::Result setClipper(platform::Clipper* clipper) override;
    platform::Result isLost() override;
    platform::Result blt(const platform::Rect* destination, platform::Surface* source, const platform::Rect* sourceRect,
                         std::uint32_t flags) override;
    platform::Result lock(const platform::Rect* area, platform::SurfaceDesc& description, std::uint32_t flags) override;
    platform::Result unlock(const platform::Rect* area) override;
    std::uint32_t release() override;

    static constexpr std::int32_t kPitch = 640 * 4;

private:
    bool primary_;
    bool locked_ = false;
    int pageLocks_ = 0;
    std::vector<std::uint32_t> pixels_;
};

class WebClipper final : public platform::Clipper {
public:
    explicit WebClipper(WebHost& host) : host_(host) {}
    platform::Result getClipListSize(std::uint32_t& size) override;
    platform::Result setWindow(std::uint32_t flags, platform::WindowHandle window) override;
    std::uint32_t release() override;

private:
    WebHost& host_;
    platform::WindowHandle window_ = nullptr;
};

// The canvas is the screen: 640x480 at the page's refresh, with no scan line to read; the
// vertical blank is the page's next animation frame.
class WebDirectDraw final : public platform::DirectDraw {
public:
    explicit WebDirectDraw(WebHost& host) : host_(host) {}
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
    WebHost& host_;
    bool exclusive_ = false;
    bool fullScreen_ = false;
    platform::WindowHandle window_ = nullptr;
};

class WebDirectDrawLibrary final : public platform::DirectDrawLibrary {
public:
    explicit WebDirectDrawLibrary(WebHost& host) : host_(host) {}
    bool load() override { return true; }
    platform::Result createEx(platform::DirectDraw*& directDraw) override;

private:
    WebHost& host_;
};

// The key state the page writes: 0x80 for each key held down, by key code.
class WebKeyboard final : public platform::KeyboardDevice {
public:
    WebKeyboard(WebHost& host, const std::array<std::uint8_t, 256>& keys) : host_(host), keys_(keys) {}
    platform::Result setDataFormat(const platform::DataFormat& format) override;
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) override;
    platform::Result acquire() override;
    platform::Result unacquire() override;
    platform::Result getDeviceState(std::uint32_t size, void* data) override;
    std::uint32_t release() override;

private:
    WebHost& host_;
    const std::array<std::uint8_t, 256>& keys_;
    emulation::KeyboardAccess access_;
};

class WebDirectInput final : public platform::DirectInput {
public:
    WebDirectInput(WebHost& host, const std::array<std::uint8_t, 256>& keys) : host_(host), keys_(keys) {}
    platform::Result createKeyboardDevice(platform::KeyboardDevice*& device) override;
    std::uint32_t release() override;

private:
    WebHost& host_;
    const std::array<std::uint8_t, 256>& keys_;
};

// Binds the page's key events to a key state of 256 bytes (by the table of key_codes.cpp): the
// page sets a key's byte to 0x80 while it is held down.
void bindPageKeys(std::array<std::uint8_t, 256>& keys);

class WebDirectInputLibrary final : public platform::DirectInputLibrary {
public:
    explicit WebDirectInputLibrary(WebHost& host);
    bool load() override { return true; }
    platform::Result createEx(std::uint32_t version, platform::DirectInput*& input) override;

private:
    WebHost& host_;
    std::array<std::uint8_t, 256> keys_{};
};

// The looping buffer plays 44,100 frames a second of the page's clock from the moment Play is
// called; what passes the play cursor goes to the page's Web Audio queue.
class WebSoundBuffer final : public platform::SoundBuffer {
public:
    WebSoundBuffer(WebHost& host, std::uint32_t bytes) : host_(host), ring_(bytes) {}
    platform::Result getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) override;
    platform::Result play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags) override;
    platform::Result lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                          void** second, std::uint32_t* secondBytes, std::uint32_t flags) override;
    platform::Result unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes) override;
    platform::Result restore() override { return platform::kOk; }
    platform::Result stop() override;
    std::uint32_t release() override;

    static constexpr std::uint32_t kWriteLead = 4 * 3528;  // four 882-frame blocks, 80 ms

private:
    void catchUp();  // hands on what has played up to now

    WebHost& host_;
    emulation::SoundRing ring_;
    std::vector<std::uint8_t> played_;
    std::uint64_t playedFrames_ = 0;
    std::uint64_t playStart_ = 0;
    std::uint64_t framesAtStart_ = 0;
};

class WebSoundDevice final : public platform::SoundDevice {
public:
    explicit WebSoundDevice(WebHost& host) : host_(host) {}
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t level) override;
    platform::Result createSoundBuffer(const platform::SoundBufferDesc& description,
                                       platform::SoundBuffer*& buffer) override;
    std::uint32_t release() override;

private:
    WebHost& host_;
};

class WebDirectSoundLibrary final : public platform::DirectSoundLibrary {
public:
    explicit WebDirectSoundLibrary(WebHost& host) : host_(host) {}
    bool load() override { return true; }
    platform::Result create(platform::SoundDevice*& device) override;

private:
    WebHost& host_;
};

}  // namespace web
