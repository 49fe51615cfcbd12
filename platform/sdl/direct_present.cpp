// Frames put into the X window straight from the back buffers, through the X server's shared
// memory extension on a connection of the presenter's own. Every use of that connection is made
// with the presenter's mutex held (SDL has Xlib lock its connections too), so the frame thread and
// the main thread may both use it.
#include "platform/sdl/direct_present.h"

#include <SDL.h>

#include <algorithm>

#ifdef GAMEAPP_HAVE_XSHM
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include "platform/sdl/x_errors.h"
#endif

namespace sdl {

#ifdef GAMEAPP_HAVE_XSHM

struct DirectPresenter::Image {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    int width = 0;
    int height = 0;
    unsigned long putRequest = 0;  // the request of the last put of it, 0 for none unread
};

namespace {

Display* displayOf(void* display) {
    return static_cast<Display*>(display);
}

// Shared memory needs the server on this machine: a display reached through a local socket.
bool localDisplay(const char* name) {
    return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

// The back buffers' layout: 0x00RRGGBB words, the X server's 24-bit true colour at 32 bits.
bool matchesBackBuffer(const Visual* visual, int depth) {
    return depth == 24 && visual != nullptr && visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
           visual->blue_mask == 0x0000FF;
}

void freeImage(Display* display, DirectPresenter::Image* image) {
    if (display != nullptr) {
        XShmDetach(display, &image->segment);
        XSync(display, False);
    }
    shmdt(image->segment.shmaddr);
    image->image->data = nullptr;
    XDestroyImage(image->image);
    delete image;
}

}  // namespace

DirectPresenter::~DirectPresenter() {
    const std::lock_guard<std::mutex> guard(mutex_);
    for (Image* image : images_) {
        freeImage(displayOf(display_), image);
    }
    images_.clear();
    if (display_ != nullptr) {
        if (gc_ != nullptr) {
            XFreeGC(displayOf(display_), static_cast<GC>(gc_));
        }
        countXErrorsOf(nullptr);
        XCloseDisplay(displayOf(display_));
    }
}

bool DirectPresenter::connect() {
    if (triedConnect_) {
        return display_ != nullptr;
    }
    triedConnect_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    if (!localDisplay(DisplayString(display)) || XShmQueryExtension(display) == False) {
        XCloseDisplay(display);
        return false;
    }
    countXErrorsOf(display);
    display_ = display;
    return true;
}

DirectPresenter::Image* DirectPresenter::createImage(int width, int height) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (width <= 0 || height <= 0 || !connect()) {
        return nullptr;
    }
    Display* display = displayOf(display_);
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    wanted.depth = 24;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* visuals =
        XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
    Visual* visual = nullptr;
    for (int i = 0; i < count; ++i) {
        if (matchesBackBuffer(visuals[i].visual, visuals[i].depth)) {
            visual = visuals[i].visual;
            break;
        }
    }
    if (visuals != nullptr) {
        XFree(visuals);
    }
    if (visual == nullptr) {
        return nullptr;
    }
    auto* image = new Image;
    image->width = width;
    image->height = height;
    image->image = XShmCreateImage(display, visual, 24, ZPixmap, nullptr, &image->segment, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height));
    if (image->image == nullptr || image->image->bits_per_pixel != 32 || image->image->bytes_per_line != width * 4 ||
        image->image->byte_order != LSBFirst) {
        if (image->image != nullptr) {
            XDestroyImage(image->image);
        }
        delete image;
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    image->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* memory = image->segment.shmid >= 0 ? shmat(image->segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (memory == reinterpret_cast<void*>(-1)) {
        if (image->segment.shmid >= 0) {
            shmctl(image->segment.shmid, IPC_RMID, nullptr);
        }
        XDestroyImage(image->image);
        delete image;
        return nullptr;
    }
    image->segment.shmaddr = static_cast<char*>(memory);
    image->image->data = image->segment.shmaddr;
    image->segment.readOnly = True;
    const int errorsBefore = countedXErrors();
    const bool attached = XShmAttach(display, &image->segment) != False;
    XSync(display, False);
    // The segment goes when the game and the server have both let go of it, even after a crash.
    shmctl(image->segment.shmid, IPC_RMID, nullptr);
    if (!attached || countedXErrors() != errorsBefore) {
        // The server cannot reach the memory (another machine or another IPC namespace).
        shmdt(memory);
        image->image->data = nullptr;
        XDestroyImage(image->image);
        delete image;
        return nullptr;
    }
    images_.push_back(image);
    return image;
}

void DirectPresenter::destroyImage(Image* image) {
    if (image == nullptr) {
        return;
    }
    const std::lock_guard<std::mutex> guard(mutex_);
    images_.erase(std::remove(images_.begin(), images_.end(), image), images_.end());
    if (last_ == image) {
        last_ = nullptr;
    }
    freeImage(displayOf(display_), image);
}

std::uint32_t* DirectPresenter::pixels(Image* image) {
    return reinterpret_cast<std::uint32_t*>(image->segment.shmaddr);
}

// Reads what the server has sent without waiting: the completions of puts, which tell how far it
// has got. Nothing else comes on this connection but errors, which the handler counts.
void DirectPresenter::takeInReplies() {
    Display* display = displayOf(display_);
    while (XEventsQueued(display, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

void DirectPresenter::waitUntilRead(Image* image) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (image == nullptr || image->putRequest == 0) {
        return;
    }
    takeInReplies();
    if (LastKnownRequestProcessed(displayOf(display_)) < image->putRequest) {
        XSync(displayOf(display_), False);
        takeInReplies();
    }
    image->putRequest = 0;
}

bool DirectPresenter::put(Image* image) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (image == nullptr || !enabled_ || window_ == 0 || image->width != width_ || image->height != height_) {
        last_ = nullptr;  // the frame goes the other way: the last image is no longer what the window shows
        return false;
    }
    // The completions are taken in when the frame thread next locks a buffer.
    Display* display = displayOf(display_);
    image->putRequest = NextRequest(display);
    // With a completion event, whose arrival tells that the server has read the image.
    XShmPutImage(display, window_, static_cast<GC>(gc_), image->image, 0, 0, 0, 0, static_cast<unsigned>(width_),
                 static_cast<unsigned>(height_), True);
    XFlush(display);
    last_ = image;
    return true;
}

void DirectPresenter::setTarget(SDL_Window* window, bool enabled, int width, int height) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (window != sdlWindow_) {
        // The X window behind the SDL window, when the back buffers' images can be put into it.
        sdlWindow_ = window;
        candidate_ = 0;
        SDL_SysWMinfo system{};
        SDL_VERSION(&system.version);
        XWindowAttributes attributes{};
        if (window != nullptr && connect() && SDL_GetWindowWMInfo(window, &system) == SDL_TRUE &&
            system.subsystem == SDL_SYSWM_X11 &&
            XGetWindowAttributes(displayOf(display_), system.info.x11.window, &attributes) != 0 &&
            matchesBackBuffer(attributes.visual, attributes.depth)) {
            candidate_ = system.info.x11.window;
        }
    }
    const unsigned long target = enabled ? candidate_ : 0;
    if (target == window_ && enabled_ == (target != 0) && width == width_ && height == height_) {
        return;
    }
    Display* display = displayOf(display_);
    if (display != nullptr && (window_ != 0 || target != 0)) {
        // What was put into the old window is done before anything else draws there.
        XSync(display, False);
        takeInReplies();
    }
    if (target != window_) {
        if (gc_ != nullptr) {
            XFreeGC(display, static_cast<GC>(gc_));
            gc_ = nullptr;
        }
        last_ = nullptr;
        if (target != 0) {
            XGCValues values{};
            values.graphics_exposures = False;
            values.foreground = 0xFFFFFF;
            gc_ = XCreateGC(display, target, GCGraphicsExposures | GCForeground, &values);
        }
        window_ = target;
    }
    if (!enabled || width != width_ || height != height_) {
        last_ = nullptr;
    }
    enabled_ = window_ != 0 && gc_ != nullptr;
    width_ = width;
    height_ = height;
}

bool DirectPresenter::active() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return enabled_;
}

bool DirectPresenter::repaint(const std::vector<FrameExchange::WhiteArea>& whites) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enabled_ || last_ == nullptr) {
        return false;
    }
    Display* display = displayOf(display_);
    last_->putRequest = NextRequest(display);
    XShmPutImage(display, window_, static_cast<GC>(gc_), last_->image, 0, 0, 0, 0, static_cast<unsigned>(width_),
                 static_cast<unsigned>(height_), True);
    for (const FrameExchange::WhiteArea& area : whites) {
        const int left = std::clamp(area.x, 0, width_);
        const int top = std::clamp(area.y, 0, height_);
        const int right = std::clamp(area.x + area.width, 0, width_);
        const int bottom = std::clamp(area.y + area.height, 0, height_);
        if (right > left && bottom > top) {
            XFillRectangle(display, window_, static_cast<GC>(gc_), left, top, static_cast<unsigned>(right - left),
                           static_cast<unsigned>(bottom - top));
        }
    }
    XFlush(display);
    return true;
}

const std::uint32_t* DirectPresenter::lastPixels(int& width, int& height) const {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (last_ == nullptr) {
        return nullptr;
    }
    width = last_->width;
    height = last_->height;
    return reinterpret_cast<const std::uint32_t*>(last_->segment.shmaddr);
}

#else

// Without the shared memory extension at build time every frame goes through the frame exchange.
struct DirectPresenter::Image {};

DirectPresenter::~DirectPresenter() = default;
bool DirectPresenter::connect() {
    return false;
}
DirectPresenter::Image* DirectPresenter::createImage(int, int) {
    return nullptr;
}
void DirectPresenter::destroyImage(Image*) {}
std::uint32_t* DirectPresenter::pixels(Image*) {
    return nullptr;
}
void DirectPresenter::takeInReplies() {}
void DirectPresenter::waitUntilRead(Image*) {}
bool DirectPresenter::put(Image*) {
    return false;
}
void DirectPresenter::setTarget(SDL_Window*, bool, int, int) {}
bool DirectPresenter::active() const {
    return false;
}
bool DirectPresenter::repaint(const std::vector<FrameExchange::WhiteArea>&) {
    return false;
}
const std::uint32_t* DirectPresenter::lastPixels(int&, int&) const {
    return nullptr;
}

#endif

}  // namespace sdl
