// The native full game's replay files: --record writes the game as it is played, --state the
// play state of each drawn frame, --replay plays a recording in place of the keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/frame_observer.h"
#include "tools/media/output_file.h"
#include "tools/replay_file/replay_file.h"

namespace sdl {

class ReplaySession final : public FrameObserver {
public:
    // Opens the outputs (empty paths: none) before the game starts, so that a file that cannot be
    // written costs no game; false with the one-line reason.
    bool open(const std::string& recordPath, const std::string& statePath, std::string& error);
    // What a recording holds of the start: the levels played and the start level.
    void recordStart(const std::array<LevelData, kLevelCount>& levels, std::uint32_t startLevel);
    // Plays the recording instead of the keyboard; the game closes after its last frame, or when a
    // real key is pressed.
    void replay(replay::Recording recording);

    // After the game: the outputs written whole and put in place, or removed; false with the
    // one-line reason. `warning` tells of a replay whose play differed from the recording's.
    bool finish(std::string& error, std::string& warning);

    bool replayKeys(const std::uint8_t (&live)[256], std::uint8_t (&state)[256]) override;
    void keysPolled(const std::uint8_t (&state)[256]) override;
    void frameDrawn() override;
    void windowSeen(bool active, bool visible) override;
    void displayMode(bool fullScreen, std::uint32_t refreshRate) override;

private:
    void note(replay::EventKind kind, std::uint32_t rate = 0);
    void closeGame();

    std::mutex mutex_;
    media::OutputFile recordFile_;
    media::OutputFile stateFile_;
    bool recording_ = false;
    bool writingState_ = false;
    replay::Recording recorded_;
    replay::StateDigest digest_;
    std::uint32_t frames_ = 0;
    std::vector<std::uint8_t> polled_;  // the keys down at the last successful poll
    std::uint32_t rate_ = 60;           // the rate the game steps at now
    std::uint32_t recordedRate_ = 0;    // the rate of the last drawn frame
    std::optional<bool> active_;
    std::optional<bool> visible_;
    std::optional<bool> fullScreen_;

    std::optional<replay::Recording> replaying_;
    std::size_t nextSnapshot_ = 0;
    std::vector<std::uint8_t> replayedDown_;
    std::optional<std::array<bool, 256>> liveDown_;
    bool endedByKey_ = false;
    bool closeRequested_ = false;
};

}  // namespace sdl
