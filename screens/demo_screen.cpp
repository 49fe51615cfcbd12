// The full game's demo: the idle wait on the main menu, the replay of a level's solution in the
// demo's own game, its picture and its way back to the menu.
#include "screens/demo_screen.h"

#include <algorithm>

#include "core/game_build.h"
#include "core/key_state.h"
#include "core/layers.h"
#include "screens/game_progress.h"
#include "screens/play_screen.h"
#include "screens/play_sounds.h"
#include "screens/played_layout.h"
#include "screens/played_levels.h"
#include "screens/screen_change.h"

namespace {

// A stalled frame (a window dragged, the machine busy) is not caught up beyond this.
constexpr std::uint32_t kMostReplayFramesPerDraw = 8;

// The DEMO banner's top row: above the grid's middle, clear of the panel.
constexpr int kDemoBannerTop = 40;

bool anyKeyDown() {
    for (int code = 0; code < 256; ++code) {
        if (keyDown(static_cast<std::uint8_t>(code))) {
            return true;
        }
    }
    return false;
}

// Tests every key, so that the keys held now are no new presses for the menu.
bool anyKeyHit() {
    bool pressed = false;
    for (int code = 0; code < 256; ++code) {
        if (keyHit(static_cast<std::uint8_t>(code))) {
            pressed = true;
        }
    }
    return pressed;
}

// One replay frame with the script's keys from this frame on; true when the demo is over.
bool replayFrame(std::uint32_t delta) {
    MenuDemo& demo = screensState().menuDemo;
    ++demo.frame;
    while (demo.nextStep < demo.script.size() && demo.script[demo.nextStep].frame <= demo.frame) {
        demo.held = demo.script[demo.nextStep++].input;
    }
    // The give-up key acts on its press, as the level's key test sees it.
    play::PlayInput input = demo.held;
    input.giveUp = demo.held.giveUp && !demo.giveUpHeld;
    demo.giveUpHeld = demo.held.giveUp;

    const play::Outcome outcome = play::advancePlay(demo.play, delta, input);
    requestPlayEffects(demo.play.events);
    if (outcome != play::Outcome::none) {
        // Won, or the runner caught: the demo shows no further level and no second life.
        return true;
    }
    const std::uint32_t lastLine = demo.script.empty() ? 0 : demo.script.back().frame;
    const bool completing = demo.play.phase == play::Phase::levelComplete || demo.play.phase == play::Phase::victory;
    return demo.frame > lastLine + kScriptEndFrames && !completing;
}

// Back to the menu within this frame: the menu's layers draw it from slot 0 on.
void leaveDemo(std::uint32_t* pixels, std::int32_t pitch) {
    enterMenu();
    coreState().LayerList[0](pixels, pitch);
}

}  // namespace

const play::PlayState& demoPlayState() {
    return screensState().menuDemo.play;
}

void noteMenuEntered() {
    screensState().menuDemo.idleSince = coreState().frameClock;
}

void watchMenuIdle() {
    if (screensState().currentScreen != Screen::menu) {
        return;
    }
    if (anyKeyDown()) {
        screensState().menuDemo.idleSince = coreState().frameClock;
        return;
    }
    if (coreState().gameBuild == GameBuild::full &&
        coreState().frameClock - screensState().menuDemo.idleSince >= kMenuIdleTime) {
        enterDemo();
    }
}

void startDemoReplay() {
    MenuDemo& demo = screensState().menuDemo;
    const int level = demo.nextLevel;
    demo.nextLevel = level % play::kLastLevel + 1;
    play::startGame(demo.play, playedLayout(playedLevel(level), level), level);
    demo.script = demoScript(level);
    demo.nextStep = 0;
    demo.held = {};
    demo.giveUpHeld = false;
    demo.frame = 0;
    demo.lastClock = coreState().frameClock;
    demo.clockCarry = 0;
}

void demoLayer(std::uint32_t* pixels, std::int32_t pitch) {
    MenuDemo& demo = screensState().menuDemo;
    if (anyKeyHit()) {
        leaveDemo(pixels, pitch);
        return;
    }
    const std::uint32_t delta = coreState().frameClock - demo.lastClock;
    demo.lastClock = coreState().frameClock;
    bool over = false;
    if (demo.frame == 0) {
        // A level's first frame begins it with no time passed, as a new game's first frame does.
        over = replayFrame(0);
    } else {
        demo.clockCarry = std::min(demo.clockCarry + delta, kReplayStep * kMostReplayFramesPerDraw);
        while (!over && demo.clockCarry >= kReplayStep) {
            demo.clockCarry -= kReplayStep;
            over = replayFrame(kReplayStep);
        }
    }
    if (over) {
        leaveDemo(pixels, pitch);
        return;
    }
    drawPlayedLevel(pixels, pitch, demo.play);
    if (demo.play.phase == play::Phase::levelComplete || demo.play.phase == play::Phase::victory) {
        drawBanner(pixels, pitch, "LEVEL COMPLETE");
    }
    drawBanner(pixels, pitch, "DEMO", kDemoBannerTop);
}
