// gameapp, gameapp-early and gameapp-full in the browser: the game on the page's canvas, keys and
// Web Audio, on real time. With ?test=1 the page runs the game on the simulated machine's clock
// instead, frame by frame, and can stop at a frame (?stop=N, or page.stopFrame), so that tests
// compare its frames and play states with gamesim's. The other builds are this file compiled
// with GAMEAPP_EARLY_BUILD or GAMEAPP_FULL_BUILD.
#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/core_state.h"
#include "core/game_build.h"
#include "platform/platform.h"
#include "platform/sim/machine.h"
#include "platform/web/browser.h"
#include "platform/web/devices.h"
#include "platform/web/storage_records_file.h"
#include "platform/web/web_host.h"
#include "screens/play_screen.h"

namespace {

#if defined(GAMEAPP_EARLY_BUILD)
constexpr GameBuild kBuild = GameBuild::early;
#elif defined(GAMEAPP_FULL_BUILD)
constexpr GameBuild kBuild = GameBuild::full;
#else
constexpr GameBuild kBuild = GameBuild::standard;
#endif

int playInTheBrowser(web::StorageRecordsFile& records) {
    web::WebHost host;
    web::WebDirectDrawLibrary directDraw(host);
    web::WebDirectInputLibrary directInput(host);
    web::WebDirectSoundLibrary directSound(host);
    platform::install(platform::Platform{.process = &host,
                                         .threads = &host,
                                         .windows = &host.windows(),
                                         .notice = &host,
                                         .crashReports = &host,
                                         .directDraw = &directDraw,
                                         .directInput = &directInput,
                                         .directSound = &directSound,
                                         .records = &records});
    coreState().gameBuild = kBuild;
    int exitCode = 0;
    host.run([&exitCode] { exitCode = processEntry(); });
    return exitCode;
}

// The game on the simulated machine, shown frame by frame; the keys are the page's.
int playOnTheSimulatedClock(web::StorageRecordsFile& records) {
    static std::array<std::uint8_t, 256> keys{};
    web::bindPageKeys(keys);
    sim::Options options;
    options.build = kBuild;
    options.frames = 0xFFFFFFFFu;
    options.keepAudio = false;
    options.keepTrace = false;
    options.records = &records;
    options.liveKeys = [](std::vector<std::uint8_t>& keysDown) {
        keysDown.clear();
        for (std::size_t code = 0; code < keys.size(); ++code) {
            if ((keys[code] & 0x80) != 0) {
                keysDown.push_back(static_cast<std::uint8_t>(code));
            }
        }
    };
    options.frameSink = [](std::uint32_t frame, const std::uint32_t* pixels, std::int32_t pitch) {
        web::showPicture(pixels, pitch);
        if (kBuild == GameBuild::full) {
            web::showStateLine(frame, playStateLine(frame));
        }
        web::showFrameNumber(frame);
        // The page has a turn after every frame, and holds the game at its stop frame.
        web::yieldToPage(0);
        while (frame >= web::stopFrame()) {
            web::yieldToPage(10);
        }
    };
    return sim::runGame(options).exitCode;
}

}  // namespace

int main() {
    web::StorageRecordsFile records(web::StorageRecordsFile::kDefaultKey);
    const int exitCode =
        web::pageParameter("test") == "1" ? playOnTheSimulatedClock(records) : playInTheBrowser(records);
    web::gameEnded(exitCode);
    return exitCode;
}
