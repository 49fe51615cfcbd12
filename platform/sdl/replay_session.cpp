// Recording, state lines and replays of the native full game.
#include "platform/sdl/replay_session.h"

#include <SDL.h>

#include <algorithm>

#include "screens/play_screen.h"

namespace sdl {

bool ReplaySession::open(const std::string& recordPath, const std::string& statePath, std::string& error) {
    if (!recordPath.empty() && !statePath.empty() && media::sameFile(recordPath, statePath)) {
        error = "--record and --state name the same file " + statePath;
        return false;
    }
    if (!recordPath.empty()) {
        if (!recordFile_.open(recordPath, error)) {
            return false;
        }
        recording_ = true;
    }
    if (!statePath.empty()) {
        if (!stateFile_.open(statePath, error)) {
            recordFile_.discard();
            return false;
        }
        writingState_ = true;
    }
    return true;
}

void ReplaySession::recordStart(const std::array<LevelData, kLevelCount>& levels, std::uint32_t startLevel) {
    const std::lock_guard<std::mutex> guard(mutex_);
    recorded_.levels = levels;
    recorded_.startLevel = startLevel;
}

void ReplaySession::replay(replay::Recording recording) {
    const std::lock_guard<std::mutex> guard(mutex_);
    replaying_ = std::move(recording);
}

void ReplaySession::closeGame() {
    if (!closeRequested_) {
        closeRequested_ = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

bool ReplaySession::replayKeys(const std::uint8_t (&live)[256], std::uint8_t (&state)[256]) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!replaying_) {
        return false;
    }
    // A key pressed on the real keyboard ends the replay (keys already down when it began do not).
    std::array<bool, 256> down{};
    for (std::size_t code = 0; code < 256; ++code) {
        down[code] = (live[code] & 0x80) != 0;
        if (liveDown_ && down[code] && !(*liveDown_)[code]) {
            endedByKey_ = true;
            closeGame();
        }
    }
    liveDown_ = down;
    const std::uint32_t frame = frames_ + 1;
    while (nextSnapshot_ < replaying_->keys.size() && replaying_->keys[nextSnapshot_].frame <= frame) {
        replayedDown_ = replaying_->keys[nextSnapshot_++].down;
    }
    std::fill(std::begin(state), std::end(state), std::uint8_t{0});
    for (const std::uint8_t code : replayedDown_) {
        state[code] = 0x80;
    }
    return true;
}

void ReplaySession::keysPolled(const std::uint8_t (&state)[256]) {
    const std::lock_guard<std::mutex> guard(mutex_);
    polled_.clear();
    for (int code = 0; code < 256; ++code) {
        if ((state[code] & 0x80) != 0) {
            polled_.push_back(static_cast<std::uint8_t>(code));
        }
    }
}

void ReplaySession::note(replay::EventKind kind, std::uint32_t rate) {
    recorded_.events.push_back(replay::Event{frames_ + 1, kind, rate});
}

void ReplaySession::frameDrawn() {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (replaying_ && frames_ >= replaying_->frames) {
        return;  // the frames drawn while the game closes after the recording's last are not the game's
    }
    const std::uint32_t frame = ++frames_;
    if (recording_) {
        // A failed poll leaves the game's keys as the last successful one gave them: that is
        // what this frame was played with.
        if (recorded_.keys.empty() || recorded_.keys.back().down != polled_) {
            recorded_.keys.push_back(replay::KeySnapshot{frame, polled_});
        }
        if (frame == 1) {
            recorded_.refreshRate = rate_;
        } else if (rate_ != recordedRate_) {
            recorded_.events.push_back(replay::Event{frame, replay::EventKind::refreshRate, rate_});
        }
        recordedRate_ = rate_;
    }
    const std::string line = playStateLine(frame);
    digest_.add(line);
    if (writingState_) {
        stateFile_.write(line.data(), line.size());
        stateFile_.write("\n", 1);
    }
    if (replaying_ && frame >= replaying_->frames) {
        closeGame();
    }
}

void ReplaySession::windowSeen(bool active, bool visible) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (recording_ && active_ && *active_ != active) {
        note(active ? replay::EventKind::focusRegained : replay::EventKind::focusLost);
    }
    if (recording_ && visible_ && *visible_ != visible) {
        note(visible ? replay::EventKind::restored : replay::EventKind::minimized);
    }
    active_ = active;
    visible_ = visible;
}

void ReplaySession::displayMode(bool fullScreen, std::uint32_t refreshRate) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (recording_ && fullScreen_ && *fullScreen_ != fullScreen) {
        note(fullScreen ? replay::EventKind::fullScreen : replay::EventKind::windowed);
    }
    fullScreen_ = fullScreen;
    rate_ = refreshRate;
}

bool ReplaySession::finish(std::string& error, std::string& warning) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (replaying_ && !endedByKey_ && frames_ >= replaying_->frames && digest_.value() != replaying_->stateDigest) {
        warning =
            "the replay's play differed from the recorded game's (a records table that took or turned away "
            "the score differently, or another build's rules)";
    }
    if (recording_) {
        if (frames_ == 0) {
            error = "no frame was drawn: nothing to record";
            recordFile_.discard();
            stateFile_.discard();
            return false;
        }
        recorded_.frames = frames_;
        recorded_.stateDigest = digest_.value();
        const std::string text = replay::formatRecording(recorded_);
        recordFile_.write(text.data(), text.size());
    }
    // Both are complete before either is put in place.
    const bool complete = (!recording_ || recordFile_.close(error)) && (!writingState_ || stateFile_.close(error)) &&
                          (!recording_ || recordFile_.commit(error)) && (!writingState_ || stateFile_.commit(error));
    if (!complete) {
        recordFile_.discard();
        stateFile_.discard();
    }
    return complete;
}

}  // namespace sdl
