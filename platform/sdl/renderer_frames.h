// Frames through an SDL renderer: each copied once into a streaming texture, which the renderer
// scales to the window's output with black around it and the white areas over it.
#pragma once

#include <vector>

#include "platform/sdl/frame_path.h"

namespace sdl {

class RendererFrames final : public FramePath {
public:
    // Takes the renderer over.
    explicit RendererFrames(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RendererFrames() override;
    RendererFrames(const RendererFrames&) = delete;
    RendererFrames& operator=(const RendererFrames&) = delete;

    void present(FrameExchange& frames) override;
    void redraw() override;

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::vector<FrameExchange::WhiteArea> whiteAreas_;  // drawn over the texture
};

}  // namespace sdl
