// The SDL host's windows: the emulated windows on the main thread, the one that shows pictures
// mapped onto the SDL window, text windows on standard error, and SDL's events turned into what
// the user did to the window and into key states.
#include <SDL.h>

#include "platform/sdl/input_hook.h"
#include "platform/sdl/key_codes.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

// Window work belongs to the main thread; another thread hands it over and waits.
void SdlHost::onWindowThread(const std::function<void()>& work) {
    ThreadControl::checkpoint();
    onMainThread(work);
}

// The window calls that any thread may make (the frame thread asks for the client area's place
// and the minimized state in every pass) are stop points too.
void SdlHost::anyThreadCall() {
    ThreadControl::checkpoint();
}

// Hiding and showing the window that shows pictures hide and show the SDL window; a style without
// the visible bit only marks the emulated window hidden until it is shown again, as on a desktop
// where the style change alone redraws nothing.
void SdlHost::windowShown(platform::WindowHandle window, int command) {
    if (window == screenWindow() && screen_.exists()) {
        if (command == platform::sw::hide) {
            screen_.hide();
        } else {
            screen_.show();
        }
    }
}

bool SdlHost::screenWindowActive() const {
    const platform::WindowHandle window = screenWindow();
    return window != nullptr &&
           activeWindow_.load(std::memory_order_relaxed) == (reinterpret_cast<std::uintptr_t>(window) - 0x10000) / 4;
}

void SdlHost::windowChanged(const emulation::EmulatedWindow& window) {
    if (window.parent == 0) {
        syncScreen(window);
    }
}

// The first top-level window shown that is not a text window (one whose client is a text control)
// becomes the SDL window; it then follows the emulated window's place and size.
void SdlHost::syncScreen(const emulation::EmulatedWindow& window) {
    const platform::WindowHandle handle = emulation::WindowManager::handleOf(window);
    if (!window.alive) {
        if (window.id == screenWindowId_) {
            screen_.destroy();
            screenWindowId_ = 0;
            screenWindow_.store(nullptr, std::memory_order_relaxed);
        }
        return;
    }
    if (textWindows_.contains(window.id)) {
        return;
    }
    const platform::Rect client = windows_.clientRect(handle);
    if (screenWindowId_ == 0) {
        if (!window.visible) {
            return;
        }
        if (windows_.hasTextChild(window)) {
            textWindows_[window.id] = window.id;
            return;
        }
        if (screen_.create(window.title.c_str(), window.x, window.y, client.right, client.bottom)) {
            screenWindowId_ = window.id;
            screenWindow_.store(handle, std::memory_order_relaxed);
        } else if (!windowFailed_) {
            // Without its window the game would wait for ever for a window nobody can see or
            // close: it is closed, at the next turn of the message loop, as if the player had.
            windowFailed_ = true;
            windowToClose_ = handle;
            eventWait_.wake();
        }
        return;
    }
    if (window.id == screenWindowId_ && !window.iconic) {
        screen_.place(window.x, window.y, client.right, client.bottom);
    }
}

void SdlHost::activeWindowChanged(std::uint32_t id) {
    activeWindow_.store(id, std::memory_order_relaxed);
}

void SdlHost::messagePosted() {
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
    eventWait_.wake();
}

// The main thread's wait in its message loop: SDL's events, frames to show and calls handed over.
// With an X window the thread waits on the X connection and on the wakes of the game's threads
// itself: SDL's own wait would have each wake (60 frames a second) travel through the X server as
// an event. SDL's events pushed from its own threads (an audio device removed) are seen at the
// latest after kEventPoll.
void SdlHost::waitForMessages() {
    constexpr std::chrono::milliseconds kEventPoll{250};
    threads_.serveMainThreadCalls();
    if (windowToClose_ != nullptr) {
        const platform::WindowHandle window = windowToClose_;
        windowToClose_ = nullptr;
        windows_.userClose(window);
    }
    SDL_Event event;
    const int connection = screen_.connectionFd();
    if (connection < 0 || !eventWait_.usable()) {
        if (SDL_WaitEvent(&event) != 0) {
            handleEvent(event);
            while (SDL_PollEvent(&event) != 0) {
                handleEvent(event);
            }
        }
    } else {
        // Nothing reads the X connection between the last pump and the wait, so input that came
        // before it is in SDL's queue and input that comes after it ends the wait.
        SDL_PumpEvents();
        bool handled = false;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            handleEvent(event);
            handled = true;
        }
        if (!handled) {
            eventWait_.wait(connection, kEventPoll);
            SDL_PumpEvents();
            while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
                handleEvent(event);
            }
        }
    }
    threads_.serveMainThreadCalls();
}

void SdlHost::handleEvent(const SDL_Event& event) {
    const platform::WindowHandle window = screenWindow();
    if (event.type == frameEvent_) {
        screen_.present(frames_);
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        // Closing from outside (the desktop, an interrupt) asks the window to close.
        windows_.userClose(window);
        break;
    case SDL_WINDOWEVENT:
        if (screen_.exists() && event.window.windowID == screen_.windowId()) {
            handleWindowEvent(event);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        refreshKey(keyCodeOfScancode(event.key.keysym.scancode));
        break;
    case SDL_AUDIODEVICEREMOVED:
        if (event.adevice.iscapture == 0) {
            audioLost.store(true, std::memory_order_relaxed);
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        screen_.redraw();
        break;
    default:
        if (InputHook* hook = inputHook()) {
            hook->handleEvent(event);  // the full game's gamepads
        }
        break;
    }
}

void SdlHost::handleWindowEvent(const SDL_Event& event) {
    const platform::WindowHandle window = screenWindow();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        screen_.redraw();
        break;
    case SDL_WINDOWEVENT_MOVED:
        if (!screen_.fullScreen()) {
            windows_.userMove(window, event.window.data1, event.window.data2);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        windows_.userMinimize(window);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (windows_.isIconic(window)) {
            windows_.userRestore(window);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        windows_.userActivate(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        clearKeys();
        windows_.userDeactivate(nullptr);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        windows_.userClose(window);
        break;
    default:
        break;
    }
}

// A key code is down while any key with that code is down.
void SdlHost::refreshKey(std::uint8_t code) {
    if (code == 0) {
        return;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    bool down = false;
    for (int scancode = 0; scancode < count && !down; ++scancode) {
        down = state[scancode] != 0 && keyCodeOfScancode(scancode) == code;
    }
    keys_[code].store(down ? 0x80 : 0, std::memory_order_relaxed);
}

void SdlHost::clearKeys() {
    for (auto& key : keys_) {
        key.store(0, std::memory_order_relaxed);
    }
}

}  // namespace sdl
