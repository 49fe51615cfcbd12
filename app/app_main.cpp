// The process entry and the main routine: start-up order, the message loop and shut-down.
#include "app/app.h"

#include "app/clock_calibration.h"
#include "app/crash_report.h"
#include "app/frame_loop.h"
#include "app/log_window.h"
#include "app/records_store.h"
#include "app/sound_stream.h"
#include "app/video_modes.h"
#include "core/core_state.h"
#include "core/event_log.h"
#include "core/quit_request.h"
#include "engine/game.h"
#include "music/sound_engine.h"
#include "platform/platform.h"

namespace {

// Caption, system menu and minimize box: neither window can be resized or maximized.
constexpr std::uint32_t kTopLevelStyle =
    platform::ws::visible | platform::ws::caption | platform::ws::sysMenu | platform::ws::minimizeBox;
constexpr std::uint32_t kFailCriticalErrors = 1;

void frameThreadRoutine(void* app) {
    frameLoop(*static_cast<App*>(app));
}

}  // namespace

int appMain() {
    platform::WindowPort& windows = platform::windows();
    platform::ThreadPort& threads = platform::threads();
    App app;
    SoundEngine sound;
    LogWindow logWindow;
    FileRecords records;
    useRecordsStorage(&records);

    app.width = 640;
    app.height = 480;
    app.title = "test";
    app.backIndex = 1;
    app.lock = threads.createLock();
    logWindow.x = platform::kUseDefault;
    logWindow.y = platform::kUseDefault;
    logWindow.width = 480;
    logWindow.height = 480;
    logWindow.title = "test log";
    game().currentApp = &app;

    createWindow(logWindow, 0, kTopLevelStyle, nullptr);
    calibrateClock();
    game().music.chip.noiseShift |= 0x0000FFFF;
    game().currentSoundEngine = &sound;

    createWindow(app, 0, kTopLevelStyle, nullptr);
    coreState().quitWindow = app.window;
    logPrintf("main window created\r\n");
    if (coreState().startInFullScreen) {
        windows.postMessage(app.window, platform::wm::user, 0, 0);
    }

    if (setUpSound(sound, app.window) == 0) {
        sound.soundThread = threads.startThread(soundLoop, &sound);
        threads.setThreadPriority(sound.soundThread, platform::priority::timeCritical);
    }
    threads.setThreadPriority(threads.currentThread(), platform::priority::aboveNormal);
    app.frameThread = threads.startThread(frameThreadRoutine, &app);
    threads.setThreadPriority(app.frameThread, platform::priority::highest);

    platform::Message message;
    while (windows.getMessage(message) > 0) {
        windows.translateMessage(message);
        windows.dispatchMessage(message);
    }

    shutDownSound(sound);
    shutDownDisplay(app);
    // The records end with this routine; a late fault must not reach them.
    game().currentSoundEngine = nullptr;
    game().currentApp = nullptr;
    coreState().quitWindow = nullptr;
    useRecordsStorage(nullptr);
    return 0;
}

int processEntry() {
    platform::ProcessPort& process = platform::process();
    coreState().startStamp = process.readTimeStampCounter();
    process.setErrorMode(kFailCriticalErrors);
    platform::crashReports().installCrashHandler(crashReport);
    return appMain();
}
