// Frames straight from the back buffers into the X window, and through the window's surface
// where they cannot go that way.
#include "platform/sdl/direct_frames.h"

#include <SDL_syswm.h>

#include "platform/sdl/screen.h"
#include "platform/x11/direct_present.h"

namespace sdl {

DirectFrames::DirectFrames(const Screen& screen, x11::DirectPresenter& presenter)
    : SurfaceFrames(screen.window()), screen_(screen), presenter_(presenter) {
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(screen.window(), &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
        xWindow_ = system.info.x11.window;
    }
}

DirectFrames::~DirectFrames() {
    presenter_.setTarget(0, false, 0, 0);
}

void DirectFrames::syncDirect(bool allowed) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window(), &width, &height);
    const bool enabled = allowed && !screen_.fullScreen() && screen_.scale() == 1;
    // There is a last image only while frames go straight. They stop on the way into full screen,
    // while the frame thread waits for the main thread, so its buffer is not drawn on meanwhile.
    int lastWidth = 0;
    int lastHeight = 0;
    if (const std::uint32_t* last = enabled ? nullptr : presenter_.lastPixels(lastWidth, lastHeight)) {
        drawIntoWindowSurface(last, lastWidth * 4, lastWidth, lastHeight);
    }
    presenter_.setTarget(xWindow_, enabled, width, height);
}

void DirectFrames::redraw() {
    syncDirect(true);
    std::vector<x11::DirectPresenter::Rect> whites;
    whites.reserve(whiteAreas().size());
    for (const FrameExchange::WhiteArea& area : whiteAreas()) {
        whites.push_back(x11::DirectPresenter::Rect{area.x, area.y, area.width, area.height});
    }
    if (!presenter_.repaint(whites)) {
        showWindowSurface();
    }
}

void DirectFrames::enteringFullScreen() {
    syncDirect(false);
}

}  // namespace sdl
