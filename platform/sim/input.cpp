// The simulated keyboard: the key script's keys, readable only while the main window is in front.
#include <cstring>

#include "platform/sim/machine_internal.h"

namespace sim {

bool SimDirectInputLibrary::load() {
    machine.trace("LoadLibraryA dinput");
    return !machine.faultActive(FaultKind::noDirectInput);
}

platform::Result SimDirectInputLibrary::createEx(std::uint32_t version, platform::DirectInput*& input) {
    if (version != 0x0700 || machine.failCall(FaultKind::directInputCreateFail)) {
        return code::oldDirectInputVersion;
    }
    input = new SimDirectInput(machine);
    machine.trace("DirectInputCreateEx");
    return platform::kOk;
}

platform::Result SimDirectInput::createKeyboardDevice(platform::KeyboardDevice*& device) {
    if (machine.failCall(FaultKind::keyboardCreateFail)) {
        return code::deviceNotRegistered;
    }
    device = new SimKeyboard(machine);
    machine.trace("CreateDeviceEx keyboard");
    return platform::kOk;
}

std::uint32_t SimDirectInput::release() {
    machine.trace("Release DirectInput");
    delete this;
    return 0;
}

platform::Result SimKeyboard::setDataFormat(const platform::DataFormat& format) {
    if (machine.failCall(FaultKind::keyboardFormatFail)) {
        return code::invalidParams;
    }
    bool wellFormed = format.size == 24 && format.objectSize == 16 && format.flags == 2 && format.dataSize == 256 &&
                      format.objectCount == 256 && format.objects != nullptr;
    for (std::uint32_t i = 0; wellFormed && i < 256; ++i) {
        const platform::ObjectDataFormat& object = format.objects[i];
        wellFormed = object.offset == i && object.type == 0x8000000Cu + (i << 8) && object.flags == 0;
    }
    if (!wellFormed) {
        return code::invalidParams;
    }
    access.formatSet();
    return platform::kOk;
}

platform::Result SimKeyboard::setCooperativeLevel(platform::WindowHandle target, std::uint32_t flags) {
    if (machine.failCall(FaultKind::keyboardCoopFail) || flags != 5) {
        return code::invalidParams;
    }
    window = target;
    return platform::kOk;
}

platform::Result SimKeyboard::acquire() {
    return access.acquire(machine.mainWindowActive());
}

platform::Result SimKeyboard::unacquire() {
    access.unacquire();
    return platform::kOk;
}

platform::Result SimKeyboard::getDeviceState(std::uint32_t size, void* data) {
    if (!access.stillAcquired(machine.mainWindowActive())) {
        return code::notAcquired;
    }
    if (machine.failCall(FaultKind::pollFail)) {
        access.unacquire();
        return code::inputLost;
    }
    if (size != 256) {
        return code::invalidParams;
    }
    auto* state = static_cast<std::uint8_t*>(data);
    std::memset(state, 0, 256);
    for (const std::uint8_t key : machine.keysDownNow()) {
        state[key] = 0x80;
    }
    return platform::kOk;
}

std::uint32_t SimKeyboard::release() {
    machine.trace("Release keyboard");
    delete this;
    return 0;
}

}  // namespace sim
