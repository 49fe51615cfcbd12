// The emulated window manager: windows, their frames, the message queue and the default window
// procedure.
#include "platform/emulation/window_manager.h"

namespace emulation {

namespace {

struct CreationParameters {
    void* data = nullptr;
};

constexpr std::uint32_t kActive = 1;  // WA_ACTIVE

platform::WParam activation(std::uint32_t state, bool minimized) {
    return static_cast<platform::WParam>(state | (minimized ? 0x10000u : 0u));
}

}  // namespace

platform::WindowHandle WindowManager::handleOf(const EmulatedWindow& window) {
    return reinterpret_cast<platform::WindowHandle>(static_cast<std::uintptr_t>(0x10000 + window.id * 4));
}

platform::WindowHandle WindowManager::handleOfId(std::uint32_t id) const {
    return id == 0 || id > windows_.size() ? nullptr : handleOf(*windows_[id - 1]);
}

EmulatedWindow* WindowManager::find(platform::WindowHandle handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value < 0x10004 || (value & 3) != 0) {
        return nullptr;
    }
    const std::size_t id = (value - 0x10000) / 4;
    if (id == 0 || id > windows_.size() || !windows_[id - 1]->alive) {
        return nullptr;
    }
    return windows_[id - 1].get();
}

std::int32_t WindowManager::borderWidth(const EmulatedWindow& window) const {
    return (window.frameStyle & platform::ws::caption) == platform::ws::caption ? metrics_.border : 0;
}

std::int32_t WindowManager::captionHeight(const EmulatedWindow& window) const {
    return (window.frameStyle & platform::ws::caption) == platform::ws::caption ? metrics_.caption : 0;
}

bool WindowManager::hasTextChild(const EmulatedWindow& window) const {
    for (const auto& child : windows_) {
        if (child->alive && child->parent == window.id && child->className == "EDIT") {
            return true;
        }
    }
    return false;
}

void WindowManager::keepState(const EmulatedWindow& window) {
    const platform::WindowHandle handle = handleOf(window);
    const std::lock_guard<std::mutex> guard(statesMutex_);
    if (window.alive) {
        states_[handle] = WindowState{window.x + borderWidth(window), window.y + captionHeight(window), window.visible,
                                      window.iconic};
    } else {
        states_.erase(handle);
    }
}

void WindowManager::changed(const EmulatedWindow& window) {
    keepState(window);
    system_.windowChanged(window);
}

std::intptr_t WindowManager::deliver(EmulatedWindow& window, std::uint32_t message, platform::WParam wParam,
                                     platform::LParam lParam) {
    if (window.className != kClassName || windowProcedure_ == nullptr) {
        return defaultProcedure(handleOf(window), message);
    }
    return windowProcedure_(handleOf(window), message, wParam, lParam);
}

void WindowManager::registerWindowClass(platform::WindowProcedure procedure) {
    onWindowThread([&] {
        if (windowProcedure_ == nullptr) {
            windowProcedure_ = procedure;
            trace(std::string("RegisterClassExA ") + kClassName);
        } else {
            trace(std::string("RegisterClassExA ") + kClassName + " (already registered)");
        }
    });
}

platform::WindowHandle WindowManager::createWindow(std::uint32_t, const char* className, const char* title,
                                                   std::uint32_t style, std::int32_t x, std::int32_t y,
                                                   std::int32_t width, std::int32_t height,
                                                   platform::WindowHandle parent, void* data) {
    return onWindowThread([&] { return create(className, title, style, x, y, width, height, parent, data); });
}

platform::WindowHandle WindowManager::create(const char* className, const char* title, std::uint32_t style,
                                             std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                             platform::WindowHandle parent, void* data) {
    auto window = std::make_unique<EmulatedWindow>();
    window->id = static_cast<std::uint32_t>(windows_.size() + 1);
    window->className = className;
    window->title = title != nullptr ? title : "";
    window->style = style & ~platform::ws::visible;
    window->frameStyle = style;
    window->x = x == platform::kUseDefault ? metrics_.defaultPosition : x;
    window->y = y == platform::kUseDefault ? metrics_.defaultPosition : y;
    window->width = width;
    window->height = height;
    if (EmulatedWindow* owner = find(parent)) {
        window->parent = owner->id;
    }
    EmulatedWindow& created = *window;
    windows_.push_back(std::move(window));
    trace("CreateWindowExA " + created.className + " \"" + created.title + "\"");
    keepState(created);
    system_.windowCreated(created);

    // Before WM_NCCREATE the window has no object yet.
    deliver(created, platform::wm::getMinMaxInfo, 0, 0);
    CreationParameters parameters{data};
    deliver(created, platform::wm::ncCreate, 0, reinterpret_cast<platform::LParam>(&parameters));
    deliver(created, platform::wm::create, 0, reinterpret_cast<platform::LParam>(&parameters));
    if ((style & platform::ws::visible) != 0 && created.alive) {
        show(handleOf(created), platform::sw::show);
    }
    return handleOf(created);
}

void* WindowManager::creationData(platform::LParam parameter) {
    return reinterpret_cast<CreationParameters*>(parameter)->data;
}

void WindowManager::setWindowUserData(platform::WindowHandle handle, void* data) {
    onWindowThread([&] {
        if (EmulatedWindow* window = find(handle)) {
            window->userData = data;
        }
    });
}

void* WindowManager::windowUserData(platform::WindowHandle handle) {
    return onWindowThread([&] {
        EmulatedWindow* window = find(handle);
        return window != nullptr ? window->userData : nullptr;
    });
}

std::intptr_t WindowManager::defaultWindowProcedure(platform::WindowHandle handle, std::uint32_t message,
                                                    platform::WParam, platform::LParam) {
    return onWindowThread([&] { return defaultProcedure(handle, message); });
}

std::intptr_t WindowManager::defaultProcedure(platform::WindowHandle handle, std::uint32_t message) {
    EmulatedWindow* window = find(handle);
    if (window == nullptr) {
        return 0;
    }
    if (message == platform::wm::close) {
        destroyWindow(*window);
    }
    return message == platform::wm::ncCreate ? 1 : 0;
}

void WindowManager::destroyWindow(EmulatedWindow& window) {
    trace("DestroyWindow \"" + window.title + "\"");
    for (auto& child : windows_) {
        if (child->alive && child->parent == window.id) {
            destroyWindow(*child);
        }
    }
    deliver(window, platform::wm::destroy, 0, 0);
    window.alive = false;
    window.visible = false;
    if (activeWindow_ == window.id) {
        activeWindow_ = 0;
        system_.activeWindowChanged(0);
    }
    changed(window);
}

platform::WindowPos WindowManager::readWindowPos(platform::LParam windowPos) {
    return *reinterpret_cast<const platform::WindowPos*>(windowPos);
}

void WindowManager::writeWindowPos(platform::LParam windowPos, const platform::WindowPos& value) {
    *reinterpret_cast<platform::WindowPos*>(windowPos) = value;
}

platform::Rect WindowManager::clientArea(const EmulatedWindow& window) const {
    const std::int32_t width = window.width - 2 * borderWidth(window);
    const std::int32_t height = window.height - captionHeight(window) - borderWidth(window);
    return platform::Rect{0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}

platform::Rect WindowManager::clientRect(platform::WindowHandle handle) {
    return onWindowThread([&]() -> platform::Rect {
        EmulatedWindow* window = find(handle);
        return window != nullptr ? clientArea(*window) : platform::Rect{};
    });
}

platform::Rect WindowManager::windowRect(platform::WindowHandle handle) {
    return onWindowThread([&]() -> platform::Rect {
        EmulatedWindow* window = find(handle);
        if (window == nullptr) {
            return {};
        }
        return platform::Rect{window->x, window->y, window->x + window->width, window->y + window->height};
    });
}

// Any thread: the frame thread asks for the client area's place in every pass.
platform::Point WindowManager::clientToScreen(platform::WindowHandle handle, platform::Point point) {
    system_.anyThreadCall();
    const std::lock_guard<std::mutex> guard(statesMutex_);
    const auto found = states_.find(handle);
    if (found == states_.end()) {
        return point;
    }
    return platform::Point{found->second.clientX + point.x, found->second.clientY + point.y};
}

void WindowManager::setWindowStyle(platform::WindowHandle handle, std::uint32_t style) {
    onWindowThread([&] {
        if (EmulatedWindow* window = find(handle)) {
            // The visible state follows the style bit, as SetWindowLong does; the frame keeps its
            // old layout until SWP_FRAMECHANGED.
            window->style = style;
            window->visible = (style & platform::ws::visible) != 0;
            changed(*window);
        }
    });
}

void WindowManager::applyWindowPos(EmulatedWindow& window, platform::WindowPos pos) {
    // Showing a visible window or hiding a hidden one is no show or hide at all.
    pos.flags &= window.visible ? ~platform::swp::showWindow : ~platform::swp::hideWindow;
    deliver(window, platform::wm::windowPosChanging, 0, reinterpret_cast<platform::LParam>(&pos));
    const bool moved = (pos.flags & platform::swp::noMove) == 0 && (pos.x != window.x || pos.y != window.y);
    const bool sized = (pos.flags & platform::swp::noSize) == 0 && (pos.cx != window.width || pos.cy != window.height);
    if (moved) {
        window.x = pos.x;
        window.y = pos.y;
    }
    if (sized) {
        window.width = pos.cx;
        window.height = pos.cy;
    }
    if ((pos.flags & platform::swp::frameChanged) != 0) {
        window.frameStyle = window.style;
    }
    if ((pos.flags & platform::swp::showWindow) != 0) {
        window.visible = true;
        window.style |= platform::ws::visible;
    }
    if ((pos.flags & platform::swp::hideWindow) != 0) {
        window.visible = false;
        window.style &= ~platform::ws::visible;
    }
    if ((pos.flags & platform::swp::showWindow) != 0 && window.parent == 0 && system_.tracing()) {
        const platform::Rect client = clientArea(window);
        trace("shown \"" + window.title + "\" at " + std::to_string(window.x) + "," + std::to_string(window.y) +
              " client " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    }
    changed(window);
    deliver(window, platform::wm::windowPosChanged, 0, reinterpret_cast<platform::LParam>(&pos));
    if (sized) {
        deliver(window, platform::wm::size, 0, 0);
    }
    if (moved) {
        deliver(window, platform::wm::move, 0, 0);
    }
}

void WindowManager::setWindowPos(platform::WindowHandle handle, std::int32_t x, std::int32_t y, std::int32_t cx,
                                 std::int32_t cy, std::uint32_t flags) {
    onWindowThread([&] {
        if (EmulatedWindow* window = find(handle)) {
            trace("SetWindowPos " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) + "x" +
                  std::to_string(cy));
            applyWindowPos(*window, platform::WindowPos{x, y, cx, cy, flags});
        }
    });
}

void WindowManager::showWindow(platform::WindowHandle handle, int command) {
    onWindowThread([&] {
        show(handle, command);
        system_.windowShown(handle, command);
    });
}

void WindowManager::show(platform::WindowHandle handle, int command) {
    EmulatedWindow* window = find(handle);
    if (window == nullptr) {
        return;
    }
    trace("ShowWindow \"" + window->title + "\" " + std::to_string(command));
    if (command == platform::sw::hide) {
        if (window->visible) {
            applyWindowPos(*window, platform::WindowPos{window->x, window->y, window->width, window->height,
                                                        platform::swp::noMove | platform::swp::noSize |
                                                            platform::swp::noZOrder | platform::swp::hideWindow});
        }
        return;
    }
    if (!window->visible) {
        applyWindowPos(*window, platform::WindowPos{window->x, window->y, window->width, window->height,
                                                    platform::swp::noMove | platform::swp::noSize |
                                                        platform::swp::noZOrder | platform::swp::showWindow});
    }
    if (window->parent == 0 && metrics_.activateOnShow) {
        activate(window);
    }
}

void WindowManager::activate(EmulatedWindow* window) {
    const std::uint32_t id = window != nullptr ? window->id : 0;
    if (activeWindow_ == id) {
        return;
    }
    if (activeWindow_ != 0) {
        EmulatedWindow& previous = *windows_[activeWindow_ - 1];
        activeWindow_ = 0;
        system_.activeWindowChanged(0);
        if (previous.alive) {
            deliver(previous, platform::wm::activate, activation(0, previous.iconic), 0);
        }
    }
    activeWindow_ = id;
    system_.activeWindowChanged(id);
    if (window != nullptr) {
        deliver(*window, platform::wm::activate, activation(kActive, window->iconic), 0);
    }
}

// Any thread: the frame thread asks in every pass.
bool WindowManager::isIconic(platform::WindowHandle handle) {
    system_.anyThreadCall();
    system_.iconicAsked();
    const std::lock_guard<std::mutex> guard(statesMutex_);
    const auto found = states_.find(handle);
    return found != states_.end() && found->second.iconic;
}

bool WindowManager::windowVisible(platform::WindowHandle handle) const {
    const std::lock_guard<std::mutex> guard(statesMutex_);
    const auto found = states_.find(handle);
    return found != states_.end() && found->second.visible && !found->second.iconic;
}

void WindowManager::postMessage(platform::WindowHandle handle, std::uint32_t message, platform::WParam wParam,
                                platform::LParam lParam) {
    system_.anyThreadCall();
    {
        const std::lock_guard<std::mutex> guard(queueMutex_);
        queue_.push_back(platform::Message{handle, message, wParam, lParam});
    }
    system_.messagePosted();
}

std::intptr_t WindowManager::sendMessage(platform::WindowHandle handle, std::uint32_t message, platform::WParam wParam,
                                         platform::LParam lParam) {
    return onWindowThread([&]() -> std::intptr_t {
        EmulatedWindow* window = find(handle);
        if (window == nullptr) {
            return 0;
        }
        return deliver(*window, message, wParam, lParam);
    });
}

void WindowManager::postQuitMessage(int) {
    onWindowThread([&] {
        quitPosted_ = true;
        trace("PostQuitMessage");
    });
}

int WindowManager::getMessage(platform::Message& message) {
    system_.messageWanted();
    for (;;) {
        {
            const std::lock_guard<std::mutex> guard(queueMutex_);
            if (!queue_.empty()) {
                message = queue_.front();
                queue_.pop_front();
                return 1;
            }
        }
        if (quitPosted_) {
            return 0;
        }
        system_.waitForMessages();
    }
}

void WindowManager::translateMessage(const platform::Message&) {}

void WindowManager::dispatchMessage(const platform::Message& message) {
    if (message.window == nullptr) {
        system_.threadMessage(message);
    } else if (EmulatedWindow* window = find(message.window)) {
        deliver(*window, message.message, message.wParam, message.lParam);
    }
}

void WindowManager::appendToTextControl(platform::WindowHandle control, const char* text) {
    system_.appendToTextControl(control, text);
}

int WindowManager::showCursor(bool show) {
    return onWindowThread([&] {
        cursorCount_ += show ? 1 : -1;
        trace(std::string("ShowCursor ") + (show ? "TRUE " : "FALSE ") + std::to_string(cursorCount_));
        system_.cursorCountChanged(cursorCount_);
        return cursorCount_;
    });
}

void WindowManager::userMinimize(platform::WindowHandle handle) {
    if (EmulatedWindow* window = find(handle)) {
        window->iconic = true;
        changed(*window);
        if (activeWindow_ == window->id) {
            activate(nullptr);
        }
    }
}

void WindowManager::userRestore(platform::WindowHandle handle) {
    if (EmulatedWindow* window = find(handle)) {
        window->iconic = false;
        changed(*window);
        activate(window);
    }
}

void WindowManager::userActivate(platform::WindowHandle handle) {
    if (EmulatedWindow* window = find(handle)) {
        activate(window);
    }
}

void WindowManager::userDeactivate(platform::WindowHandle focusTo) {
    activate(find(focusTo));
}

void WindowManager::userMove(platform::WindowHandle handle, std::int32_t x, std::int32_t y) {
    if (EmulatedWindow* window = find(handle)) {
        applyWindowPos(*window, platform::WindowPos{x, y, window->width, window->height,
                                                    platform::swp::noSize | platform::swp::noZOrder});
    }
}

void WindowManager::userClose(platform::WindowHandle handle) {
    if (EmulatedWindow* window = find(handle)) {
        deliver(*window, platform::wm::close, 0, 0);
    }
}

}  // namespace emulation
