// Running the game on the simulated machine: faults, key script, frame count and the outputs.
#include <algorithm>

#include "app/app.h"
#include "core/core_state.h"
#include "core/music_request.h"
#include "engine/game.h"
#include "platform/sim/machine_internal.h"
#include "screens/play_screen.h"
#include "screens/played_levels.h"

namespace sim {

namespace {

constexpr std::uint64_t kTimePerFrameLimit = 200'000'000;  // generous: 1/5 s of virtual time per frame
constexpr std::uint64_t kTimeLimitSlack = 60'000'000'000;

bool countsCalls(FaultKind kind) {
    switch (kind) {
    case FaultKind::directDrawCreateFail:
    case FaultKind::directInputCreateFail:
    case FaultKind::keyboardCreateFail:
    case FaultKind::keyboardFormatFail:
    case FaultKind::keyboardCoopFail:
    case FaultKind::displayCoopFail:
    case FaultKind::primaryFail:
    case FaultKind::backBufferFail:
    case FaultKind::pageLockFail:
    case FaultKind::clipperFail:
    case FaultKind::directSoundCreateFail:
    case FaultKind::directSoundCoopFail:
    case FaultKind::soundBufferFail:
    case FaultKind::unusable:
    case FaultKind::blitFail:
    case FaultKind::lockFail:
    case FaultKind::pollFail:
    case FaultKind::soundLockFail:
        return true;
    default:
        return false;
    }
}

}  // namespace

Machine::Machine(const Options& options) : options_(options) {
    fullScreen_ = DisplayMode{640, 480, 32, options_.desktop.refreshRate};
    timeLimit_ = options_.frames * kTimePerFrameLimit + kTimeLimitSlack;
    std::stable_sort(options_.faults.begin(), options_.faults.end(),
                     [](const Fault& a, const Fault& b) { return a.frame < b.frame; });
    activateFaults(0);
}

Machine::~Machine() = default;

Run Machine::run() {
    startGameAnew();
    if (!options_.recordsPath.empty()) {
        records_.emplace(options_.recordsPath);
    }
    platform::install(platform::Platform{.process = this,
                                         .threads = this,
                                         .windows = &windows_,
                                         .notice = this,
                                         .crashReports = this,
                                         .directDraw = &directDrawLibrary_,
                                         .directInput = &directInputLibrary_,
                                         .directSound = &directSoundLibrary_,
                                         .records = options_.records != nullptr ? options_.records
                                                    : records_                  ? &*records_
                                                                                : nullptr});
    coreState().gameBuild = options_.build;
    coreState().soundEffectsOn.store(options_.soundEffects);
    screensState().firstPlayedLevel = options_.startLevel;
    if (options_.playedLevels) {
        usePlayedLevels(*options_.playedLevels);
    }
    scheduler_.runMain([this] { run_.exitCode = processEntry(); });
    if (soundBuffer != nullptr) {
        soundBuffer->catchUp();
    }
    for (const auto& window : windows_.windows()) {
        if (window->className == "EDIT") {
            run_.log = window->text;
            break;
        }
    }
    run_.virtualNanoseconds = scheduler_.now();
    return run_;
}

void Machine::activateFaults(std::uint32_t frame) {
    while (nextFault_ < options_.faults.size() && options_.faults[nextFault_].frame <= frame) {
        applyFault(options_.faults[nextFault_++]);
    }
}

void Machine::applyFault(const Fault& fault) {
    const std::uint32_t count = fault.count.value_or(1);
    if (countsCalls(fault.kind)) {
        failing_[fault.kind] = FailingCalls{count, fault.frame == 0 && !fault.count};
        return;
    }
    switch (fault.kind) {
    case FaultKind::noDirectDraw:
    case FaultKind::noDirectInput:
    case FaultKind::noDirectSound:
    case FaultKind::fullScreenModeFail:
    case FaultKind::scanLineUnsupported:
        persistent_[fault.kind] = true;
        break;
    case FaultKind::desktop:
        options_.desktop = fault.mode;
        fullScreen_.refreshRate = fault.mode.refreshRate;
        [[fallthrough]];
    case FaultKind::wrongMode:
        ++modeGeneration_;
        trace("desktop mode changed");
        break;
    case FaultKind::surfaceLost:
        primaryLost_ = true;
        break;
    case FaultKind::hidden:
        hiddenPasses = static_cast<int>(count);
        break;
    case FaultKind::minimize:
    case FaultKind::focusLoss:
        postMachineEvent(fault.kind == FaultKind::minimize ? MachineEvent::minimize : MachineEvent::deactivate);
        restorePending_ = true;
        restoreAfterPass_ = passes_ + count;
        restoreEvent_ = fault.kind == FaultKind::minimize ? MachineEvent::restore : MachineEvent::activate;
        break;
    case FaultKind::soundLost:
        if (soundBuffer != nullptr) {
            soundBuffer->stop();
            soundBuffer->lostRestores = count;
            trace("sound buffer lost");
        }
        break;
    case FaultKind::closeLog:
        postMachineEvent(MachineEvent::closeLog);
        break;
    case FaultKind::crash:
        crashPending_ = true;
        break;
    case FaultKind::move:
        postMachineEvent(MachineEvent::move,
                         static_cast<platform::LParam>((static_cast<std::uint32_t>(fault.x) & 0xFFFF) |
                                                       ((static_cast<std::uint32_t>(fault.y) & 0xFFFF) << 16)));
        break;
    default:
        break;
    }
}

bool Machine::failCall(FaultKind kind) {
    const auto found = failing_.find(kind);
    if (found == failing_.end()) {
        return false;
    }
    FailingCalls& calls = found->second;
    if (calls.duringStartUp) {
        return !startUpDone_;
    }
    if (calls.remaining > 0) {
        --calls.remaining;
        return true;
    }
    return false;
}

bool Machine::faultActive(FaultKind kind) const {
    const auto found = persistent_.find(kind);
    return found != persistent_.end() && found->second;
}

void Machine::endStartUp() {
    startUpDone_ = true;
    trace("message loop");
    activateFaults(run_.framesDrawn + 1);
}

void Machine::setFullScreenMode(bool on, platform::WindowHandle window) {
    fullScreenMode_ = on;
    if (on) {
        // An exclusive mode change shows the window over the whole screen.
        windows_.setWindowPos(window, 0, 0, static_cast<std::int32_t>(fullScreen_.width),
                              static_cast<std::int32_t>(fullScreen_.height),
                              platform::swp::noZOrder | platform::swp::frameChanged | platform::swp::showWindow);
    }
}

bool Machine::primaryLostOnce() {
    const bool lost = primaryLost_;
    primaryLost_ = false;
    return lost;
}

const std::vector<std::uint8_t>& Machine::keysDownNow() {
    if (options_.liveKeys) {
        options_.liveKeys(keysDown_);
        return keysDown_;
    }
    const std::uint32_t frame = run_.framesDrawn + 1;
    while (nextKeyStep_ < options_.keys.size() && options_.keys[nextKeyStep_].frame <= frame) {
        keysDown_ = options_.keys[nextKeyStep_++].down;
    }
    return keysDown_;
}

void Machine::countPass() {
    ++passes_;
    if (restorePending_ && passes_ > restoreAfterPass_) {
        restorePending_ = false;
        postMachineEvent(restoreEvent_);
    }
}

void Machine::onFrameDrawn(const SimSurface& surface) {
    const std::uint32_t frame = ++run_.framesDrawn;
    if (options_.stateLines) {
        if (options_.stateSink) {
            options_.stateSink(playStateLine(frame));
        } else {
            run_.stateLines.push_back(playStateLine(frame));
        }
    }
    if (std::find(options_.snapFrames.begin(), options_.snapFrames.end(), frame) != options_.snapFrames.end()) {
        std::vector<std::uint32_t>& picture = run_.snapshots[frame];
        picture.resize(640 * 480);
        for (std::size_t y = 0; y < 480; ++y) {
            const std::uint32_t* row = surface.pixels.data() + y * (SimSurface::kPitch / 4);
            std::copy(row, row + 640, picture.begin() + static_cast<std::ptrdiff_t>(y * 640));
        }
    }
    if (options_.frameSink) {
        options_.frameSink(frame, surface.pixels.data(), SimSurface::kPitch);
    }
    if (frame == options_.frames && !closePosted_ && mainWindow_ != 0) {
        closePosted_ = true;
        windows_.postMessage(mainWindowHandle(), platform::wm::close, 0, 0);
    }
    activateFaults(frame + 1);
}

Run runGame(const Options& options) {
    Machine machine(options);
    return machine.run();
}

}  // namespace sim
