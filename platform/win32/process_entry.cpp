// The Windows process entry: the platform is installed, then the game's own entry runs.
#include "platform/win32/process_entry.h"

#include "app/app.h"
#include "core/core_state.h"
#include "platform/platform.h"
#include "platform/win32/directx_libraries.h"
#include "platform/win32/full_game_settings.h"
#include "platform/win32/records_file.h"
#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

Win32Host host;
Win32DirectDrawLibrary directDraw;
Win32DirectInputLibrary directInput;
Win32DirectSoundLibrary directSound;
Win32RecordsFile records;

}  // namespace

void runGame(GameBuild build) {
    platform::install(platform::Platform{.process = &host,
                                         .threads = &host,
                                         .windows = &host,
                                         .notice = &host,
                                         .crashReports = &host,
                                         .directDraw = &directDraw,
                                         .directInput = &directInput,
                                         .directSound = &directSound,
                                         .records = &records});
    coreState().gameBuild = build;
    if (build == GameBuild::full) {
        loadFullGameSettings();
    }
    processEntry();
    ExitProcess(0);
}

}  // namespace win32
