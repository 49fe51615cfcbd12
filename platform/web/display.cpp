// The browser's display: back buffers in memory, the present a picture put on the canvas, the
// vertical blank the page's next animation frame.
#include "platform/web/browser.h"
#include "platform/web/devices.h"
#include "platform/web/web_host.h"

namespace web {

namespace {

constexpr std::uint32_t kEmptyClipList = 32;  // a region header without rectangles
constexpr std::uint32_t kOneRectangle = 48;   // the header and one rectangle

struct Mode {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bitsPerPixel;
    std::uint32_t refreshRate;
};

// The page reports its desktop as a common one; the canvas shows the game's 640x480 either way.
constexpr Mode kDesktop{1024, 768, 32, 60};
constexpr Mode kFullScreen{640, 480, 32, 60};

}  // namespace

platform::Result WebDirectDrawLibrary::createEx(platform::DirectDraw*& directDraw) {
    directDraw = new WebDirectDraw(host_);
    return platform::kOk;
}

platform::Result WebDirectDraw::setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) {
    exclusive_ = (flags & platform::ddscl::exclusive) != 0;
    window_ = window;
    if (exclusive_) {
        host_.windows().setWindowPos(window_, 0, 0, static_cast<std::int32_t>(kFullScreen.width),
                                     static_cast<std::int32_t>(kFullScreen.height),
                                     platform::swp::noZOrder | platform::swp::frameChanged | platform::swp::showWindow);
    }
    return platform::kOk;
}

platform::Result WebDirectDraw::setDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                               std::uint32_t, std::uint32_t) {
    if (width == 0 || height == 0) {
        return code::invalidParams;
    }
    if (!exclusive_) {
        return code::noExclusiveMode;
    }
    if (width != 640 || height != 480 || bitsPerPixel != 32) {
        return code::unsupported;
    }
    fullScreen_ = true;
    return platform::kOk;
}

platform::Result WebDirectDraw::restoreDisplayMode() {
    fullScreen_ = false;
    return platform::kOk;
}

platform::Result WebDirectDraw::createClipper(std::uint32_t, platform::Clipper*& clipper) {
    clipper = new WebClipper(host_);
    return platform::kOk;
}

platform::Result WebDirectDraw::createSurface(platform::SurfaceDesc& description, platform::Surface*& surface) {
    if (description.size != 124) {
        return code::invalidParams;
    }
    const bool primary = (description.caps & platform::ddscaps::primarySurface) != 0;
    if (!primary &&
        (description.width != 640 || description.height != 480 || description.pixelFormat.rgbBitCount != 32)) {
        return code::invalidParams;
    }
    surface = new WebSurface(primary);
    return platform::kOk;
}

platform::Result WebDirectDraw::getDisplayMode(platform::SurfaceDesc& description) {
    const Mode& mode = fullScreen_ ? kFullScreen : kDesktop;
    description.width = mode.width;
    description.height = mode.height;
    description.refreshRate = mode.refreshRate;
    description.pitch = static_cast<std::int32_t>(mode.width * mode.bitsPerPixel / 8);
    description.pixelFormat.rgbBitCount = mode.bitsPerPixel;
    return platform::kOk;
}

platform::Result WebDirectDraw::getScanLine(std::uint32_t&) {
    return code::unsupported;
}

platform::Result WebDirectDraw::waitForVerticalBlank(std::uint32_t) {
    host_.waitForAnimationFrame();
    return platform::kOk;
}

platform::Result WebDirectDraw::testCooperativeLevel() {
    return platform::kOk;
}

platform::Result WebDirectDraw::restoreAllSurfaces() {
    return platform::kOk;
}

std::uint32_t WebDirectDraw::release() {
    delete this;
    return 0;
}

WebSurface::WebSurface(bool primary) : primary_(primary) {
    if (!primary_) {
        pixels_.assign(static_cast<std::size_t>(kPitch / 4) * 480, 0);
    }
}

platform::Result WebSurface::pageLock(std::uint32_t) {
    ++pageLocks_;
    return platform::kOk;
}

platform::Result WebSurface::pageUnlock(std::uint32_t) {
    if (pageLocks_ == 0) {
        return code::notPageLocked;
    }
    --pageLocks_;
    return platform::kOk;
}

platform::Result WebSurface::setClipper(platform::Clipper*) {
    return platform::kOk;
}

platform::Result WebSurface::isLost() {
    return platform::kOk;
}

platform::Result WebSurface::blt(const platform::Rect* destination, platform::Surface* source, const platform::Rect*,
                                 std::uint32_t) {
    auto* back = dynamic_cast<WebSurface*>(source);
    if (!primary_ || back == nullptr || back->primary_ || destination == nullptr) {
        return code::invalidParams;
    }
    showPicture(back->pixels_.data(), kPitch);
    return platform::kOk;
}

platform::Result WebSurface::lock(const platform::Rect*, platform::SurfaceDesc& description, std::uint32_t) {
    if (primary_ || locked_ || description.size != 124) {
        return code::invalidParams;
    }
    locked_ = true;
    description.surface = pixels_.data();
    description.pitch = kPitch;
    description.width = 640;
    description.height = 480;
    return platform::kOk;
}

platform::Result WebSurface::unlock(const platform::Rect*) {
    if (!locked_) {
        return code::invalidParams;
    }
    locked_ = false;
    return platform::kOk;
}

std::uint32_t WebSurface::release() {
    delete this;
    return 0;
}

platform::Result WebClipper::getClipListSize(std::uint32_t& size) {
    size = host_.windows().windowVisible(window_) ? kOneRectangle : kEmptyClipList;
    return platform::kOk;
}

platform::Result WebClipper::setWindow(std::uint32_t, platform::WindowHandle window) {
    window_ = window;
    return platform::kOk;
}

std::uint32_t WebClipper::release() {
    delete this;
    return 0;
}

}  // namespace web
