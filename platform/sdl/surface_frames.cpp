// Frames through the window's own surface.
#include "platform/sdl/surface_frames.h"

namespace sdl {

void SurfaceFrames::present(FrameExchange& frames) {
    bool drawn = false;
    {
        const std::lock_guard<std::mutex> guard(frames.mutex);
        frames.clearRequest();
        const std::uint32_t* pixels = frames.takeWaiting();
        whiteAreas_ = frames.whiteAreas;
        if (pixels != nullptr && frames.width > 0 && frames.height > 0) {
            drawIntoWindowSurface(pixels, frames.pitch, frames.width, frames.height);
            drawn = true;
        }
    }
    // A frame that came this way is in the surface; white areas alone go over the picture
    // the window shows, whichever way it came.
    if (drawn) {
        showWindowSurface();
    } else {
        redraw();
    }
}

void SurfaceFrames::redraw() {
    showWindowSurface();
}

SDL_Surface* SurfaceFrames::windowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != nullptr && (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_)) {
        // A new surface (the window changed its size) holds no picture until the next frame.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        surface_ = surface;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
    }
    return surface;
}

// The one copy of the frame: from the back buffer into the window's surface, scaled to fit.
void SurfaceFrames::drawIntoWindowSurface(const std::uint32_t* pixels, std::int32_t pitch, int width, int height) {
    pictureWidth_ = width;
    pictureHeight_ = height;
    SDL_Surface* surface = windowSurface();
    if (surface == nullptr) {
        return;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), pictureWidth_,
                                                              pictureHeight_, 32, pitch, SDL_PIXELFORMAT_RGB888);
    if (picture == nullptr) {
        return;
    }
    const PictureRect fit = fitPicture(surface->w, surface->h, pictureWidth_, pictureHeight_);
    SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    if (fit.width == pictureWidth_ && fit.height == pictureHeight_) {
        SDL_BlitSurface(picture, nullptr, surface, &target);
    } else {
        SDL_BlitScaled(picture, nullptr, surface, &target);
    }
    SDL_FreeSurface(picture);
}

void SurfaceFrames::showWindowSurface() {
    SDL_Surface* surface = windowSurface();
    if (surface == nullptr) {
        return;
    }
    if (pictureWidth_ > 0 && pictureHeight_ > 0) {
        const PictureRect fit = fitPicture(surface->w, surface->h, pictureWidth_, pictureHeight_);
        for (const FrameExchange::WhiteArea& area : whiteAreas_) {
            SDL_Rect white = whiteRect(area, fit, pictureWidth_, pictureHeight_);
            SDL_FillRect(surface, &white, SDL_MapRGB(surface->format, 255, 255, 255));
        }
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace sdl
