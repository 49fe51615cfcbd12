// The main window's record: window, input, display and frame-thread state, and the App lock.
#pragma once

#include <cstdint>

#include "app/window_object.h"
#include "platform/display_device.h"
#include "platform/keyboard_device.h"

struct SoundEngine;

class App final : public WindowObject {
public:
    // The main-window handler.
    void handleMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                       platform::LParam lParam) override;

    platform::DirectInput* input = nullptr;
    platform::KeyboardDevice* keyboard = nullptr;
    platform::DirectDraw* ddraw = nullptr;
    platform::Surface* surfaces[3] = {};  // 0: primary; 1, 2: the back buffers
    platform::Clipper* clipper = nullptr;
    std::uint32_t displayHeight = 0;
    std::uint32_t backIndex = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t fullScreen = 0;  // 0 windowed, 0xFFFFFFFF full-screen
    std::uint32_t minimized = 0;
    platform::ThreadHandle frameThread = nullptr;
    platform::LockHandle lock = nullptr;
};

// The App and SoundEngine of the running appMain are the game record's currentApp and
// currentSoundEngine (engine/game.h); startInFullScreen is in CoreState.

// The main routine: start-up, the message loop and shut-down. Returns 0.
int appMain();

// The process entry's work up to its exit: stamps the start, installs the crash report, runs
// appMain. Returns the exit code (0).
int processEntry();
