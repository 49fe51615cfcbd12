// The keyboard on SDL: the host's key states as the 256-byte device state, while the game's
// window has the focus.
#include <cstring>

#include "platform/sdl/devices.h"
#include "platform/sdl/frame_observer.h"
#include "platform/sdl/input_hook.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

namespace {

constexpr std::uint32_t kDirectInputVersion = 0x0700;

// The standard keyboard format: 256 optional buttons, byte i of the state being key code i.
bool isKeyboardFormat(const platform::DataFormat& format) {
    if (format.size != 24 || format.objectSize != 16 || format.dataSize != 256 || format.objectCount != 256 ||
        format.objects == nullptr) {
        return false;
    }
    for (std::uint32_t i = 0; i < 256; ++i) {
        const platform::ObjectDataFormat& object = format.objects[i];
        if (object.offset != i || object.type != 0x8000000Cu + (i << 8) || object.flags != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

platform::Result SdlDirectInputLibrary::createEx(std::uint32_t version, platform::DirectInput*& input) {
    if (version != kDirectInputVersion) {
        return code::oldDirectInputVersion;
    }
    input = new SdlDirectInput(host_);
    return platform::kOk;
}

platform::Result SdlDirectInput::createKeyboardDevice(platform::KeyboardDevice*& device) {
    device = new SdlKeyboard(host_);
    return platform::kOk;
}

std::uint32_t SdlDirectInput::release() {
    delete this;
    return 0;
}

platform::Result SdlKeyboard::setDataFormat(const platform::DataFormat& format) {
    if (!isKeyboardFormat(format)) {
        return code::invalidParams;
    }
    access_.formatSet();
    return platform::kOk;
}

platform::Result SdlKeyboard::setCooperativeLevel(platform::WindowHandle, std::uint32_t) {
    return platform::kOk;
}

platform::Result SdlKeyboard::acquire() {
    ThreadControl::checkpoint();
    return access_.acquire(host_.screenWindowActive());
}

platform::Result SdlKeyboard::unacquire() {
    access_.unacquire();
    return platform::kOk;
}

platform::Result SdlKeyboard::getDeviceState(std::uint32_t size, void* data) {
    ThreadControl::checkpoint();
    FrameObserver* observer = frameObserver();
    if (observer != nullptr) {
        observer->windowSeen(host_.screenWindowActive(), true);
        std::uint8_t live[256];
        for (int code = 0; code < 256; ++code) {
            live[code] = host_.keyState(static_cast<std::uint8_t>(code));
        }
        std::uint8_t replayed[256];
        if (size == 256 && data != nullptr && observer->replayKeys(live, replayed)) {
            std::memcpy(data, replayed, sizeof replayed);
            return platform::kOk;
        }
    }
    if (!access_.stillAcquired(host_.screenWindowActive())) {
        return code::notAcquired;
    }
    if (size != 256 || data == nullptr) {
        return code::invalidParams;
    }
    auto* state = static_cast<std::uint8_t*>(data);
    for (int code = 0; code < 256; ++code) {
        state[code] = host_.keyState(static_cast<std::uint8_t>(code));
    }
    if (InputHook* hook = inputHook()) {
        hook->adjustKeys(*reinterpret_cast<std::uint8_t(*)[256]>(state));
    }
    if (observer != nullptr) {
        observer->keysPolled(*reinterpret_cast<const std::uint8_t(*)[256]>(state));
    }
    return platform::kOk;
}

std::uint32_t SdlKeyboard::release() {
    delete this;
    return 0;
}

}  // namespace sdl
