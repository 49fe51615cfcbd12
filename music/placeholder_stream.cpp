// Stand-in for the sound stream until the music engine lands: set-up fails as with no sound
// library, so the game runs silent.
#include "app/event_log.h"
#include "app/app.h"
#include "music/level_table.h"
#include "music/music_request.h"
#include "music/sound_stream.h"

std::atomic<std::uint8_t> musicRequest{0};

platform::Result setUpSound(SoundEngine&, platform::WindowHandle) {
    logPrintf("initializing DirectSound...\r\n");
    return logRuntimeError(0, "DirectX 7 or later not installed") | 1;
}

void soundLoop(void*) {}

void shutDownSound(SoundEngine& engine) {
    if (engine.soundThread != nullptr) {
        stopThread(engine.soundThread);
    }
}
