// The DirectInput 7 object and its keyboard device behind the keyboard port.
#define DIRECTINPUT_VERSION 0x0700
#include <dinput.h>

#include "platform/win32/directx_libraries.h"
#include "platform/win32/full_game_settings.h"
#include "platform/win32/thread_records.h"
#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

using DirectInputCreateExFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, void**, IUnknown*);

constexpr std::uint32_t kMaxObjects = 256;  // the keyboard format names every key code once

platform::Result resultOf(HRESULT result) {
    return static_cast<platform::Result>(result);
}

class InputKeyboard final : public platform::KeyboardDevice {
public:
    explicit InputKeyboard(IDirectInputDevice7A* device) : device_(device) {}

    // The port's format with every object of type GUID_Key, as the platform's records.
    platform::Result setDataFormat(const platform::DataFormat& format) override {
        PlatformCall call;
        static DIOBJECTDATAFORMAT objects[kMaxObjects];
        const std::uint32_t count = format.objectCount < kMaxObjects ? format.objectCount : kMaxObjects;
        for (std::uint32_t i = 0; i < count; ++i) {
            objects[i] = DIOBJECTDATAFORMAT{&GUID_Key, format.objects[i].offset, format.objects[i].type,
                                            format.objects[i].flags};
        }
        DIDATAFORMAT dataFormat{format.size, format.objectSize, format.flags, format.dataSize, count, objects};
        return resultOf(device_->SetDataFormat(&dataFormat));
    }

    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) override {
        PlatformCall call;
        return resultOf(device_->SetCooperativeLevel(toWindow(window), flags));
    }

    platform::Result acquire() override {
        PlatformCall call;
        return resultOf(device_->Acquire());
    }

    platform::Result unacquire() override {
        PlatformCall call;
        return resultOf(device_->Unacquire());
    }

    platform::Result getDeviceState(std::uint32_t size, void* data) override {
        PlatformCall call;
        const platform::Result result = resultOf(device_->GetDeviceState(size, data));
        if (result == 0 && size == 256 && data != nullptr) {
            adjustFullGameKeys(*static_cast<std::uint8_t(*)[256]>(data));
        }
        return result;
    }

    std::uint32_t release() override {
        PlatformCall call;
        const ULONG count = device_->Release();
        delete this;
        return count;
    }

private:
    ~InputKeyboard() = default;
    IDirectInputDevice7A* device_;
};

class InputObject final : public platform::DirectInput {
public:
    explicit InputObject(IDirectInput7A* input) : input_(input) {}

    platform::Result createKeyboardDevice(platform::KeyboardDevice*& device) override {
        PlatformCall call;
        void* created = nullptr;
        const HRESULT result = input_->CreateDeviceEx(GUID_SysKeyboard, IID_IDirectInputDevice7A, &created, nullptr);
        device = result == DI_OK ? new InputKeyboard(static_cast<IDirectInputDevice7A*>(created)) : nullptr;
        return resultOf(result);
    }

    std::uint32_t release() override {
        PlatformCall call;
        const ULONG count = input_->Release();
        delete this;
        return count;
    }

private:
    ~InputObject() = default;
    IDirectInput7A* input_;
};

}  // namespace

bool Win32DirectInputLibrary::load() {
    create_ = findLibraryEntry("dinput", "DirectInputCreateEx");
    return create_ != nullptr;
}

platform::Result Win32DirectInputLibrary::createEx(std::uint32_t version, platform::DirectInput*& input) {
    PlatformCall call;
    const auto create = reinterpret_cast<DirectInputCreateExFunction>(reinterpret_cast<void*>(create_));
    void* created = nullptr;
    const HRESULT result = create(GetModuleHandleA(nullptr), version, IID_IDirectInput7A, &created, nullptr);
    input = result == DI_OK ? new InputObject(static_cast<IDirectInput7A*>(created)) : nullptr;
    return resultOf(result);
}

}  // namespace win32
