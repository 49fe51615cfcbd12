// The choice of the way frames get into the window, made once per window.
#include "platform/sdl/frame_path.h"

#include <SDL_syswm.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/posix/system_calls.h"
#include "platform/sdl/direct_frames.h"
#include "platform/sdl/renderer_frames.h"
#include "platform/sdl/screen.h"
#include "platform/x11/display_queries.h"

namespace sdl {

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
        return x11::offersDirectRendering(system.info.x11.display);
    }
    return true;
}

// An accelerated renderer, given back only when it draws on a graphics card. Should the card's
// OpenGL turn out to run on the processor after all, the probe keeps it to one thread.
SDL_Renderer* createCardRenderer(SDL_Window* window) {
    const bool threadsSet = SDL_getenv("LP_NUM_THREADS") != nullptr;
    if (!threadsSet) {
        posix::setEnvironment("LP_NUM_THREADS", "0", false);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && rendersOnTheProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!threadsSet) {
        posix::unsetEnvironment("LP_NUM_THREADS");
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

}  // namespace

std::unique_ptr<FramePath> chooseFramePath(const Screen& screen, x11::DirectPresenter* presenter) {
    bool windowSurface = false;
    SDL_Renderer* renderer = createRenderer(screen.window(), windowSurface);
    if (windowSurface) {
        if (presenter != nullptr) {
            return std::make_unique<DirectFrames>(screen, *presenter);
        }
        return std::make_unique<SurfaceFrames>(screen.window());
    }
    if (renderer != nullptr) {
        return std::make_unique<RendererFrames>(renderer);
    }
    return nullptr;
}

SDL_Rect whiteRect(const FrameExchange::WhiteArea& area, const PictureRect& target, int width, int height) {
    const FrameExchange::WhiteArea part = area.clippedTo(width, height);
    return SDL_Rect{target.x + part.x * target.width / width, target.y + part.y * target.height / height,
                    part.width * target.width / width, part.height * target.height / height};
}

}  // namespace sdl
