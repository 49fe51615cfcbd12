// gameapp-full's settings file under its command line.
#include "platform/sdl/full_game_settings.h"

#include <cstdio>
#include <optional>

#include "core/music_request.h"
#include "tools/settings/settings_file.h"

namespace sdl {

GameSettings loadFullGameSettings(const CommandLine& commandLine, const std::string& program) {
    const std::filesystem::path path =
        commandLine.configPath.empty() ? defaultSettingsPath() : std::filesystem::path(commandLine.configPath);
    const SettingsRead read = path.empty() ? SettingsRead{} : readSettingsFile(path, true);
    for (const std::string& problem : read.problems) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), problem.c_str());
    }
    const GameSettings settings =
        withCommandLine(read.settings, commandLine.scaleGiven ? std::optional<int>(commandLine.scale) : std::nullopt,
                        commandLine.fullScreen);
    coreState().soundEffectsOn.store(settings.soundEffects);
    return settings;
}

}  // namespace sdl
