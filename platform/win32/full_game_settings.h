// gameapp-full.exe's settings file, %APPDATA%\gameapp\gameapp.conf: the play keys the keyboard maps
// on a played level, full screen at start and the sound effects. The standard and early builds
// read no settings.
#pragma once

#include <cstdint>

namespace win32 {

// Reads the settings (writing the commented defaults when the file is missing) and applies full
// screen and the sound effects. Called once, before the game starts.
void loadFullGameSettings();

// The keyboard's snapshot as the game reads it: on a played level the keys the settings map. At
// the first poll, when the event log shows, the lines the settings file could not use are logged.
void adjustFullGameKeys(std::uint8_t (&state)[256]);

}  // namespace win32
