// A played game's recording: what a replay needs to start alike (build, refresh rate, levels, start
// level), the keyboard snapshot of every drawn frame where it changes, the window events of the
// game, and a digest of the play state lines the game showed. Written by gameapp-full --record,
// read by gamesim --replay and gameapp-full --replay; the format is described in the README.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_data.h"

namespace replay {

// The first line of every recording; the number is the format's version.
inline constexpr std::string_view kMagic = "gameapp replay";
inline constexpr int kFormatVersion = 1;

// From the drawn frame `frame` on, exactly the keys `down` (key codes) are down.
struct KeySnapshot {
    std::uint32_t frame = 0;
    std::vector<std::uint8_t> down;
};

// What happened to the window, before the drawn frame `frame`. Only a change of the refresh rate
// changes the play in a way the key snapshots do not hold.
enum class EventKind { focusLost, focusRegained, minimized, restored, fullScreen, windowed, refreshRate };
struct Event {
    std::uint32_t frame = 0;
    EventKind kind = EventKind::focusLost;
    std::uint32_t rate = 0;  // refreshRate: the new rate in Hz
};

struct Recording {
    std::string build = "full";      // standard, early or full
    std::uint32_t refreshRate = 60;  // Hz: the clock steps 0x3C0000 / rate each drawn frame
    std::uint32_t startLevel = 0;    // 0: the game starts on the menu
    std::uint32_t frames = 0;        // how many frames the game drew
    std::array<LevelData, kLevelCount> levels{};
    std::vector<KeySnapshot> keys;  // frames ascending
    std::vector<Event> events;      // frames ascending
    std::uint64_t stateDigest = 0;  // StateDigest of the state lines of every drawn frame
};

// The digest of a run's state lines (each with its newline): 64-bit FNV-1a.
class StateDigest {
public:
    void add(std::string_view line);
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// The recording as text, ending with a line that holds the digest of everything before it.
std::string formatRecording(const Recording& recording);
// Text with that digest line appended (for tools that edit a recording's text).
std::string sealRecordingText(std::string text);

// A recording read from text, or the one-line reason it is not one ("NAME: ..." or
// "NAME:LINE: ..."): a foreign file, another version of the format, a damaged or cut file.
struct ReadResult {
    std::optional<Recording> recording;
    std::string error;
};
ReadResult parseRecording(std::string_view text, const std::string& name);
ReadResult readRecording(const std::string& path);

// Why the recording cannot be replayed to the same play, in one line; empty when it can.
std::string replayObstacle(const Recording& recording, const std::string& name);

// The event's name in the format ("focus-lost", ...).
std::string_view eventName(EventKind kind);

}  // namespace replay
