// What the frame loop and the video modes ask of a display: a DirectDraw 7 object, its surfaces
// and its clipper, one operation per call the game makes.
#pragma once

#include <cstdint>

#include "platform/result.h"
#include "platform/window_types.h"

namespace platform {

struct PixelFormat {
    std::uint32_t size = 0;
    std::uint32_t flags = 0;
    std::uint32_t fourCC = 0;
    std::uint32_t rgbBitCount = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    std::uint32_t alphaMask = 0;
};

// The fields of a DDSURFACEDESC2 the game uses.
struct SurfaceDesc {
    std::uint32_t size = 0;  // 124, the size of the platform's record
    std::uint32_t flags = 0;
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::int32_t pitch = 0;
    std::uint32_t refreshRate = 0;
    void* surface = nullptr;
    PixelFormat pixelFormat;
    std::uint32_t caps = 0;
};

namespace ddsd {
inline constexpr std::uint32_t caps = 0x1;
inline constexpr std::uint32_t height = 0x2;
inline constexpr std::uint32_t width = 0x4;
inline constexpr std::uint32_t pixelFormat = 0x1000;
}  // namespace ddsd

namespace ddscaps {
inline constexpr std::uint32_t primarySurface = 0x200;
inline constexpr std::uint32_t offscreenPlain = 0x40;
inline constexpr std::uint32_t systemMemory = 0x800;
}  // namespace ddscaps

namespace ddscl {
inline constexpr std::uint32_t fullScreen = 0x1;
inline constexpr std::uint32_t normal = 0x8;
inline constexpr std::uint32_t exclusive = 0x10;
}  // namespace ddscl

inline constexpr std::uint32_t kPixelFormatRgb = 0x40;      // DDPF_RGB
inline constexpr std::uint32_t kBltDoNotWait = 0x08000000;  // DDBLT_DONOTWAIT
inline constexpr std::uint32_t kWaitBlockBegin = 1;         // DDWAITVB_BLOCKBEGIN

class Clipper {
public:
    virtual Result getClipListSize(std::uint32_t& size) = 0;                 // GetClipList(no rect, no buffer)
    virtual Result setWindow(std::uint32_t flags, WindowHandle window) = 0;  // SetHWnd
    virtual std::uint32_t release() = 0;

protected:
    ~Clipper() = default;
};

class Surface {
public:
    virtual Result pageLock(std::uint32_t flags) = 0;
    virtual Result pageUnlock(std::uint32_t flags) = 0;
    virtual Result setClipper(Clipper* clipper) = 0;
    virtual Result isLost() = 0;
    virtual Result blt(const Rect* destination, Surface* source, const Rect* sourceRect, std::uint32_t flags) = 0;
    virtual Result lock(const Rect* area, SurfaceDesc& description, std::uint32_t flags) = 0;
    virtual Result unlock(const Rect* area) = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~Surface() = default;
};

class DirectDraw {
public:
    virtual Result setCooperativeLevel(WindowHandle window, std::uint32_t flags) = 0;
    virtual Result setDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                  std::uint32_t refreshRate, std::uint32_t flags) = 0;
    virtual Result restoreDisplayMode() = 0;
    virtual Result createClipper(std::uint32_t flags, Clipper*& clipper) = 0;
    virtual Result createSurface(SurfaceDesc& description, Surface*& surface) = 0;
    virtual Result getDisplayMode(SurfaceDesc& description) = 0;
    virtual Result getScanLine(std::uint32_t& line) = 0;
    virtual Result waitForVerticalBlank(std::uint32_t flags) = 0;
    virtual Result testCooperativeLevel() = 0;
    virtual Result restoreAllSurfaces() = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~DirectDraw() = default;
};

// The "ddraw" library, loaded by name at run time.
class DirectDrawLibrary {
public:
    virtual ~DirectDrawLibrary() = default;
    // LoadLibraryA("ddraw") and GetProcAddress("DirectDrawCreateEx"): false when either is missing.
    virtual bool load() = 0;
    // DirectDrawCreateEx(default driver, IID_IDirectDraw7). Only after a successful load().
    virtual Result createEx(DirectDraw*& directDraw) = 0;
};

}  // namespace platform
