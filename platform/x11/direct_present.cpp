// Frames put into the X window straight from the back buffers, through the X server's shared
// memory extension on a connection of the presenter's own. Every use of that connection is made
// with the presenter's mutex held (SDL has Xlib lock its connections too), so the frame thread and
// the main thread may both use it.
#include "platform/x11/direct_present.h"

#include <algorithm>
#include <memory>

#ifdef GAMEAPP_HAVE_XSHM
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include "platform/x11/x_errors.h"
#endif

namespace x11 {

#ifdef GAMEAPP_HAVE_XSHM

struct DirectPresenter::Image {
    Image(int imageWidth, int imageHeight) : width(imageWidth), height(imageHeight) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // The shared memory is detached by its owner; the image's own record goes with it.
    ~Image() {
        if (image != nullptr) {
            image->data = nullptr;
            XDestroyImage(image);
        }
    }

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

// The visual of the back buffers' layout on the display's screen, null where it has none.
Visual* backBufferVisual(Display* display) {
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    wanted.depth = 24;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* visuals =
        XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
    Visual* visual = nullptr;
    for (int i = 0; i < count && visual == nullptr; ++i) {
        if (matchesBackBuffer(visuals[i].visual, visuals[i].depth)) {
            visual = visuals[i].visual;
        }
    }
    if (visuals != nullptr) {
        XFree(visuals);
    }
    return visual;
}

// The part of the rectangle within width x height.
DirectPresenter::Rect clipped(const DirectPresenter::Rect& area, int width, int height) {
    const int left = std::clamp(area.x, 0, width);
    const int top = std::clamp(area.y, 0, height);
    const int right = std::clamp(area.x + area.width, 0, width);
    const int bottom = std::clamp(area.y + area.height, 0, height);
    return DirectPresenter::Rect{left, top, right - left, bottom - top};
}

// Images exist only on a connection, which lasts as long as the presenter.
void freeImage(Display* display, DirectPresenter::Image* image) {
    XShmDetach(display, &image->segment);
    XSync(display, False);
    shmdt(image->segment.shmaddr);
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
    if (!serverShowsWindows_) {
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    Visual* visual = nullptr;
    if (!localDisplay(DisplayString(display)) || XShmQueryExtension(display) == False ||
        (visual = backBufferVisual(display)) == nullptr) {
        XCloseDisplay(display);
        return false;
    }
    countXErrorsOf(display);
    display_ = display;
    visual_ = visual;
    return true;
}

DirectPresenter::Image* DirectPresenter::createImage(int width, int height) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (width <= 0 || height <= 0 || !connect()) {
        return nullptr;
    }
    Display* display = displayOf(display_);
    auto image = std::make_unique<Image>(width, height);
    image->image = XShmCreateImage(display, static_cast<Visual*>(visual_), 24, ZPixmap, nullptr, &image->segment,
                                   static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image->image == nullptr || image->image->bits_per_pixel != 32 || image->image->bytes_per_line != width * 4 ||
        image->image->byte_order != LSBFirst) {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    image->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (image->segment.shmid < 0) {
        return nullptr;
    }
    void* memory = shmat(image->segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(image->segment.shmid, IPC_RMID, nullptr);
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
        return nullptr;
    }
    images_.push_back(image.get());
    return image.release();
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
    if (image == nullptr) {
        return;
    }
    const std::lock_guard<std::mutex> guard(mutex_);
    if (image->putRequest == 0) {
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
    if (image == nullptr || window_ == 0 || image->width != width_ || image->height != height_) {
        last_ = nullptr;  // the frame goes the other way: the last image is no longer what the window shows
        return false;
    }
    putLocked(image);
    XFlush(displayOf(display_));
    last_ = image;
    return true;
}

// With a completion event, whose arrival tells that the server has read the image; the
// completions are taken in when the frame thread next locks a buffer.
void DirectPresenter::putLocked(Image* image) {
    image->putRequest = NextRequest(displayOf(display_));
    XShmPutImage(displayOf(display_), window_, static_cast<GC>(gc_), image->image, 0, 0, 0, 0,
                 static_cast<unsigned>(width_), static_cast<unsigned>(height_), True);
}

void DirectPresenter::setTarget(unsigned long window, bool enabled, int width, int height) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (window != targetWindow_) {
        // The window, when the back buffers' images can be put into it.
        targetWindow_ = window;
        candidate_ = 0;
        XWindowAttributes attributes{};
        if (window != 0 && connect() && XGetWindowAttributes(displayOf(display_), window, &attributes) != 0 &&
            matchesBackBuffer(attributes.visual, attributes.depth)) {
            candidate_ = window;
        }
    }
    const unsigned long target = enabled ? candidate_ : 0;
    if (target == window_ && width == width_ && height == height_) {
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
        if (target != 0) {
            XGCValues values{};
            values.graphics_exposures = False;
            values.foreground = 0xFFFFFF;
            gc_ = XCreateGC(display, target, GCGraphicsExposures | GCForeground, &values);
        }
        window_ = gc_ != nullptr ? target : 0;
    }
    last_ = nullptr;  // the window or the size changed: the last image does not fit it
    width_ = width;
    height_ = height;
}

bool DirectPresenter::active() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return window_ != 0;
}

bool DirectPresenter::repaint(const std::vector<Rect>& whites) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (window_ == 0 || last_ == nullptr) {
        return false;
    }
    Display* display = displayOf(display_);
    putLocked(last_);
    for (const Rect& area : whites) {
        const Rect part = clipped(area, width_, height_);
        if (part.width > 0 && part.height > 0) {
            XFillRectangle(display, window_, static_cast<GC>(gc_), part.x, part.y, static_cast<unsigned>(part.width),
                           static_cast<unsigned>(part.height));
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
void DirectPresenter::putLocked(Image*) {}
void DirectPresenter::waitUntilRead(Image*) {}
bool DirectPresenter::put(Image*) {
    return false;
}
void DirectPresenter::setTarget(unsigned long, bool, int, int) {}
bool DirectPresenter::active() const {
    return false;
}
bool DirectPresenter::repaint(const std::vector<Rect>&) {
    return false;
}
const std::uint32_t* DirectPresenter::lastPixels(int&, int&) const {
    return nullptr;
}

#endif

}  // namespace x11
