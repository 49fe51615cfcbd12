// The game's real window and the frame exchange.
#include "platform/sdl/screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/sdl/direct_present.h"
#include "platform/sdl/picture_fit.h"

namespace sdl {

FrameExchange::WhiteArea FrameExchange::WhiteArea::clippedTo(int pictureWidth, int pictureHeight) const {
    const int left = std::clamp(x, 0, pictureWidth);
    const int top = std::clamp(y, 0, pictureHeight);
    const int right = std::clamp(x + width, 0, pictureWidth);
    const int bottom = std::clamp(y + height, 0, pictureHeight);
    return WhiteArea{left, top, right - left, bottom - top};
}

bool FrameExchange::request() {
    return !requested_.exchange(true, std::memory_order_relaxed);
}

bool FrameExchange::offer(const void* owner, const std::uint32_t* pixels, std::int32_t framePitch, int frameWidth,
                          int frameHeight) {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        owner_ = owner;
        waiting_ = pixels;
        pitch = framePitch;
        width = frameWidth;
        height = frameHeight;
        whiteAreas.clear();
    }
    return request();
}

void FrameExchange::reclaim(const void* owner) {
    const std::lock_guard<std::mutex> guard(mutex);
    if (waiting_ == nullptr || owner_ != owner) {
        return;
    }
    copy_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(waiting_) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch);
        std::memcpy(copy_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), row,
                    static_cast<std::size_t>(width) * 4);
    }
    owner_ = nullptr;
    waiting_ = copy_.data();
    pitch = width * 4;
}

bool FrameExchange::fillWhite(int x, int y, int fillWidth, int fillHeight) {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        whiteAreas.push_back(WhiteArea{x, y, fillWidth, fillHeight});
    }
    return request();
}

bool FrameExchange::dropWaiting() {
    bool tell = false;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        owner_ = nullptr;
        waiting_ = nullptr;
        tell = !whiteAreas.empty();
        whiteAreas.clear();
    }
    return tell && request();
}

const std::uint32_t* FrameExchange::takeWaiting() {
    const std::uint32_t* pixels = waiting_;
    owner_ = nullptr;
    waiting_ = nullptr;
    return pixels;
}

namespace {

// True when the renderer draws through OpenGL on the processor (Mesa's llvmpipe and the like):
// there, copying the picture into the window is cheaper than emulating a graphics card.
bool rendersOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0) {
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

bool anyFileStartingWith(const char* directory, std::initializer_list<std::string_view> prefixes) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string_view prefix : prefixes) {
            if (name.starts_with(prefix)) {
                return true;
            }
        }
    }
    return false;
}

// True when a graphics card can draw for this window, told without creating an OpenGL context:
// there is a direct-rendering device (or NVIDIA's), and an X display offers direct rendering
// (DRI2 or DRI3; Xvfb and VNC servers do not). Otherwise any OpenGL here runs on the processor,
// and merely asking it its name would load its compiler and start a rendering thread per core.
bool graphicsCardPossible(SDL_Window* window) {
    if (anyFileStartingWith("/dev", {"nvidia"})) {
        return true;
    }
    if (!anyFileStartingWith("/dev/dri", {"card", "renderD"})) {
        return false;
    }
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window, &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        Display* display = system.info.x11.display;
        return XQueryExtension(display, "DRI3", &opcode, &event, &error) != 0 ||
               XQueryExtension(display, "DRI2", &opcode, &event, &error) != 0;
    }
    return true;
}

// An accelerated renderer, given back only when it draws on a graphics card. Should the card's
// OpenGL turn out to run on the processor after all, the probe keeps it to one thread.
SDL_Renderer* createCardRenderer(SDL_Window* window) {
    const bool threadsSet = SDL_getenv("LP_NUM_THREADS") != nullptr;
    if (!threadsSet) {
        setenv("LP_NUM_THREADS", "0", 0);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && rendersOnTheProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!threadsSet) {
        unsetenv("LP_NUM_THREADS");
    }
    return renderer;
}

// The graphics card's renderer where there is one. Otherwise none: the picture goes into the
// window's own surface, which SDL puts into the window through shared memory, so that it is copied
// once instead of into a texture and from there into the same surface (an SDL_RENDER_DRIVER of
// "software" still gives SDL's software renderer). A renderer named in SDL_RENDER_DRIVER is taken
// as it is.
SDL_Renderer* createRenderer(SDL_Window* window, bool& windowSurface) {
    windowSurface = false;
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        if (graphicsCardPossible(window)) {
            if (SDL_Renderer* renderer = createCardRenderer(window)) {
                return renderer;
            }
        }
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window) != nullptr) {
            windowSurface = true;
            return nullptr;
        }
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            return renderer;
        }
    }
    return SDL_CreateRenderer(window, -1, 0);
}

SDL_Rect whiteRect(const FrameExchange::WhiteArea& area, const PictureRect& target, int width, int height) {
    const FrameExchange::WhiteArea part = area.clippedTo(width, height);
    return SDL_Rect{target.x + part.x * target.width / width, target.y + part.y * target.height / height,
                    part.width * target.width / width, part.height * target.height / height};
}

}  // namespace

Screen::~Screen() {
    destroy();
}

std::uint32_t Screen::windowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

bool Screen::create(const char* title, int x, int y, int width, int height) {
    window_ = SDL_CreateWindow(title, x, y, width * scale_, height * scale_, SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        std::fprintf(stderr, "sdl: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = createRenderer(window_, windowSurface_);
    if (renderer_ == nullptr && !windowSurface_) {
        std::fprintf(stderr, "sdl: cannot create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window_, &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
        connectionFd_ = ConnectionNumber(system.info.x11.display);
    }
    redraw();
    return true;
}

void Screen::syncDirect(bool allowed) {
    if (presenter_ == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &width, &height);
    }
    const bool enabled = allowed && window_ != nullptr && windowSurface_ && !fullScreen_ && scale_ == 1;
    // There is a last image only while frames go straight. They stop on the way into full screen,
    // while the frame thread waits for the main thread, so its buffer is not drawn on meanwhile.
    int lastWidth = 0;
    int lastHeight = 0;
    if (const std::uint32_t* last = enabled ? nullptr : presenter_->lastPixels(lastWidth, lastHeight)) {
        textureWidth_ = lastWidth;
        textureHeight_ = lastHeight;
        drawIntoWindowSurface(last, lastWidth * 4);
    }
    presenter_->setTarget(window_, enabled, width, height);
}

void Screen::destroy() {
    if (presenter_ != nullptr) {
        presenter_->setTarget(nullptr, false, 0, 0);
    }
    connectionFd_ = -1;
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
    windowSurface_ = false;
    surface_ = nullptr;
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
    syncDirect(false);  // the picture is scaled and placed in full screen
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
        if (SDL_SetWindowDisplayMode(window_, &chosen) == 0 &&
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
            fullScreen_ = true;
            mode = DisplayMode{chosen.w, chosen.h, chosen.refresh_rate};
            redraw();
            return true;
        }
        std::fprintf(stderr, "sdl: no %dx%d mode, full screen at the desktop's size: %s\n", width, height,
                     SDL_GetError());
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
    if (windowSurface_) {
        bool drawn = false;
        {
            const std::lock_guard<std::mutex> guard(frames.mutex);
            frames.clearRequest();
            const std::uint32_t* pixels = frames.takeWaiting();
            whiteAreas_ = frames.whiteAreas;
            if (pixels != nullptr && frames.width > 0 && frames.height > 0) {
                textureWidth_ = frames.width;
                textureHeight_ = frames.height;
                drawIntoWindowSurface(pixels, frames.pitch);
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
        return;
    }
    if (renderer_ == nullptr) {
        return;
    }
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

SDL_Surface* Screen::windowSurface() {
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
void Screen::drawIntoWindowSurface(const std::uint32_t* pixels, std::int32_t pitch) {
    SDL_Surface* surface = windowSurface();
    if (surface == nullptr) {
        return;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), textureWidth_,
                                                              textureHeight_, 32, pitch, SDL_PIXELFORMAT_RGB888);
    if (picture == nullptr) {
        return;
    }
    const PictureRect fit = fitPicture(surface->w, surface->h, textureWidth_, textureHeight_);
    SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    if (fit.width == textureWidth_ && fit.height == textureHeight_) {
        SDL_BlitSurface(picture, nullptr, surface, &target);
    } else {
        SDL_BlitScaled(picture, nullptr, surface, &target);
    }
    SDL_FreeSurface(picture);
}

// The window's surface with the white areas over it, put into the window.
void Screen::showWindowSurface() {
    SDL_Surface* surface = windowSurface();
    if (surface == nullptr) {
        return;
    }
    if (textureWidth_ > 0 && textureHeight_ > 0) {
        const PictureRect fit = fitPicture(surface->w, surface->h, textureWidth_, textureHeight_);
        for (const FrameExchange::WhiteArea& area : whiteAreas_) {
            SDL_Rect white = whiteRect(area, fit, textureWidth_, textureHeight_);
            SDL_FillRect(surface, &white, SDL_MapRGB(surface->format, 255, 255, 255));
        }
    }
    SDL_UpdateWindowSurface(window_);
}

void Screen::redraw() {
    if (windowSurface_) {
        syncDirect();
        if (presenter_ == nullptr || !presenter_->repaint(whiteAreas_)) {
            showWindowSurface();
        }
        return;
    }
    if (renderer_ == nullptr) {
        return;
    }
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
