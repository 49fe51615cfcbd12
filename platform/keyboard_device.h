// What the keyboard set-up and the frame loop ask of the input system: a DirectInput 7 object and
// its keyboard device, one operation per call the game makes.
#pragma once

#include <cstdint>

#include "platform/result.h"
#include "platform/window_types.h"

namespace platform {

// One DIOBJECTDATAFORMAT entry; every entry the game makes has the object type GUID_Key.
struct ObjectDataFormat {
    std::uint32_t offset = 0;
    std::uint32_t type = 0;
    std::uint32_t flags = 0;
};

// A DIDATAFORMAT.
struct DataFormat {
    std::uint32_t size = 0;        // 24
    std::uint32_t objectSize = 0;  // 16
    std::uint32_t flags = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t objectCount = 0;
    const ObjectDataFormat* objects = nullptr;
};

namespace discl {
inline constexpr std::uint32_t exclusive = 0x1;
inline constexpr std::uint32_t foreground = 0x4;
}  // namespace discl

class KeyboardDevice {
public:
    virtual Result setDataFormat(const DataFormat& format) = 0;
    virtual Result setCooperativeLevel(WindowHandle window, std::uint32_t flags) = 0;
    virtual Result acquire() = 0;
    virtual Result unacquire() = 0;
    virtual Result getDeviceState(std::uint32_t size, void* data) = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~KeyboardDevice() = default;
};

class DirectInput {
public:
    // CreateDeviceEx(GUID_SysKeyboard, IID_IDirectInputDevice7A).
    virtual Result createKeyboardDevice(KeyboardDevice*& device) = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~DirectInput() = default;
};

// The "dinput" library, loaded by name at run time.
class DirectInputLibrary {
public:
    virtual ~DirectInputLibrary() = default;
    // LoadLibraryA("dinput") and GetProcAddress("DirectInputCreateEx"): false when either is missing.
    virtual bool load() = 0;
    // DirectInputCreateEx(program instance, version, IID_IDirectInput7A). Only after a successful load().
    virtual Result createEx(std::uint32_t version, DirectInput*& input) = 0;
};

}  // namespace platform
