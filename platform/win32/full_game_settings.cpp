// gameapp-full.exe's settings file under the Windows keyboard.
#include "platform/win32/full_game_settings.h"

#include <atomic>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/event_log.h"
#include "screens/screens_state.h"
#include "tools/settings/input_mapping.h"
#include "tools/settings/settings_file.h"

namespace win32 {

namespace {

// Written once before the game's threads start; read by the frame thread at each poll.
GameSettings settings;
bool loaded = false;
std::vector<std::string> problems;
std::atomic<bool> problemsLogged{false};

}  // namespace

void loadFullGameSettings() {
    const std::filesystem::path path = defaultSettingsPath();
    const SettingsRead read = path.empty() ? SettingsRead{} : readSettingsFile(path, true);
    settings = read.settings;
    problems = read.problems;
    loaded = true;
    coreState().startInFullScreen = settings.fullScreen;
    coreState().soundEffectsOn.store(settings.soundEffects);
}

void adjustFullGameKeys(std::uint8_t (&state)[256]) {
    if (!loaded) {
        return;
    }
    if (!problemsLogged.exchange(true)) {
        for (const std::string& problem : problems) {
            logPrintf("%s\r\n", problem.c_str());
        }
    }
    if (screensState().currentScreen == Screen::level) {
        mapPlayKeys(settings.keys, state);
    }
}

}  // namespace win32
