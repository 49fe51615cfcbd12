// The DirectDraw 7 object, its surfaces and its clipper behind the display port.
#include <ddraw.h>

#include <new>

#include "platform/win32/directx_libraries.h"
#include "platform/win32/thread_records.h"
#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

using DirectDrawCreateExFunction = HRESULT(WINAPI*)(GUID*, void**, REFIID, IUnknown*);

platform::Result resultOf(HRESULT result) {
    return static_cast<platform::Result>(result);
}

DDSURFACEDESC2 toSurfaceDesc(const platform::SurfaceDesc& description) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = description.size;
    desc.dwFlags = description.flags;
    desc.dwHeight = description.height;
    desc.dwWidth = description.width;
    desc.lPitch = description.pitch;
    desc.dwRefreshRate = description.refreshRate;
    desc.lpSurface = description.surface;
    desc.ddpfPixelFormat.dwSize = description.pixelFormat.size;
    desc.ddpfPixelFormat.dwFlags = description.pixelFormat.flags;
    desc.ddpfPixelFormat.dwFourCC = description.pixelFormat.fourCC;
    desc.ddpfPixelFormat.dwRGBBitCount = description.pixelFormat.rgbBitCount;
    desc.ddpfPixelFormat.dwRBitMask = description.pixelFormat.redMask;
    desc.ddpfPixelFormat.dwGBitMask = description.pixelFormat.greenMask;
    desc.ddpfPixelFormat.dwBBitMask = description.pixelFormat.blueMask;
    desc.ddpfPixelFormat.dwRGBAlphaBitMask = description.pixelFormat.alphaMask;
    desc.ddsCaps.dwCaps = description.caps;
    return desc;
}

void fromSurfaceDesc(const DDSURFACEDESC2& desc, platform::SurfaceDesc& description) {
    description.flags = desc.dwFlags;
    description.height = desc.dwHeight;
    description.width = desc.dwWidth;
    description.pitch = desc.lPitch;
    description.refreshRate = desc.dwRefreshRate;
    description.surface = desc.lpSurface;
    description.pixelFormat = platform::PixelFormat{
        desc.ddpfPixelFormat.dwSize,        desc.ddpfPixelFormat.dwFlags,          desc.ddpfPixelFormat.dwFourCC,
        desc.ddpfPixelFormat.dwRGBBitCount, desc.ddpfPixelFormat.dwRBitMask,       desc.ddpfPixelFormat.dwGBitMask,
        desc.ddpfPixelFormat.dwBBitMask,    desc.ddpfPixelFormat.dwRGBAlphaBitMask};
    description.caps = desc.ddsCaps.dwCaps;
}

RECT* toRect(const platform::Rect* rect, RECT& storage) {
    if (rect == nullptr) {
        return nullptr;
    }
    storage = RECT{rect->left, rect->top, rect->right, rect->bottom};
    return &storage;
}

class DrawClipper final : public platform::Clipper {
public:
    explicit DrawClipper(IDirectDrawClipper* clipper) : clipper_(clipper) {}

    IDirectDrawClipper* get() const { return clipper_; }

    platform::Result getClipListSize(std::uint32_t& size) override {
        PlatformCall call;
        DWORD bytes = 0;
        const HRESULT result = clipper_->GetClipList(nullptr, nullptr, &bytes);
        size = bytes;
        return resultOf(result);
    }

    platform::Result setWindow(std::uint32_t flags, platform::WindowHandle window) override {
        PlatformCall call;
        return resultOf(clipper_->SetHWnd(flags, toWindow(window)));
    }

    std::uint32_t release() override {
        PlatformCall call;
        const ULONG count = clipper_->Release();
        delete this;
        return count;
    }

private:
    ~DrawClipper() = default;
    IDirectDrawClipper* clipper_;
};

class DrawSurface final : public platform::Surface {
public:
    explicit DrawSurface(IDirectDrawSurface7* surface) : surface_(surface) {}

    platform::Result pageLock(std::uint32_t flags) override {
        PlatformCall call;
        return resultOf(surface_->PageLock(flags));
    }

    platform::Result pageUnlock(std::uint32_t flags) override {
        PlatformCall call;
        return resultOf(surface_->PageUnlock(flags));
    }

    platform::Result setClipper(platform::Clipper* clipper) override {
        PlatformCall call;
        return resultOf(surface_->SetClipper(clipper != nullptr ? static_cast<DrawClipper*>(clipper)->get() : nullptr));
    }

    platform::Result isLost() override {
        PlatformCall call;
        return resultOf(surface_->IsLost());
    }

    platform::Result blt(const platform::Rect* destination, platform::Surface* source, const platform::Rect* sourceRect,
                         std::uint32_t flags) override {
        PlatformCall call;
        RECT destinationStorage{};
        RECT sourceStorage{};
        IDirectDrawSurface7* from = source != nullptr ? static_cast<DrawSurface*>(source)->surface_ : nullptr;
        return resultOf(surface_->Blt(toRect(destination, destinationStorage), from, toRect(sourceRect, sourceStorage),
                                      flags, nullptr));
    }

    platform::Result lock(const platform::Rect* area, platform::SurfaceDesc& description,
                          std::uint32_t flags) override {
        PlatformCall call;
        RECT areaStorage{};
        DDSURFACEDESC2 desc = toSurfaceDesc(description);
        const HRESULT result = surface_->Lock(toRect(area, areaStorage), &desc, flags, nullptr);
        if (result == DD_OK) {
            fromSurfaceDesc(desc, description);
        }
        return resultOf(result);
    }

    platform::Result unlock(const platform::Rect* area) override {
        PlatformCall call;
        RECT areaStorage{};
        return resultOf(surface_->Unlock(toRect(area, areaStorage)));
    }

    std::uint32_t release() override {
        PlatformCall call;
        const ULONG count = surface_->Release();
        delete this;
        return count;
    }

private:
    ~DrawSurface() = default;
    IDirectDrawSurface7* surface_;
};

class DrawObject final : public platform::DirectDraw {
public:
    explicit DrawObject(IDirectDraw7* directDraw) : directDraw_(directDraw) {}

    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) override {
        PlatformCall call;
        return resultOf(directDraw_->SetCooperativeLevel(toWindow(window), flags));
    }

    platform::Result setDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                    std::uint32_t refreshRate, std::uint32_t flags) override {
        PlatformCall call;
        return resultOf(directDraw_->SetDisplayMode(width, height, bitsPerPixel, refreshRate, flags));
    }

    platform::Result restoreDisplayMode() override {
        PlatformCall call;
        return resultOf(directDraw_->RestoreDisplayMode());
    }

    platform::Result createClipper(std::uint32_t flags, platform::Clipper*& clipper) override {
        PlatformCall call;
        IDirectDrawClipper* created = nullptr;
        const HRESULT result = directDraw_->CreateClipper(flags, &created, nullptr);
        clipper = result == DD_OK ? new DrawClipper(created) : nullptr;
        return resultOf(result);
    }

    platform::Result createSurface(platform::SurfaceDesc& description, platform::Surface*& surface) override {
        PlatformCall call;
        DDSURFACEDESC2 desc = toSurfaceDesc(description);
        IDirectDrawSurface7* created = nullptr;
        const HRESULT result = directDraw_->CreateSurface(&desc, &created, nullptr);
        surface = result == DD_OK ? new DrawSurface(created) : nullptr;
        return resultOf(result);
    }

    platform::Result getDisplayMode(platform::SurfaceDesc& description) override {
        PlatformCall call;
        DDSURFACEDESC2 desc{};
        desc.dwSize = description.size;
        const HRESULT result = directDraw_->GetDisplayMode(&desc);
        if (result == DD_OK) {
            fromSurfaceDesc(desc, description);
        }
        return resultOf(result);
    }

    platform::Result getScanLine(std::uint32_t& line) override {
        PlatformCall call;
        DWORD value = 0;
        const HRESULT result = directDraw_->GetScanLine(&value);
        line = value;
        return resultOf(result);
    }

    platform::Result waitForVerticalBlank(std::uint32_t flags) override {
        PlatformCall call;
        return resultOf(directDraw_->WaitForVerticalBlank(flags, nullptr));
    }

    platform::Result testCooperativeLevel() override {
        PlatformCall call;
        return resultOf(directDraw_->TestCooperativeLevel());
    }

    platform::Result restoreAllSurfaces() override {
        PlatformCall call;
        return resultOf(directDraw_->RestoreAllSurfaces());
    }

    std::uint32_t release() override {
        PlatformCall call;
        const ULONG count = directDraw_->Release();
        delete this;
        return count;
    }

private:
    ~DrawObject() = default;
    IDirectDraw7* directDraw_;
};

}  // namespace

bool Win32DirectDrawLibrary::load() {
    create_ = findLibraryEntry("ddraw", "DirectDrawCreateEx");
    return create_ != nullptr;
}

platform::Result Win32DirectDrawLibrary::createEx(platform::DirectDraw*& directDraw) {
    PlatformCall call;
    const auto create = reinterpret_cast<DirectDrawCreateExFunction>(reinterpret_cast<void*>(create_));
    void* created = nullptr;
    const HRESULT result = create(nullptr, &created, IID_IDirectDraw7, nullptr);
    directDraw = result == DD_OK ? new DrawObject(static_cast<IDirectDraw7*>(created)) : nullptr;
    return resultOf(result);
}

}  // namespace win32
