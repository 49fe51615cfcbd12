// The game's real window and the frame exchange.
#include "platform/sdl/screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/sdl/picture_fit.h"

namespace sdl {

bool FrameExchange::request() { return !requested_.exchange(true, std::memory_order_relaxed); }

bool FrameExchange::store(const std::uint32_t* source, std::int32_t pitch, int frameWidth, int frameHeight) {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        width = frameWidth;
        height = frameHeight;
        pixels.resize(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight));
        for (int y = 0; y < frameHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(source) +
                                                                     static_cast<std::ptrdiff_t>(y) * pitch);
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frameWidth), row,
                        static_cast<std::size_t>(frameWidth) * 4);
        }
    }
    return request();
}

bool FrameExchange::fillWhite(int x, int y, int fillWidth, int fillHeight) {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        const int left = std::clamp(x, 0, width);
        const int right = std::clamp(x + fillWidth, 0, width);
        for (int row = std::clamp(y, 0, height); row < std::clamp(y + fillHeight, 0, height); ++row) {
            std::fill(pixels.begin() + row * width + left, pixels.begin() + row * width + right, 0x00FFFFFFu);
        }
    }
    return request();
}

namespace {

// True when the renderer draws through OpenGL on the processor (Mesa's llvmpipe and the like):
// there, copying the picture into the window is cheaper than emulating a graphics card.
bool rendersOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return false;
    }
    constexpr unsigned int kRendererName = 0x1F01;  // GL_RENDERER
    const auto* name = reinterpret_cast<const char*>(getString(kRendererName));
    return name != nullptr && (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr ||
                               std::strstr(name, "Software Rasterizer") != nullptr);
}

// The graphics card's renderer where there is one, otherwise SDL's own software renderer, which
// puts the picture into the window through shared memory. A renderer named in SDL_RENDER_DRIVER
// is taken as it is.
SDL_Renderer* createRenderer(SDL_Window* window) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            if (!rendersOnTheProcessor(renderer)) {
                return renderer;
            }
            SDL_DestroyRenderer(renderer);
        }
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            return renderer;
        }
    }
    return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

Screen::~Screen() { destroy(); }

std::uint32_t Screen::windowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

bool Screen::create(const char* title, int x, int y, int width, int height) {
    window_ = SDL_CreateWindow(title, x, y, width * scale_, height * scale_, SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        std::fprintf(stderr, "sdl: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = createRenderer(window_);
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "sdl: cannot create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void Screen::destroy() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    fullScreen_ = false;
}

void Screen::show() {
    if (window_ != nullptr) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
}

void Screen::hide() {
    if (window_ != nullptr) {
        SDL_HideWindow(window_);
    }
}

void Screen::place(int x, int y, int width, int height) {
    if (window_ == nullptr || fullScreen_ || exclusive_) {
        return;
    }
    int oldX = 0;
    int oldY = 0;
    int oldWidth = 0;
    int oldHeight = 0;
    SDL_GetWindowPosition(window_, &oldX, &oldY);
    SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
    if (oldWidth != width * scale_ || oldHeight != height * scale_) {
        SDL_SetWindowSize(window_, width * scale_, height * scale_);
    }
    if (oldX != x || oldY != y) {
        SDL_SetWindowPosition(window_, x, y);
    }
}

DisplayMode Screen::desktopMode() const {
    int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display < 0) {
        display = 0;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        return {};
    }
    return DisplayMode{mode.w, mode.h, mode.refresh_rate};
}

bool Screen::enterFullScreen(int width, int height, DisplayMode& mode) {
    if (window_ == nullptr) {
        return false;
    }
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) {
        display = 0;
    }
    const DisplayMode desktop = desktopMode();
    // The display's own mode of that size, at the desktop's refresh rate where it has one.
    SDL_DisplayMode chosen{};
    bool found = false;
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode candidate{};
        if (SDL_GetDisplayMode(display, i, &candidate) != 0 || candidate.w != width || candidate.h != height ||
            SDL_BITSPERPIXEL(candidate.format) < 24) {
            continue;
        }
        if (!found || candidate.refresh_rate == desktop.refreshRate) {
            chosen = candidate;
            found = true;
        }
    }
    if (found && (desktop.width != width || desktop.height != height)) {
        if (SDL_SetWindowDisplayMode(window_, &chosen) == 0 && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
            fullScreen_ = true;
            mode = DisplayMode{chosen.w, chosen.h, chosen.refresh_rate};
            redraw();
            return true;
        }
        std::fprintf(stderr, "sdl: no %dx%d mode, full screen at the desktop's size: %s\n", width, height, SDL_GetError());
    }
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "sdl: cannot go full screen: %s\n", SDL_GetError());
        return false;
    }
    fullScreen_ = true;
    mode = desktop;
    redraw();
    return true;
}

void Screen::leaveFullScreen() {
    if (window_ != nullptr && fullScreen_) {
        SDL_SetWindowFullscreen(window_, 0);
        fullScreen_ = false;
        redraw();
    }
}

void Screen::present(FrameExchange& frames) {
    if (renderer_ == nullptr) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(frames.mutex);
        frames.clearRequest();
        if (frames.width <= 0 || frames.height <= 0) {
            return;
        }
        if (texture_ == nullptr || textureWidth_ != frames.width || textureHeight_ != frames.height) {
            if (texture_ != nullptr) {
                SDL_DestroyTexture(texture_);
            }
            // 0x00RRGGBB words, the top byte ignored.
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frames.width,
                                         frames.height);
            textureWidth_ = frames.width;
            textureHeight_ = frames.height;
            if (texture_ == nullptr) {
                return;
            }
        }
        SDL_UpdateTexture(texture_, nullptr, frames.pixels.data(), frames.width * 4);
    }
    redraw();
}

void Screen::redraw() {
    if (renderer_ == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        const PictureRect fit = fitPicture(outputWidth, outputHeight, textureWidth_, textureHeight_);
        const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace sdl
