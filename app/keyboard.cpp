// The DirectInput keyboard's set-up, poll and release.
#include "app/keyboard.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/app.h"
#include "core/event_log.h"
#include "core/key_state.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t kDirectInputVersion = 0x0700;
constexpr std::uint32_t kRelativeAxes = 2;             // DIDF_RELAXIS
constexpr std::uint32_t kOptionalButton = 0x8000000C;  // DIDFT_OPTIONAL | DIDFT_BUTTON

// One optional button per key code, made while the program compiles.
constexpr std::array<platform::ObjectDataFormat, 256> keyboardObjects = [] {
    std::array<platform::ObjectDataFormat, 256> objects{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        objects[i] = platform::ObjectDataFormat{i, kOptionalButton + (i << 8), 0};
    }
    return objects;
}();

// The device data format: byte i of the device state is key code i.
constexpr platform::DataFormat KeyboardFormat{24, 16, kRelativeAxes, 256, 256, keyboardObjects.data()};

}  // namespace

// Each failure is logged and the set-up goes on with what it has; a step that needs an object
// that could not be made is left out, and the game then runs without keys.
void setUpKeyboard(App& app) {
    logPrintf("initializing DirectInput...\r\n");
    platform::DirectInputLibrary& library = platform::directInputLibrary();
    if (!library.load()) {
        logRuntimeError(0, "DirectX 7 or later not installed");
        return;
    }
    if (const platform::Result r = library.createEx(kDirectInputVersion, app.input)) {
        app.input = nullptr;
        logRuntimeError(r, "couldn't initialize DirectInput");
        return;
    }
    if (const platform::Result r = app.input->createKeyboardDevice(app.keyboard)) {
        app.keyboard = nullptr;
        logRuntimeError(r, "couldn't initialize the keyboard");
        return;
    }
    if (const platform::Result r = app.keyboard->setDataFormat(KeyboardFormat)) {
        logRuntimeError(r, "couldn't initialize the keyboard");
    } else if (const platform::Result r2 = app.keyboard->setCooperativeLevel(
                   app.window, platform::discl::exclusive | platform::discl::foreground)) {
        logRuntimeError(r2, "couldn't set proper cooperative level");
    } else {
        logPrintf("Ok.\r\n");
    }
    app.keyboard->acquire();
}

void pollKeyboard(App& app) {
    if (app.keyboard == nullptr) {
        return;
    }
    // A failed poll leaves KeyState as the last successful one gave it.
    std::uint8_t snapshot[256];
    if (app.keyboard->getDeviceState(sizeof snapshot, snapshot) != 0) {
        app.keyboard->acquire();
        return;
    }
    std::copy(std::begin(snapshot), std::end(snapshot), coreState().KeyState);
}

void releaseKeyboard(App& app) {
    if (app.keyboard != nullptr) {
        app.keyboard->unacquire();
        app.keyboard->release();
    }
    if (app.input != nullptr) {
        app.input->release();
    }
    app.keyboard = nullptr;
    app.input = nullptr;
}
