// Frames through an SDL renderer's texture.
#include "platform/sdl/renderer_frames.h"

namespace sdl {

RendererFrames::~RendererFrames() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
}

void RendererFrames::present(FrameExchange& frames) {
    {
        const std::lock_guard<std::mutex> guard(frames.mutex);
        frames.clearRequest();
        const std::uint32_t* pixels = frames.takeWaiting();
        whiteAreas_ = frames.whiteAreas;
        if (pixels != nullptr && frames.width > 0 && frames.height > 0) {
            if (texture_ == nullptr || textureWidth_ != frames.width || textureHeight_ != frames.height) {
                if (texture_ != nullptr) {
                    SDL_DestroyTexture(texture_);
                }
                // 0x00RRGGBB words, the top byte ignored.
                texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                             frames.width, frames.height);
                textureWidth_ = frames.width;
                textureHeight_ = frames.height;
            }
            if (texture_ != nullptr) {
                // The one copy of the frame: from the back buffer into the texture.
                SDL_UpdateTexture(texture_, nullptr, pixels, frames.pitch);
            }
        }
    }
    redraw();
}

void RendererFrames::redraw() {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    if (texture_ == nullptr) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        return;
    }
    const PictureRect fit = fitPicture(outputWidth, outputHeight, textureWidth_, textureHeight_);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    // Black around the picture only where it does not cover the output.
    if (target.w < outputWidth || target.h < outputHeight) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    if (!whiteAreas_.empty()) {
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        for (const FrameExchange::WhiteArea& area : whiteAreas_) {
            const SDL_Rect white = whiteRect(area, fit, textureWidth_, textureHeight_);
            SDL_RenderFillRect(renderer_, &white);
        }
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace sdl
