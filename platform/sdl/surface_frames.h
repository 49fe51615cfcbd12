// Frames through the window's own surface, without a renderer: each copied once into the surface,
// scaled to fit, which SDL puts into the window (through shared memory where it can).
#pragma once

#include <vector>

#include "platform/sdl/frame_path.h"

namespace sdl {

class SurfaceFrames : public FramePath {
public:
    explicit SurfaceFrames(SDL_Window* window) : window_(window) {}

    void present(FrameExchange& frames) override;
    void redraw() override;

protected:
    // Copies the picture of the size given into the window's surface, scaled to fit.
    void drawIntoWindowSurface(const std::uint32_t* pixels, std::int32_t pitch, int width, int height);
    // The window's surface with the white areas over it, put into the window.
    void showWindowSurface();

    SDL_Window* window() const { return window_; }
    const std::vector<FrameExchange::WhiteArea>& whiteAreas() const { return whiteAreas_; }

private:
    SDL_Surface* windowSurface();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the surface last seen, and its size
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int pictureWidth_ = 0;  // the picture last drawn
    int pictureHeight_ = 0;
    std::vector<FrameExchange::WhiteArea> whiteAreas_;  // drawn over the picture
};

}  // namespace sdl
