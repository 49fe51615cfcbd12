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

void Machine::messageWanted() {
    if (!startUpDone_) {
        endStartUp();
    }
}

bool Machine::windowShowsNothing(platform::WindowHandle window) {
    return !windows_.windowVisible(window);
}

bool Machine::mainWindowActive() const {
    return mainWindow_ != 0 && windows_.activeWindow() == mainWindow_;
}

void Machine::threadMessage(const platform::Message& message) {
    if (message.message == kMachineEvent) {
        handleMachineEvent(static_cast<MachineEvent>(message.wParam), message.lParam);
    }
}

void Machine::appendToTextControl(platform::WindowHandle control, const char* text) {
    if (SimWindow* window = windows_.find(control)) {
        if (options_.logSink && window->className == "EDIT") {
            options_.logSink(text);
        } else {
            window->text += text;
        }
    }
}

void Machine::postMachineEvent(MachineEvent event, platform::LParam detail) {
    windows_.postMessage(nullptr, kMachineEvent, static_cast<platform::WParam>(event), detail);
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
