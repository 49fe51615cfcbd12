// The browser's keyboard: the key state the page writes from its key events, read while the game's
// window has the focus.
#include <cstring>
#include <string>

#include "platform/web/browser.h"
#include "platform/web/devices.h"
#include "platform/web/key_codes.h"
#include "platform/web/web_host.h"

namespace web {

void bindPageKeys(std::array<std::uint8_t, 256>& keys) {
    for (const DomKey& key : domKeys()) {
        addKeyCode(std::string(key.domCode).c_str(), key.code);
    }
    bindKeyState(keys.data());
}

WebDirectInputLibrary::WebDirectInputLibrary(WebHost& host) : host_(host) {
    bindPageKeys(keys_);
}

platform::Result WebDirectInputLibrary::createEx(std::uint32_t version, platform::DirectInput*& input) {
    if (version != 0x0700) {
        return code::oldDirectInputVersion;
    }
    input = new WebDirectInput(host_, keys_);
    return platform::kOk;
}

platform::Result WebDirectInput::createKeyboardDevice(platform::KeyboardDevice*& device) {
    device = new WebKeyboard(host_, keys_);
    return platform::kOk;
}

std::uint32_t WebDirectInput::release() {
    delete this;
    return 0;
}

platform::Result WebKeyboard::setDataFormat(const platform::DataFormat& format) {
    if (format.dataSize != 256) {
        return code::invalidParams;
    }
    access_.formatSet();
    return platform::kOk;
}

platform::Result WebKeyboard::setCooperativeLevel(platform::WindowHandle, std::uint32_t) {
    return platform::kOk;
}

platform::Result WebKeyboard::acquire() {
    return access_.acquire(host_.mainWindowActive());
}

platform::Result WebKeyboard::unacquire() {
    access_.unacquire();
    return platform::kOk;
}

platform::Result WebKeyboard::getDeviceState(std::uint32_t size, void* data) {
    if (!access_.stillAcquired(host_.mainWindowActive())) {
        return code::notAcquired;
    }
    if (size != 256) {
        return code::invalidParams;
    }
    std::memcpy(data, keys_.data(), 256);
    return platform::kOk;
}

std::uint32_t WebKeyboard::release() {
    delete this;
    return 0;
}

}  // namespace web
