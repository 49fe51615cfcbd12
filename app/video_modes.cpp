// Video modes: the DirectDraw object, its surfaces and clipper, and the switch between windowed and
// full-screen mode.
#include "app/video_modes.h"

#include "app/app.h"
#include "app/keyboard.h"
#include "app/stop_thread.h"
#include "core/event_log.h"
#include "core/key_state.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t kSurfaceDescSize = 124;
constexpr std::uint32_t kWindowedStyle = platform::ws::caption | platform::ws::sysMenu | platform::ws::minimizeBox;
constexpr std::uint32_t kFullScreenStyle = platform::ws::popup | platform::ws::sysMenu;

// Picks the windowed or the full-screen value by the fullScreen mask.
std::uint32_t byMode(const App& app, std::uint32_t windowed, std::uint32_t fullScreen) {
    return (~app.fullScreen & windowed) | (app.fullScreen & fullScreen);
}

void enterWindowedMode(App& app) {
    platform::WindowPort& windows = platform::windows();
    windows.setWindowPos(app.window, app.x, app.y, app.width, app.height,
                         platform::swp::noZOrder | platform::swp::frameChanged);
    windows.showWindow(app.window, platform::sw::show);
    if (app.ddraw == nullptr) {
        return;
    }
    app.ddraw->setDisplayMode(0, 0, 0, 0, 0);
    if (app.clipper == nullptr) {
        if (const platform::Result r = app.ddraw->createClipper(0, app.clipper)) {
            app.clipper = nullptr;
            logRuntimeError(r, "couldn't create clipper");
            return;
        }
    }
    app.clipper->setWindow(0, app.window);
}

void createSurfaces(App& app) {
    platform::SurfaceDesc description;
    description.size = kSurfaceDescSize;
    description.flags = platform::ddsd::caps;
    description.caps = platform::ddscaps::primarySurface;
    if (const platform::Result r = app.ddraw->createSurface(description, app.surfaces[0])) {
        app.surfaces[0] = nullptr;
        logRuntimeError(r, "couldn't create primary surface");
    } else if (app.fullScreen == 0 && app.clipper != nullptr) {
        app.surfaces[0]->setClipper(app.clipper);
    }

    description.flags =
        platform::ddsd::caps | platform::ddsd::height | platform::ddsd::width | platform::ddsd::pixelFormat;
    description.width = static_cast<std::uint32_t>(app.width);
    description.height = static_cast<std::uint32_t>(app.height);
    description.pixelFormat =
        platform::PixelFormat{32, platform::kPixelFormatRgb, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    description.caps = platform::ddscaps::offscreenPlain | platform::ddscaps::systemMemory;
    for (int index = 2; index >= 1; --index) {
        if (const platform::Result r = app.ddraw->createSurface(description, app.surfaces[index])) {
            app.surfaces[index] = nullptr;
            logRuntimeError(r, "couldn't create backbuffer surface");
        } else if (const platform::Result r2 = app.surfaces[index]->pageLock(0)) {
            logRuntimeError(r2, "couldn't lock backbuffer's pages");
        }
    }

    if (app.ddraw->getDisplayMode(description) == 0) {
        app.displayHeight = description.height;
        app.refreshRate = description.refreshRate;
    }
    logPrintf("Ok: %dx%d@%dHz\r\n", static_cast<int>(description.width), static_cast<int>(description.height),
              static_cast<int>(description.refreshRate));
}

}  // namespace

void createDisplay(App& app) {
    logPrintf("initializing DirectDraw...\r\n");
    platform::DirectDrawLibrary& library = platform::directDrawLibrary();
    if (!library.load()) {
        logRuntimeError(0, "DirectX 7 or later not installed");
        return;
    }
    if (const platform::Result r = library.createEx(app.ddraw)) {
        app.ddraw = nullptr;
        logRuntimeError(r, "couldn't initialize DirectDraw");
    }
}

// Without a DirectDraw object the window is still placed and shown in windowed mode, and every
// DirectDraw step is left out.
void applyVideoMode(App& app) {
    platform::WindowPort& windows = platform::windows();
    logPrintf("switching %s mode\r\n", app.fullScreen != 0 ? "fullscreen" : "windowed");
    windows.setWindowStyle(app.window, byMode(app, kWindowedStyle, kFullScreenStyle));
    if (app.ddraw != nullptr) {
        const std::uint32_t level =
            byMode(app, platform::ddscl::normal, platform::ddscl::fullScreen | platform::ddscl::exclusive);
        if (const platform::Result r = app.ddraw->setCooperativeLevel(app.window, level)) {
            logRuntimeError(r, "couldn't set proper cooperative level");
        }
    }
    if (app.fullScreen == 0) {
        enterWindowedMode(app);
    } else if (app.ddraw != nullptr) {
        const auto width = static_cast<std::uint32_t>(app.width);
        const auto height = static_cast<std::uint32_t>(app.height);
        if (const platform::Result r = app.ddraw->setDisplayMode(width, height, 32, 0, 0)) {
            logRuntimeError(r, "couldn't change display mode");
        }
    }
    if (app.ddraw != nullptr) {
        createSurfaces(app);
    }
}

void releaseDisplay(App& app) {
    if (app.ddraw == nullptr) {
        return;
    }
    app.ddraw->restoreDisplayMode();
    for (int index = 2; index >= 0; --index) {
        if (app.surfaces[index] != nullptr) {
            app.surfaces[index]->release();
            app.surfaces[index] = nullptr;
        }
    }
}

void toggleVideoMode(App& app) {
    platform::ThreadPort& threads = platform::threads();
    threads.enterLock(app.lock);
    platform::windows().showCursor(app.fullScreen != 0);
    releaseDisplay(app);
    app.fullScreen = ~app.fullScreen;
    applyVideoMode(app);
    threads.leaveLock(app.lock);
}

void shutDownDisplay(App& app) {
    stopThread(app.frameThread);
    releaseDisplay(app);
    if (app.clipper != nullptr) {
        app.clipper->release();
        app.clipper = nullptr;
    }
    if (app.ddraw != nullptr) {
        app.ddraw->release();
        app.ddraw = nullptr;
    }
    releaseKeyboard(app);
}
