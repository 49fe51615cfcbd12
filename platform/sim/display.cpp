// The simulated display: a DirectDraw object with a beam that sweeps the current mode's lines at
// its refresh rate, surfaces in memory and a clipper bound to a window.
#include "platform/sim/machine_internal.h"

namespace sim {

namespace {

constexpr std::uint64_t kSecond = 1'000'000'000;
constexpr std::uint32_t kEmptyClipList = 32;  // a region header without rectangles
constexpr std::uint32_t kOneRectangle = 48;   // the header and one rectangle

std::uint64_t frameLength(const DisplayMode& mode) {
    return kSecond / (mode.refreshRate != 0 ? mode.refreshRate : 60);
}

}  // namespace

bool SimDirectDrawLibrary::load() {
    machine.trace("LoadLibraryA ddraw");
    return !machine.faultActive(FaultKind::noDirectDraw);
}

platform::Result SimDirectDrawLibrary::createEx(platform::DirectDraw*& directDraw) {
    if (machine.failCall(FaultKind::directDrawCreateFail)) {
        return code::noDirectDrawHardware;
    }
    directDraw = new SimDirectDraw(machine, machine.modeGeneration());
    machine.trace("DirectDrawCreateEx");
    return platform::kOk;
}

platform::Result SimDirectDraw::setCooperativeLevel(platform::WindowHandle target, std::uint32_t flags) {
    machine.trace("SetCooperativeLevel " + std::to_string(flags));
    if (machine.failCall(FaultKind::displayCoopFail)) {
        return code::exclusiveModeAlreadySet;
    }
    exclusive = (flags & platform::ddscl::exclusive) != 0;
    window = target;
    if (exclusive) {
        // Exclusive access shows the window over the whole screen in the mode in force.
        const DisplayMode& mode = machine.currentMode();
        machine.windows().setWindowPos(
            window, 0, 0, static_cast<std::int32_t>(mode.width), static_cast<std::int32_t>(mode.height),
            platform::swp::noZOrder | platform::swp::frameChanged | platform::swp::showWindow);
    }
    return platform::kOk;
}

platform::Result SimDirectDraw::setDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                               std::uint32_t refreshRate, std::uint32_t) {
    machine.trace("SetDisplayMode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                  std::to_string(bitsPerPixel) + "@" + std::to_string(refreshRate));
    if (width == 0 || height == 0) {
        return code::invalidParams;
    }
    if (!exclusive) {
        return code::noExclusiveMode;
    }
    if (machine.faultActive(FaultKind::fullScreenModeFail) || width != 640 || height != 480 || bitsPerPixel != 32) {
        return code::unsupported;
    }
    machine.setFullScreenMode(true, window);
    return platform::kOk;
}

platform::Result SimDirectDraw::restoreDisplayMode() {
    machine.trace("RestoreDisplayMode");
    if (machine.fullScreenModeSet()) {
        machine.setFullScreenMode(false, window);
    }
    return platform::kOk;
}

platform::Result SimDirectDraw::createClipper(std::uint32_t, platform::Clipper*& clipper) {
    if (machine.failCall(FaultKind::clipperFail)) {
        return code::outOfMemory;
    }
    clipper = new SimClipper(machine);
    machine.trace("CreateClipper");
    return platform::kOk;
}

platform::Result SimDirectDraw::createSurface(platform::SurfaceDesc& description, platform::Surface*& surface) {
    if (description.size != 124) {
        return code::invalidParams;
    }
    if ((description.caps & platform::ddscaps::primarySurface) != 0) {
        if (machine.failCall(FaultKind::primaryFail)) {
            return code::primaryExists;
        }
        surface = new SimSurface(machine, true);
        machine.trace("CreateSurface primary");
        return platform::kOk;
    }
    const platform::PixelFormat& format = description.pixelFormat;
    const bool wellFormed = description.flags == 0x1007 && description.width == 640 && description.height == 480 &&
                            description.caps == 0x840 && format.size == 32 &&
                            format.flags == platform::kPixelFormatRgb && format.rgbBitCount == 32 &&
                            format.redMask == 0x00FF0000 && format.greenMask == 0x0000FF00 &&
                            format.blueMask == 0x000000FF && format.alphaMask == 0;
    if (!wellFormed) {
        return code::invalidParams;
    }
    if (machine.failCall(FaultKind::backBufferFail)) {
        return code::outOfMemory;
    }
    surface = new SimSurface(machine, false);
    machine.trace("CreateSurface backbuffer");
    return platform::kOk;
}

platform::Result SimDirectDraw::getDisplayMode(platform::SurfaceDesc& description) {
    const DisplayMode& mode = machine.currentMode();
    description.width = mode.width;
    description.height = mode.height;
    description.refreshRate = mode.refreshRate;
    description.pitch = static_cast<std::int32_t>(mode.width * mode.bitsPerPixel / 8);
    description.pixelFormat.rgbBitCount = mode.bitsPerPixel;
    return platform::kOk;
}

platform::Result SimDirectDraw::getScanLine(std::uint32_t& line) {
    if (machine.faultActive(FaultKind::scanLineUnsupported)) {
        return code::unsupported;
    }
    if (modeGeneration != machine.modeGeneration()) {
        return code::wrongMode;
    }
    const DisplayMode& mode = machine.currentMode();
    const std::uint64_t length = frameLength(mode);
    line = static_cast<std::uint32_t>(machine.now() % length * mode.height / length);
    return platform::kOk;
}

platform::Result SimDirectDraw::waitForVerticalBlank(std::uint32_t) {
    const std::uint64_t length = frameLength(machine.currentMode());
    machine.sleepNanoseconds(length - machine.now() % length);
    return platform::kOk;
}

platform::Result SimDirectDraw::testCooperativeLevel() {
    if (machine.failCall(FaultKind::unusable)) {
        return code::noExclusiveMode;
    }
    if (modeGeneration != machine.modeGeneration()) {
        return code::wrongMode;
    }
    return platform::kOk;
}

platform::Result SimDirectDraw::restoreAllSurfaces() {
    machine.trace("RestoreAllSurfaces");
    return platform::kOk;
}

std::uint32_t SimDirectDraw::release() {
    machine.trace("Release DirectDraw");
    delete this;
    return 0;
}

SimSurface::SimSurface(Machine& owner, bool isPrimary) : machine(owner), primary(isPrimary) {
    if (!primary) {
        pixels.assign(static_cast<std::size_t>(kPitch / 4) * 480, 0);
    }
}

platform::Result SimSurface::pageLock(std::uint32_t) {
    if (machine.failCall(FaultKind::pageLockFail)) {
        return code::cantPageLock;
    }
    ++pageLocks;
    machine.trace("PageLock");
    return platform::kOk;
}

platform::Result SimSurface::pageUnlock(std::uint32_t) {
    if (pageLocks == 0) {
        return code::notPageLocked;
    }
    --pageLocks;
    machine.trace("PageUnlock");
    return platform::kOk;
}

platform::Result SimSurface::setClipper(platform::Clipper*) {
    return platform::kOk;
}

platform::Result SimSurface::isLost() {
    return primary && machine.primaryLostOnce() ? code::surfaceLost : platform::kOk;
}

platform::Result SimSurface::blt(const platform::Rect* destination, platform::Surface* source, const platform::Rect*,
                                 std::uint32_t flags) {
    auto* back = dynamic_cast<SimSurface*>(source);
    if (!primary || back == nullptr || back->primary || destination == nullptr || flags != platform::kBltDoNotWait) {
        return code::invalidParams;
    }
    if (machine.failCall(FaultKind::blitFail)) {
        return code::unsupported;
    }
    if (!machine.fullScreenModeSet() && machine.currentMode().bitsPerPixel != 32) {
        return code::unsupported;  // no conversion between pixel formats
    }
    machine.onPresent();
    return platform::kOk;
}

platform::Result SimSurface::lock(const platform::Rect*, platform::SurfaceDesc& description, std::uint32_t) {
    if (primary || locked || description.size != 124) {
        return code::invalidParams;
    }
    if (machine.failCall(FaultKind::lockFail)) {
        return code::surfaceBusy;
    }
    locked = true;
    description.surface = pixels.data();
    description.pitch = kPitch;
    description.width = 640;
    description.height = 480;
    return platform::kOk;
}

platform::Result SimSurface::unlock(const platform::Rect*) {
    if (!locked) {
        return code::invalidParams;
    }
    locked = false;
    machine.onFrameDrawn(*this);
    return platform::kOk;
}

std::uint32_t SimSurface::release() {
    delete this;
    return 0;
}

platform::Result SimClipper::getClipListSize(std::uint32_t& size) {
    machine.countPass();
    if (machine.hiddenPasses > 0) {
        --machine.hiddenPasses;
        size = kEmptyClipList;
    } else {
        size = machine.windowShowsNothing(window) ? kEmptyClipList : kOneRectangle;
    }
    return platform::kOk;
}

platform::Result SimClipper::setWindow(std::uint32_t, platform::WindowHandle target) {
    window = target;
    return platform::kOk;
}

std::uint32_t SimClipper::release() {
    machine.trace("Release clipper");
    delete this;
    return 0;
}

}  // namespace sim
