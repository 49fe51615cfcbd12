// gameapp, gameapp-early and gameapp-full on Linux: the game on SDL's video, audio and keyboard.
// The other builds are this file compiled with GAMEAPP_EARLY_BUILD or GAMEAPP_FULL_BUILD.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/app.h"
#include "core/core_state.h"
#include "core/game_build.h"
#include "platform/emulation/disk_records_file.h"
#include "platform/platform.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/devices.h"
#include "platform/sdl/sdl_host.h"
#include "platform/x11/x_errors.h"
#ifdef GAMEAPP_FULL_BUILD
#include "platform/sdl/full_game_settings.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/replay_session.h"
#include "screens/play_screen.h"
#include "screens/played_levels.h"
#include "tools/level_file/level_file.h"
#include "tools/replay_file/replay_file.h"
#include "core/built_in_levels.h"
#endif

int main(int argc, char** argv) {
#if defined(GAMEAPP_EARLY_BUILD)
    const std::string program = "gameapp-early";
    const bool fullGame = false;
#elif defined(GAMEAPP_FULL_BUILD)
    const std::string program = "gameapp-full";
    const bool fullGame = true;
#else
    const std::string program = "gameapp";
    const bool fullGame = false;
#endif
    const sdl::CommandLine commandLine = sdl::parseCommandLine(argc, argv, program, fullGame);
    switch (commandLine.action) {
    case sdl::CommandLine::Action::help:
    case sdl::CommandLine::Action::version:
        std::fputs(commandLine.text.c_str(), stdout);
        return 0;
    case sdl::CommandLine::Action::refuse:
        std::fputs(commandLine.text.c_str(), stderr);
        return 2;
    case sdl::CommandLine::Action::run:
        break;
    }
#ifdef GAMEAPP_FULL_BUILD
    // A levels file that cannot be played is refused before anything is opened.
    LevelFile levels;
    if (!commandLine.levelsPath.empty()) {
        levels = readLevelFile(commandLine.levelsPath);
        if (!levels.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), levels.error.c_str());
            return 2;
        }
    }
    // A recording to replay is read whole, and refused in one line, before anything is opened;
    // it brings its levels, start level and refresh rate.
    std::array<LevelData, kLevelCount> playedLevels =
        levels.error.empty() && !commandLine.levelsPath.empty() ? levels.packed.levels : builtInLevels;
    std::uint32_t startLevel = commandLine.startLevel;
    std::uint32_t refreshRate = commandLine.refreshRate;
    sdl::ReplaySession session;
    if (!commandLine.replayPath.empty()) {
        replay::ReadResult read = replay::readRecording(commandLine.replayPath);
        if (!read.recording) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), read.error.c_str());
            return 2;
        }
        if (read.recording->build != "full") {
            std::fprintf(stderr, "%s: %s: a game of the %s build; this program replays the full build's\n",
                         program.c_str(), commandLine.replayPath.c_str(), read.recording->build.c_str());
            return 2;
        }
        if (const std::string obstacle = replay::replayObstacle(*read.recording, commandLine.replayPath);
            !obstacle.empty()) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), obstacle.c_str());
            return 2;
        }
        playedLevels = read.recording->levels;
        startLevel = read.recording->startLevel;
        refreshRate = read.recording->refreshRate;
        session.replay(std::move(*read.recording));
    }
    if (std::string error; !session.open(commandLine.recordPath, commandLine.statePath, error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    session.recordStart(playedLevels, startLevel);
    const bool observed =
        !commandLine.recordPath.empty() || !commandLine.statePath.empty() || !commandLine.replayPath.empty();
    // The settings file under the command line, and the gamepads.
    const GameSettings settings = sdl::loadFullGameSettings(commandLine, program);
    const int scale = settings.scale;
    const bool fullScreen = settings.fullScreen;
    sdl::GamepadInput gamepads(settings);
    if (std::string error; !gamepads.loadTestScript(error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
#else
    const std::uint32_t refreshRate = commandLine.refreshRate;
    const int scale = commandLine.scale;
    const bool fullScreen = commandLine.fullScreen;
#endif
    // Closing from the terminal (Ctrl+C) or the desktop arrives as a request to close the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    x11::logXErrorsAndCarryOn();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "gameapp: cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
#ifdef GAMEAPP_FULL_BUILD
    // Without the game controllers the game runs with the keyboard alone.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
#endif
    x11::logXErrorsAndCarryOn();
    // Without a display SDL falls back to drawing into memory; the player would see nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "gameapp: cannot open a display (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                     SDL_getenv("DISPLAY") != nullptr ? SDL_getenv("DISPLAY") : "",
                     SDL_getenv("WAYLAND_DISPLAY") != nullptr ? SDL_getenv("WAYLAND_DISPLAY") : "");
        SDL_Quit();
        return 1;
    }
    int exitCode = 0;
    {
        sdl::SdlHost host;
        host.screen().setScale(scale);
        sdl::SdlDirectDrawLibrary directDraw(host, refreshRate);
        sdl::SdlDirectInputLibrary directInput(host);
        sdl::SdlDirectSoundLibrary directSound(host);
        // Only the full game keeps records; without a home folder they live in memory only (the
        // records file with no path says so in the log). A replay keeps its records in memory and
        // has no records file at all.
        const std::filesystem::path recordsPath = emulation::defaultRecordsPath();
        bool replaying = false;
#ifdef GAMEAPP_FULL_BUILD
        replaying = !commandLine.replayPath.empty();
#endif
        emulation::DiskRecordsFile records(recordsPath);
        platform::install(platform::Platform{.process = &host.process(),
                                             .threads = &host.threadPort(),
                                             .windows = &host.windows(),
                                             .notice = &host.notice(),
                                             .crashReports = &host.crashReports(),
                                             .directDraw = &directDraw,
                                             .directInput = &directInput,
                                             .directSound = &directSound,
                                             .records = replaying ? nullptr : &records});
#if defined(GAMEAPP_EARLY_BUILD)
        coreState().gameBuild = GameBuild::early;
#elif defined(GAMEAPP_FULL_BUILD)
        coreState().gameBuild = GameBuild::full;
        if (!commandLine.levelsPath.empty() || !commandLine.replayPath.empty()) {
            usePlayedLevels(playedLevels);
        }
        screensState().firstPlayedLevel = startLevel;
        if (observed) {
            sdl::setFrameObserver(&session);
        }
        sdl::setInputHook(&gamepads);
#else
        coreState().gameBuild = GameBuild::standard;
#endif
        coreState().startInFullScreen = fullScreen;
        exitCode = processEntry();
        if (host.windowFailed()) {
            std::fprintf(stderr, "%s: the game's window cannot be opened on this display; the game ends\n",
                         program.c_str());
            exitCode = 1;
        }
#ifdef GAMEAPP_FULL_BUILD
        sdl::setFrameObserver(nullptr);
        sdl::setInputHook(nullptr);
        gamepads.close();
#endif
    }
    SDL_Quit();
#ifdef GAMEAPP_FULL_BUILD
    std::string error;
    std::string warning;
    if (!session.finish(error, warning)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return exitCode != 0 ? exitCode : 2;
    }
    if (!warning.empty()) {
        std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), commandLine.replayPath.c_str(), warning.c_str());
    }
#endif
    return exitCode;
}
