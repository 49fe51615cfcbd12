// The display on SDL: windowed or full-screen modes of the game's window, back buffers in memory
// shared with the X server or of the game's own, the present as a put straight into the window or
// a hand-over of the frame to the main thread, and pacing by a refresh-rate timer.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "platform/posix/system_calls.h"
#include "platform/sdl/devices.h"
#include "platform/sdl/frame_observer.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

namespace {

constexpr std::uint32_t kSurfaceDescSize = 124;
constexpr std::uint32_t kBackBufferFlags = 0x1007;  // caps, height, width, pixel format
constexpr std::uint32_t kBackBufferCaps = platform::ddscaps::offscreenPlain | platform::ddscaps::systemMemory;
constexpr std::uint32_t kEmptyClipList = 32;  // a region header without rectangles
constexpr std::uint32_t kOneRectangle = 48;   // the header and one rectangle

bool isBackBufferDescription(const platform::SurfaceDesc& description) {
    const platform::PixelFormat& format = description.pixelFormat;
    return description.flags == kBackBufferFlags && description.width > 0 && description.height > 0 &&
           description.width <= 16384 && description.height <= 16384 && description.caps == kBackBufferCaps &&
           format.size == 32 && format.flags == platform::kPixelFormatRgb && format.rgbBitCount == 32 &&
           format.redMask == 0x00FF0000 && format.greenMask == 0x0000FF00 && format.blueMask == 0x000000FF &&
           format.alphaMask == 0;
}

}  // namespace

platform::Result SdlDirectDrawLibrary::createEx(platform::DirectDraw*& directDraw) {
    directDraw = new SdlDirectDraw(host_, refreshRate_);
    return platform::kOk;
}

SdlDirectDraw::SdlDirectDraw(SdlHost& host, std::uint32_t forcedRefreshRate)
    : host_(host), forcedRefreshRate_(forcedRefreshRate), refreshes_(RefreshClock::Clock::now()) {}

platform::Result SdlDirectDraw::setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) {
    ThreadControl::checkpoint();
    exclusive_ = (flags & platform::ddscl::exclusive) != 0;
    window_ = window;
    host_.onMainThread([&] { host_.screen().setExclusive(exclusive_); });
    if (exclusive_) {
        // Exclusive access shows the window at the screen's corner, as the full-screen picture; the
        // real window stays where it is until it goes full screen.
        const platform::Rect rect = host_.windows().windowRect(window);
        host_.windows().setWindowPos(window, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                                     platform::swp::noZOrder | platform::swp::frameChanged | platform::swp::showWindow);
    }
    return platform::kOk;
}

platform::Result SdlDirectDraw::setDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                               std::uint32_t, std::uint32_t) {
    ThreadControl::checkpoint();
    if (width == 0 || height == 0) {
        return code::invalidParams;
    }
    if (!exclusive_) {
        return code::noExclusiveMode;
    }
    if (bitsPerPixel != 32) {
        return code::unsupported;
    }
    bool entered = false;
    DisplayMode mode;
    host_.onMainThread(
        [&] { entered = host_.screen().enterFullScreen(static_cast<int>(width), static_cast<int>(height), mode); });
    if (!entered) {
        return code::unsupported;
    }
    fullScreen_ = true;
    mode_ = mode;
    return platform::kOk;
}

platform::Result SdlDirectDraw::restoreDisplayMode() {
    ThreadControl::checkpoint();
    if (fullScreen_) {
        host_.onMainThread([&] { host_.screen().leaveFullScreen(); });
        fullScreen_ = false;
    }
    return platform::kOk;
}

platform::Result SdlDirectDraw::createClipper(std::uint32_t, platform::Clipper*& clipper) {
    clipper = new SdlClipper(host_);
    return platform::kOk;
}

platform::Result SdlDirectDraw::createSurface(platform::SurfaceDesc& description, platform::Surface*& surface) {
    if (description.size != kSurfaceDescSize) {
        return code::invalidParams;
    }
    if ((description.caps & platform::ddscaps::primarySurface) != 0) {
        surface = new SdlSurface(host_, true, 0, 0);
        return platform::kOk;
    }
    if (!isBackBufferDescription(description)) {
        return code::invalidParams;
    }
    surface = new SdlSurface(host_, false, static_cast<int>(description.width), static_cast<int>(description.height));
    return platform::kOk;
}

// Windowed: the desktop's mode. Full-screen: the mode that was set, or the desktop's mode that
// the picture is scaled into. A refresh rate given on the command line stands for the mode's.
platform::Result SdlDirectDraw::getDisplayMode(platform::SurfaceDesc& description) {
    if (!fullScreen_) {
        host_.onMainThread([&] { mode_ = host_.screen().desktopMode(); });
    }
    if (forcedRefreshRate_ != 0) {
        mode_.refreshRate = static_cast<int>(forcedRefreshRate_);
    }
    if (FrameObserver* observer = frameObserver()) {
        observer->displayMode(fullScreen_, mode_.refreshRate > 0 ? static_cast<std::uint32_t>(mode_.refreshRate) : 60);
    }
    description.width = static_cast<std::uint32_t>(mode_.width);
    description.height = static_cast<std::uint32_t>(mode_.height);
    description.refreshRate = static_cast<std::uint32_t>(mode_.refreshRate);
    description.pitch = mode_.width * 4;
    description.pixelFormat.rgbBitCount = 32;
    refreshRate_.store(mode_.refreshRate > 0 ? mode_.refreshRate : 60, std::memory_order_relaxed);
    return platform::kOk;
}

platform::Result SdlDirectDraw::getScanLine(std::uint32_t&) {
    ThreadControl::checkpoint();
    return code::unsupported;
}

// Sleeps until the start of the next refresh: refreshes are counted from the object's creation at
// the mode's rate, so a late pass waits for the next one and skips none in between. The thread
// that waits here is the paced one: its short sleeps end at a refresh's start, and the wait that
// follows such a sleep ends at once.
platform::Result SdlDirectDraw::waitForVerticalBlank(std::uint32_t) {
    ThreadControl::checkpoint();
    using Clock = RefreshClock::Clock;
    const Clock::duration period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
                                   refreshRate_.load(std::memory_order_relaxed);
    if (period != pacedPeriod_) {
        host_.threads().pacing().set(host_.threads().current(), refreshes_, period);
        pacedPeriod_ = period;
    }
    const Clock::time_point now = Clock::now();
    const Clock::time_point end = refreshes_.waitEnd(now, period);
    if (end > now) {
        host_.threads().sleepUntil(end);
    }
    return platform::kOk;
}

platform::Result SdlDirectDraw::testCooperativeLevel() {
    ThreadControl::checkpoint();
    return platform::kOk;
}

platform::Result SdlDirectDraw::restoreAllSurfaces() {
    return platform::kOk;
}

std::uint32_t SdlDirectDraw::release() {
    if (fullScreen_) {
        restoreDisplayMode();
    }
    host_.threads().pacing().set(nullptr, refreshes_, {});  // sleeps are plain again
    delete this;
    return 0;
}

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}

PixelMemory allocatePixels(std::size_t count) {
    const std::size_t bytes = (std::max<std::size_t>(count * 4, 1) + kLargePage - 1) / kLargePage * kLargePage;
    auto* pixels = static_cast<std::uint32_t*>(std::aligned_alloc(kLargePage, bytes));
    if (pixels == nullptr) {
        throw std::bad_alloc();
    }
    posix::adviseHugePages(pixels, bytes);
    std::memset(pixels, 0, bytes);
    return PixelMemory(pixels);
}

void FreePixels::operator()(std::uint32_t* pixels) const {
    std::free(pixels);
}

SdlSurface::SdlSurface(SdlHost& host, bool primary, int width, int height)
    : host_(host), primary_(primary), width_(width), height_(height) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!primary) {
        image_ = host_.presenter().createImage(width, height);
    }
    if (image_ != nullptr) {
        pixels_ = x11::DirectPresenter::pixels(image_);
    } else if (count > 0) {
        memory_ = allocatePixels(count);
        pixels_ = memory_.get();
    }
}

SdlSurface::~SdlSurface() {
    host_.presenter().destroyImage(image_);
}

platform::Result SdlSurface::pageLock(std::uint32_t) {
    ++pageLocks_;
    return platform::kOk;
}

platform::Result SdlSurface::pageUnlock(std::uint32_t) {
    int locks = pageLocks_.load();
    while (locks > 0 && !pageLocks_.compare_exchange_weak(locks, locks - 1)) {
    }
    return locks > 0 ? platform::kOk : code::notPageLocked;
}

platform::Result SdlSurface::setClipper(platform::Clipper*) {
    return platform::kOk;
}

platform::Result SdlSurface::isLost() {
    ThreadControl::checkpoint();
    return platform::kOk;
}

// The whole back buffer goes to the window: the window is the clip, and the picture is placed
// (and in full-screen mode scaled) when the main thread shows it. The main thread reads the back
// buffer itself, which stays as it is until it is locked again.
platform::Result SdlSurface::blt(const platform::Rect* destination, platform::Surface* source, const platform::Rect*,
                                 std::uint32_t) {
    ThreadControl::checkpoint();
    auto* back = dynamic_cast<SdlSurface*>(source);
    if (!primary_ || back == nullptr || back->primary_ || destination == nullptr) {
        return code::invalidParams;
    }
    if (host_.presenter().put(back->image_)) {
        host_.framePresented(host_.frames().dropWaiting());
        return platform::kOk;
    }
    host_.framePresented(host_.frames().offer(back, back->pixels_, back->width_ * 4, back->width_, back->height_));
    return platform::kOk;
}

platform::Result SdlSurface::lock(const platform::Rect*, platform::SurfaceDesc& description, std::uint32_t) {
    ThreadControl::checkpoint();
    if (primary_ || description.size != kSurfaceDescSize) {
        return code::invalidParams;
    }
    if (locked_.exchange(true)) {
        return code::surfaceBusy;
    }
    host_.frames().reclaim(this);  // a frame of this buffer's that has not been shown yet
    host_.presenter().waitUntilRead(image_);
    description.surface = pixels_;
    description.pitch = width_ * 4;
    description.width = static_cast<std::uint32_t>(width_);
    description.height = static_cast<std::uint32_t>(height_);
    description.pixelFormat =
        platform::PixelFormat{32, platform::kPixelFormatRgb, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    return platform::kOk;
}

platform::Result SdlSurface::unlock(const platform::Rect*) {
    if (!locked_.exchange(false)) {
        return code::invalidParams;
    }
    if (FrameObserver* observer = frameObserver()) {
        observer->frameDrawn();
    }
    return platform::kOk;
}

std::uint32_t SdlSurface::release() {
    host_.frames().reclaim(this);
    delete this;
    return 0;
}

platform::Result SdlClipper::getClipListSize(std::uint32_t& size) {
    ThreadControl::checkpoint();
    const bool visible = host_.windowVisible(window_.load(std::memory_order_relaxed));
    size = visible ? kOneRectangle : kEmptyClipList;
    if (FrameObserver* observer = frameObserver()) {
        observer->windowSeen(host_.screenWindowActive(), visible);
    }
    return platform::kOk;
}

platform::Result SdlClipper::setWindow(std::uint32_t, platform::WindowHandle window) {
    window_.store(window, std::memory_order_relaxed);
    return platform::kOk;
}

std::uint32_t SdlClipper::release() {
    delete this;
    return 0;
}

}  // namespace sdl
