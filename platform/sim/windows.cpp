// The simulated window manager: windows, their frames, the message queue and the default
// window procedure.
#include "platform/sim/machine_internal.h"

namespace sim {

namespace {

struct CreationParameters {
    void* data = nullptr;
};

constexpr std::int32_t kBorder = 3;             // each side of a captioned window
constexpr std::int32_t kCaption = 22;           // caption bar plus top border
constexpr std::int32_t kDefaultPosition = 24;   // where CW_USEDEFAULT puts a window
constexpr std::uint32_t kActive = 1;            // WA_ACTIVE

platform::WParam activation(std::uint32_t state, bool minimized) {
    return static_cast<platform::WParam>(state | (minimized ? 0x10000u : 0u));
}

}  // namespace

platform::WindowHandle Machine::handleOf(const SimWindow& window) {
    return reinterpret_cast<platform::WindowHandle>(static_cast<std::uintptr_t>(0x10000 + window.id * 4));
}

SimWindow* Machine::find(platform::WindowHandle handle) {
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

std::int32_t Machine::borderWidth(const SimWindow& window) const {
    return (window.frameStyle & platform::ws::caption) == platform::ws::caption ? kBorder : 0;
}

std::int32_t Machine::captionHeight(const SimWindow& window) const {
    return (window.frameStyle & platform::ws::caption) == platform::ws::caption ? kCaption : 0;
}

std::intptr_t Machine::deliver(SimWindow& window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (window.className != "KP5$wnd" || windowProcedure_ == nullptr) {
        return defaultWindowProcedure(handleOf(window), message, wParam, lParam);
    }
    return windowProcedure_(handleOf(window), message, wParam, lParam);
}

void Machine::registerWindowClass(platform::WindowProcedure procedure) {
    if (windowProcedure_ == nullptr) {
        windowProcedure_ = procedure;
        trace("RegisterClassExA KP5$wnd");
    } else {
        trace("RegisterClassExA KP5$wnd (already registered)");
    }
}

platform::WindowHandle Machine::createWindow(std::uint32_t, const char* className, const char* title, std::uint32_t style,
                                             std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                             platform::WindowHandle parent, void* data) {
    auto window = std::make_unique<SimWindow>();
    window->id = static_cast<std::uint32_t>(windows_.size() + 1);
    window->className = className;
    window->title = title != nullptr ? title : "";
    window->style = style & ~platform::ws::visible;
    window->frameStyle = style;
    window->x = x == platform::kUseDefault ? kDefaultPosition : x;
    window->y = y == platform::kUseDefault ? kDefaultPosition : y;
    window->width = width;
    window->height = height;
    if (SimWindow* owner = find(parent)) {
        window->parent = owner->id;
    }
    SimWindow& created = *window;
    windows_.push_back(std::move(window));
    trace("CreateWindowExA " + created.className + " \"" + created.title + "\"");

    if (created.title == "test" && created.className == "KP5$wnd") {
        mainWindow_ = created.id;
    } else if (created.title == "test log") {
        logWindow_ = created.id;
    }
    // Before WM_NCCREATE the window has no object yet.
    deliver(created, platform::wm::getMinMaxInfo, 0, 0);
    CreationParameters parameters{data};
    deliver(created, platform::wm::ncCreate, 0, reinterpret_cast<platform::LParam>(&parameters));
    deliver(created, platform::wm::create, 0, reinterpret_cast<platform::LParam>(&parameters));
    if ((style & platform::ws::visible) != 0 && created.alive) {
        showWindow(handleOf(created), platform::sw::show);
    }
    return handleOf(created);
}

void* Machine::creationData(platform::LParam parameter) {
    return reinterpret_cast<CreationParameters*>(parameter)->data;
}

void Machine::setWindowUserData(platform::WindowHandle handle, void* data) {
    if (SimWindow* window = find(handle)) {
        window->userData = data;
    }
}

void* Machine::windowUserData(platform::WindowHandle handle) {
    SimWindow* window = find(handle);
    return window != nullptr ? window->userData : nullptr;
}

std::intptr_t Machine::defaultWindowProcedure(platform::WindowHandle handle, std::uint32_t message, platform::WParam,
                                              platform::LParam) {
    SimWindow* window = find(handle);
    if (window == nullptr) {
        return 0;
    }
    if (message == platform::wm::close) {
        destroyWindow(*window);
    }
    return message == platform::wm::ncCreate ? 1 : 0;
}

void Machine::destroyWindow(SimWindow& window) {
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
    }
}

platform::WindowPos Machine::readWindowPos(platform::LParam windowPos) {
    return *reinterpret_cast<const platform::WindowPos*>(windowPos);
}

void Machine::writeWindowPos(platform::LParam windowPos, const platform::WindowPos& value) {
    *reinterpret_cast<platform::WindowPos*>(windowPos) = value;
}

platform::Rect Machine::clientRect(platform::WindowHandle handle) {
    SimWindow* window = find(handle);
    if (window == nullptr) {
        return {};
    }
    const std::int32_t width = window->width - 2 * borderWidth(*window);
    const std::int32_t height = window->height - captionHeight(*window) - borderWidth(*window);
    return platform::Rect{0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}

platform::Rect Machine::windowRect(platform::WindowHandle handle) {
    SimWindow* window = find(handle);
    if (window == nullptr) {
        return {};
    }
    return platform::Rect{window->x, window->y, window->x + window->width, window->y + window->height};
}

platform::Point Machine::clientToScreen(platform::WindowHandle handle, platform::Point point) {
    SimWindow* window = find(handle);
    if (window == nullptr) {
        return point;
    }
    return platform::Point{window->x + borderWidth(*window) + point.x, window->y + captionHeight(*window) + point.y};
}

void Machine::setWindowStyle(platform::WindowHandle handle, std::uint32_t style) {
    if (SimWindow* window = find(handle)) {
        // The visible state follows the style bit, as SetWindowLong does; the frame keeps its
        // old layout until SWP_FRAMECHANGED.
        window->style = style;
        window->visible = (style & platform::ws::visible) != 0;
    }
}

void Machine::applyWindowPos(SimWindow& window, platform::WindowPos pos) {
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
    if ((pos.flags & platform::swp::showWindow) != 0 && window.parent == 0) {
        const platform::Rect client = clientRect(handleOf(window));
        trace("shown \"" + window.title + "\" at " + std::to_string(window.x) + "," + std::to_string(window.y) +
              " client " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    }
    deliver(window, platform::wm::windowPosChanged, 0, reinterpret_cast<platform::LParam>(&pos));
    if (sized) {
        deliver(window, platform::wm::size, 0, 0);
    }
    if (moved) {
        deliver(window, platform::wm::move, 0, 0);
    }
}

void Machine::setWindowPos(platform::WindowHandle handle, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                           std::uint32_t flags) {
    if (SimWindow* window = find(handle)) {
        trace("SetWindowPos " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) + "x" +
              std::to_string(cy));
        applyWindowPos(*window, platform::WindowPos{x, y, cx, cy, flags});
    }
}

void Machine::showWindow(platform::WindowHandle handle, int command) {
    SimWindow* window = find(handle);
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
    if (window->parent == 0) {
        activate(window);
    }
}

void Machine::activate(SimWindow* window) {
    const std::uint32_t id = window != nullptr ? window->id : 0;
    if (activeWindow_ == id) {
        return;
    }
    if (activeWindow_ != 0) {
        SimWindow& previous = *windows_[activeWindow_ - 1];
        activeWindow_ = 0;
        if (previous.alive) {
            deliver(previous, platform::wm::activate, activation(0, previous.iconic), 0);
        }
    }
    activeWindow_ = id;
    if (window != nullptr) {
        deliver(*window, platform::wm::activate, activation(kActive, window->iconic), 0);
    }
}

bool Machine::isIconic(platform::WindowHandle handle) {
    countPass();
    SimWindow* window = find(handle);
    return window != nullptr && window->iconic;
}

bool Machine::windowShowsNothing(platform::WindowHandle handle) {
    SimWindow* window = find(handle);
    return window == nullptr || !window->visible || window->iconic;
}

bool Machine::mainWindowActive() const { return mainWindow_ != 0 && activeWindow_ == mainWindow_; }

void Machine::postMessage(platform::WindowHandle handle, std::uint32_t message, platform::WParam wParam,
                          platform::LParam lParam) {
    queue_.push_back(platform::Message{handle, message, wParam, lParam});
    if (scheduler_.isBlocked(0)) {
        scheduler_.wake(0);
    }
}

std::intptr_t Machine::sendMessage(platform::WindowHandle handle, std::uint32_t message, platform::WParam wParam,
                                   platform::LParam lParam) {
    SimWindow* window = find(handle);
    if (window == nullptr) {
        return 0;
    }
    return deliver(*window, message, wParam, lParam);
}

void Machine::postQuitMessage(int) {
    quitPosted_ = true;
    trace("PostQuitMessage");
}

int Machine::getMessage(platform::Message& message) {
    if (!startUpDone_) {
        endStartUp();
    }
    for (;;) {
        if (!queue_.empty()) {
            message = queue_.front();
            queue_.pop_front();
            return 1;
        }
        if (quitPosted_) {
            return 0;
        }
        scheduler_.block();
        if (processEnded_) {
            throw ThreadStopped{};
        }
    }
}

void Machine::translateMessage(const platform::Message&) {}

void Machine::dispatchMessage(const platform::Message& message) {
    if (message.message == kMachineEvent) {
        handleMachineEvent(static_cast<MachineEvent>(message.wParam), message.lParam);
        return;
    }
    if (SimWindow* window = find(message.window)) {
        deliver(*window, message.message, message.wParam, message.lParam);
    }
}

void Machine::appendToTextControl(platform::WindowHandle control, const char* text) {
    if (SimWindow* window = find(control)) {
        window->text += text;
    }
}

void Machine::postMachineEvent(MachineEvent event, platform::LParam detail) {
    postMessage(nullptr, kMachineEvent, static_cast<platform::WParam>(event), detail);
}

// Minimizing, restoring, losing and regaining the focus, closing the log: what the user does.
void Machine::handleMachineEvent(MachineEvent event, platform::LParam detail) {
    SimWindow* main = mainWindow_ != 0 ? windows_[mainWindow_ - 1].get() : nullptr;
    switch (event) {
    case MachineEvent::minimize:
        if (main != nullptr && main->alive) {
            trace("minimize");
            main->iconic = true;
            activate(nullptr);
        }
        break;
    case MachineEvent::restore:
        if (main != nullptr && main->alive) {
            trace("restore");
            main->iconic = false;
            activate(main);
        }
        break;
    case MachineEvent::deactivate:
        trace("focus lost");
        activate(logWindow_ != 0 && windows_[logWindow_ - 1]->alive ? windows_[logWindow_ - 1].get() : nullptr);
        break;
    case MachineEvent::activate:
        if (main != nullptr && main->alive) {
            trace("focus regained");
            activate(main);
        }
        break;
    case MachineEvent::move:
        if (main != nullptr && main->alive) {
            const auto x = static_cast<std::int32_t>(static_cast<std::int16_t>(detail & 0xFFFF));
            const auto y = static_cast<std::int32_t>(static_cast<std::int16_t>((detail >> 16) & 0xFFFF));
            trace("moved by the user to " + std::to_string(x) + "," + std::to_string(y));
            applyWindowPos(*main, platform::WindowPos{x, y, main->width, main->height,
                                                      platform::swp::noSize | platform::swp::noZOrder});
        }
        break;
    case MachineEvent::closeLog:
        if (logWindow_ != 0 && windows_[logWindow_ - 1]->alive) {
            deliver(*windows_[logWindow_ - 1], platform::wm::close, 0, 0);
        }
        break;
    }
}

}  // namespace sim
