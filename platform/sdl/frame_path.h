// The way the presented frames get into the game's window, chosen once when the window is made:
// through a renderer's texture (renderer_frames.h), through the window's own surface
// (surface_frames.h), or, where the X server shares memory with the game, straight from the back
// buffers while the window shows them one to one (direct_frames.h). Used on the main thread only.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/frame_exchange.h"
#include "platform/sdl/picture_fit.h"

namespace x11 {
class DirectPresenter;
}

namespace sdl {

class Screen;

class FramePath {
public:
    virtual ~FramePath() = default;

    // Shows the frame waiting in the exchange with the white areas over it, or shows the last
    // frame again with the exchange's white areas.
    virtual void present(FrameExchange& frames) = 0;
    // Shows the last frame again.
    virtual void redraw() = 0;
    // The window is about to go full-screen, where the picture is scaled and placed.
    virtual void enteringFullScreen() {}
};

// The path for the screen's new window: a graphics card's renderer where there is one, otherwise
// the window's own surface (straight from the back buffers through `presenter` where it is given),
// otherwise any renderer SDL has. Null when there is none (SDL's error says why).
std::unique_ptr<FramePath> chooseFramePath(const Screen& screen, x11::DirectPresenter* presenter);

// The white area of a picture of width x height drawn at `target`.
SDL_Rect whiteRect(const FrameExchange::WhiteArea& area, const PictureRect& target, int width, int height);

}  // namespace sdl
