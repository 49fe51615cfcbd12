// The three DirectX libraries, each loaded by name at run time, behind the game's ports.
#pragma once

#include <windows.h>

#include "platform/display_device.h"
#include "platform/keyboard_device.h"
#include "platform/sound_device.h"

namespace win32 {

// "ddraw" / "DirectDrawCreateEx".
class Win32DirectDrawLibrary final : public platform::DirectDrawLibrary {
public:
    bool load() override;
    platform::Result createEx(platform::DirectDraw*& directDraw) override;

private:
    FARPROC create_ = nullptr;
};

// "dinput" / "DirectInputCreateEx".
class Win32DirectInputLibrary final : public platform::DirectInputLibrary {
public:
    bool load() override;
    platform::Result createEx(std::uint32_t version, platform::DirectInput*& input) override;

private:
    FARPROC create_ = nullptr;
};

// "dsound" / "DirectSoundCreate".
class Win32DirectSoundLibrary final : public platform::DirectSoundLibrary {
public:
    bool load() override;
    platform::Result create(platform::SoundDevice*& device) override;

private:
    FARPROC create_ = nullptr;
};

// The entry point of a library, or null when the library or the entry is missing. The library
// stays loaded for the whole run.
FARPROC findLibraryEntry(const char* library, const char* entry);

}  // namespace win32
