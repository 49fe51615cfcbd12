// The frame loop.
#include "app/frame_loop.h"

#include "app/app.h"
#include "app/keyboard.h"
#include "app/video_modes.h"
#include "core/event_log.h"
#include "core/key_state.h"
#include "engine/game_frame.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t kMinimumClipListSize = 36;  // a 32-byte header and one 16-byte rectangle
constexpr std::uint32_t kWhiteness = 0x00FFFFFF;
constexpr std::uint32_t kDarkRed = 0x0000007F;
constexpr char kNotice[] = "Only 32 BPP windowed mode is supported. Press Alt+Enter to switch to full-screen mode.";
static_assert(sizeof kNotice - 1 == 86);

// Alt+Enter and Alt+keypad Enter switch the mode, Alt+F4 (held) closes the window.
void handleHotKeys(const App& app) {
    if (!keyDown(key::leftAlt) && !keyDown(key::rightAlt)) {
        return;
    }
    platform::WindowPort& windows = platform::windows();
    if (keyHit(key::enter) || keyHit(key::keypadEnter)) {
        windows.postMessage(app.window, platform::wm::user, 0, 0);
    } else if (keyDown(key::f4)) {
        windows.postMessage(app.window, platform::wm::close, 0, 0);
    }
}

// Waits until the beam is within 50 lines of the bottom of the screen, sleeping whole
// milliseconds while more than 1.25 ms of lines remain; or for the start of a vertical blank when
// the driver cannot tell the scan line.
void waitForBeam(const App& app) {
    platform::ProcessPort& process = platform::process();
    const std::uint32_t height = app.displayHeight;
    // A height of 50 lines or less (none reported) must not make the wait endless.
    const std::uint32_t threshold = height > 50 ? height - 50 : 0;
    std::uint32_t line = 0;
    for (;;) {
        const platform::Result r = app.ddraw->getScanLine(line);
        if (r == platform::kErrUnsupported) {
            app.ddraw->waitForVerticalBlank(platform::kWaitBlockBegin);
            return;
        }
        // Any other failure (the desktop's mode has changed, say) leaves no beam to wait for;
        // the display check that follows deals with it.
        if (r != 0 || line >= threshold) {
            return;
        }
        process.sleep(app.refreshRate * height / 800 < height - line ? 1 : 0);
    }
}

// In windowed mode a changed desktop mode is answered by building the display anew.
void rebuildDisplay(App& app) {
    releaseDisplay(app);
    if (app.clipper != nullptr) {
        app.clipper->release();
        app.clipper = nullptr;
    }
    app.ddraw->release();
    app.ddraw = nullptr;
    createDisplay(app);
    applyVideoMode(app);
}

// False when the display cannot be used in this pass.
bool checkDisplay(App& app) {
    const platform::Result r = app.ddraw->testCooperativeLevel();
    if (r == platform::kErrWrongMode) {
        if (app.fullScreen == 0) {
            rebuildDisplay(app);
        }
        return true;
    }
    return r == 0;
}

// A back buffer whose creation failed (it was logged) is null; the pass checks each surface where
// it uses it. With the primary and at least one back buffer the game goes on: a pass with no
// buffer to show presents nothing, a pass with no buffer to draw on draws nothing, and the clock
// and the buffer index advance as usual, so the one buffer there is is drawn and shown every
// other pass.
bool haveSurfaces(const App& app) {
    return app.ddraw != nullptr && app.surfaces[0] != nullptr &&
           (app.surfaces[1] != nullptr || app.surfaces[2] != nullptr);
}

void showNotice(const App& app) {
    platform::NoticePort& notice = platform::notice();
    platform::process().sleep(50);
    const platform::DeviceContextHandle dc = notice.getDeviceContext(app.window);
    notice.fillWhite(dc, 0, 0, app.width, app.height);
    notice.setBackgroundColour(dc, kWhiteness);
    notice.setTextColour(dc, kDarkRed);
    notice.textOut(dc, 32, app.height / 3, kNotice, sizeof kNotice - 1);
    notice.releaseDeviceContext(app.window, dc);
}

// Blits the frame drawn in the previous pass to the window's client area (or the screen); true,
// with nothing shown, when that buffer does not exist.
bool present(App& app) {
    if (app.surfaces[app.backIndex] == nullptr) {
        return true;
    }
    platform::WindowPort& windows = platform::windows();
    const platform::Point origin = windows.clientToScreen(app.window, platform::Point{0, 0});
    const platform::Rect destination{origin.x, origin.y, origin.x + app.width, origin.y + app.height};
    if (app.surfaces[0]->isLost() != 0) {
        app.ddraw->restoreAllSurfaces();
    }
    return app.surfaces[0]->blt(&destination, app.surfaces[app.backIndex], nullptr, platform::kBltDoNotWait) == 0;
}

// The clock step of one frame at the display's refresh rate (60 Hz when it reports none).
std::uint32_t clockStep(const App& app) {
    const std::uint32_t rate = app.refreshRate != 0 ? app.refreshRate : 60;
    return 0x3C0000u / rate;
}

// The back buffer as the frame's target, locked while the game draws; a buffer that does not
// exist or cannot be locked (that is logged) leaves the frame undrawn.
class BackBuffer final : public FrameTarget {
public:
    explicit BackBuffer(platform::Surface* surface) : surface_(surface) {}

    std::uint32_t* lock(std::int32_t& pitch) override {
        if (surface_ == nullptr) {
            return nullptr;
        }
        platform::SurfaceDesc description;
        description.size = 124;
        if (const platform::Result r = surface_->lock(nullptr, description, 0)) {
            logRuntimeError(r, "couldn't lock backbuffer surface");
            return nullptr;
        }
        pitch = description.pitch;
        return static_cast<std::uint32_t*>(description.surface);
    }

    void unlock() override { surface_->unlock(nullptr); }

private:
    platform::Surface* surface_;
};

}  // namespace

void runFramePass(App& app) {
    platform::WindowPort& windows = platform::windows();
    platform::ProcessPort& process = platform::process();
    platform::ThreadPort& threads = platform::threads();
    process.sleep(1);
    if (app.clipper != nullptr) {
        std::uint32_t size = 0;
        app.clipper->getClipListSize(size);
        if (size < kMinimumClipListSize) {
            process.sleep(50);
            return;
        }
    } else if (windows.isIconic(app.window)) {
        return;
    }
    pollKeyboard(app);
    handleHotKeys(app);

    threads.enterLock(app.lock);
    // Without a DirectDraw object or surfaces (their creation failed and was logged) there is
    // nothing to present or draw into; the pass only keeps the hot keys alive.
    if (!haveSurfaces(app)) {
        threads.leaveLock(app.lock);
        process.sleep(50);
        return;
    }
    waitForBeam(app);
    if (!checkDisplay(app) || !haveSurfaces(app)) {
        threads.leaveLock(app.lock);
        return;
    }
    if (!present(app)) {
        showNotice(app);
        threads.leaveLock(app.lock);
        return;
    }
    app.backIndex ^= 3;
    BackBuffer back(app.surfaces[app.backIndex]);
    advanceFrame(back, clockStep(app), coreState().KeyState);
    threads.leaveLock(app.lock);
}

void frameLoop(App& app) {
    for (;;) {
        runFramePass(app);
    }
}
