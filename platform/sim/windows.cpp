// The simulated window manager: the shared emulated windows and message queue on the virtual
// clock, and what the simulated user does to the main window.
#include "platform/sim/machine_internal.h"

namespace sim {

void Machine::windowCreated(SimWindow& window) {
    if (window.title == "test" && window.className == emulation::WindowManager::kClassName) {
        mainWindow_ = window.id;
    } else if (window.title == "test log") {
        logWindow_ = window.id;
    }
}

void Machine::messagePosted() {
    if (scheduler_.isBlocked(0)) {
        scheduler_.wake(0);
    }
}

void Machine::waitForMessages() {
    scheduler_.block();
    if (processEnded_) {
        throw ThreadStopped{};
    }
}

void Machine::registerWindowClass(platform::WindowProcedure procedure) { windows_.registerWindowClass(procedure); }

platform::WindowHandle Machine::createWindow(std::uint32_t, const char* className, const char* title, std::uint32_t style,
                                             std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                             platform::WindowHandle parent, void* data) {
    return windows_.createWindow(className, title, style, x, y, width, height, parent, data);
}

void* Machine::creationData(platform::LParam parameter) { return windows_.creationData(parameter); }

void Machine::setWindowUserData(platform::WindowHandle window, void* data) { windows_.setWindowUserData(window, data); }

void* Machine::windowUserData(platform::WindowHandle window) { return windows_.windowUserData(window); }

std::intptr_t Machine::defaultWindowProcedure(platform::WindowHandle window, std::uint32_t message, platform::WParam,
                                              platform::LParam) {
    return windows_.defaultWindowProcedure(window, message);
}

platform::WindowPos Machine::readWindowPos(platform::LParam windowPos) { return windows_.readWindowPos(windowPos); }

void Machine::writeWindowPos(platform::LParam windowPos, const platform::WindowPos& value) {
    windows_.writeWindowPos(windowPos, value);
}

platform::Rect Machine::clientRect(platform::WindowHandle window) { return windows_.clientRect(window); }

platform::Rect Machine::windowRect(platform::WindowHandle window) { return windows_.windowRect(window); }

platform::Point Machine::clientToScreen(platform::WindowHandle window, platform::Point point) {
    return windows_.clientToScreen(window, point);
}

void Machine::setWindowStyle(platform::WindowHandle window, std::uint32_t style) { windows_.setWindowStyle(window, style); }

void Machine::setWindowPos(platform::WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                           std::uint32_t flags) {
    windows_.setWindowPos(window, x, y, cx, cy, flags);
}

void Machine::showWindow(platform::WindowHandle window, int command) { windows_.showWindow(window, command); }

bool Machine::isIconic(platform::WindowHandle window) {
    countPass();
    return windows_.isIconic(window);
}

bool Machine::windowShowsNothing(platform::WindowHandle window) { return windows_.windowShowsNothing(window); }

bool Machine::mainWindowActive() const { return mainWindow_ != 0 && windows_.activeWindow() == mainWindow_; }

void Machine::postMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                          platform::LParam lParam) {
    windows_.postMessage(window, message, wParam, lParam);
}

std::intptr_t Machine::sendMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                                   platform::LParam lParam) {
    return windows_.sendMessage(window, message, wParam, lParam);
}

void Machine::postQuitMessage(int) { windows_.postQuitMessage(); }

int Machine::getMessage(platform::Message& message) {
    if (!startUpDone_) {
        endStartUp();
    }
    return windows_.getMessage(message);
}

void Machine::translateMessage(const platform::Message&) {}

void Machine::dispatchMessage(const platform::Message& message) {
    if (message.message == kMachineEvent) {
        handleMachineEvent(static_cast<MachineEvent>(message.wParam), message.lParam);
        return;
    }
    windows_.dispatchMessage(message);
}

void Machine::appendToTextControl(platform::WindowHandle control, const char* text) {
    if (SimWindow* window = windows_.find(control)) {
        window->text += text;
    }
}

void Machine::postMachineEvent(MachineEvent event, platform::LParam detail) {
    postMessage(nullptr, kMachineEvent, static_cast<platform::WParam>(event), detail);
}

// Minimizing, restoring, losing and regaining the focus, closing the log: what the user does.
void Machine::handleMachineEvent(MachineEvent event, platform::LParam detail) {
    const platform::WindowHandle main = mainWindowHandle();
    const bool mainAlive = windows_.find(main) != nullptr;
    switch (event) {
    case MachineEvent::minimize:
        if (mainAlive) {
            trace("minimize");
            windows_.userMinimize(main);
        }
        break;
    case MachineEvent::restore:
        if (mainAlive) {
            trace("restore");
            windows_.userRestore(main);
        }
        break;
    case MachineEvent::deactivate:
        trace("focus lost");
        windows_.userDeactivate(windows_.handleOfId(logWindow_));
        break;
    case MachineEvent::activate:
        if (mainAlive) {
            trace("focus regained");
            windows_.userActivate(main);
        }
        break;
    case MachineEvent::move:
        if (mainAlive) {
            const auto x = static_cast<std::int32_t>(static_cast<std::int16_t>(detail & 0xFFFF));
            const auto y = static_cast<std::int32_t>(static_cast<std::int16_t>((detail >> 16) & 0xFFFF));
            trace("moved by the user to " + std::to_string(x) + "," + std::to_string(y));
            windows_.userMove(main, x, y);
        }
        break;
    case MachineEvent::closeLog:
        windows_.userClose(windows_.handleOfId(logWindow_));
        break;
    }
}

}  // namespace sim
