// The sound output stream: DirectSound set-up, the sound thread and shut-down.
#pragma once

#include "music/sound_engine.h"
#include "platform/result.h"
#include "platform/window_types.h"

// Creates the DirectSound object and the looping stream buffer; 0 on success, else the failing
// call's code (0 is never returned for a failure of a call that has one).
platform::Result setUpSound(SoundEngine& engine, platform::WindowHandle mainWindow);

// The sound thread's routine; its argument is the SoundEngine. Never returns.
void soundLoop(void* engine);

// Ends the sound thread, stops and clears the stream and releases the sound objects.
void shutDownSound(SoundEngine& engine);
