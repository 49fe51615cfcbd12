// The simulated machine: one deterministic computer with a virtual clock, windows, a display, a
// keyboard and a sound device, all fakes of the platform calls the game makes, with faults on
// demand. A run of the game on it is described by Options and summed up in a Run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game_build.h"
#include "platform/records_file.h"
#include "core/level_data.h"
#include "platform/sim/scripts.h"

namespace sim {

struct Options {
    std::uint32_t frames = 600;  // close the main window once this frame has been drawn
    DisplayMode desktop;         // the desktop's mode
    GameBuild build = GameBuild::standard;
    std::vector<KeyStep> keys;
    std::vector<Fault> faults;
    std::vector<std::uint32_t> snapFrames;  // frames to keep as pictures
    std::optional<std::uint64_t> cycles;    // pins the time-stamp counter

    // What the sound device plays and the notable platform calls are kept in the Run unless
    // these are false. A sink, when set, receives them as they are produced, kept or not; with
    // neither, they are dropped, and a long run needs no memory for them.
    bool keepAudio = true;
    bool keepTrace = true;
    std::function<void(const std::uint8_t* bytes, std::size_t size)> audioSink;
    std::function<void(const std::string& line)> traceSink;
    // The event log's text and the state lines, likewise: with a sink each piece goes there as it
    // is written and nothing of it is kept in the Run.
    std::function<void(const char* text)> logSink;
    std::function<void(const std::string& line)> stateSink;
    std::string recordsPath;       // the full game's records file; empty: none
    std::uint32_t startLevel = 0;  // the full game: start on this level's play screen
    bool stateLines = false;       // the full game: keep the play state of each frame
    bool soundEffects = true;      // the full game: play its sound effects (the settings' switch)
    // The full game: play these levels instead of the built-in ones.
    std::optional<std::array<LevelData, kLevelCount>> playedLevels;

    // A front end that shows the run as it goes (the browser page's test mode): the records
    // file it keeps them in (instead of recordsPath), each frame as it is drawn (640x480 pixels,
    // `pitch` bytes a row), and the keys down at each poll, in place of the key script.
    platform::RecordsFile* records = nullptr;
    std::function<void(std::uint32_t frame, const std::uint32_t* pixels, std::int32_t pitch)> frameSink;
    std::function<void(std::vector<std::uint8_t>& keysDown)> liveKeys;
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    std::uint32_t type = 0;
};

struct NoticeRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string text;
    std::uint32_t background = 0;
    std::uint32_t foreground = 0;
    std::int32_t fillWidth = 0;
    std::int32_t fillHeight = 0;
};

// What a run produced.
struct Run {
    int exitCode = 0;
    std::string log;                                                // the log window's text (no logSink)
    std::vector<std::uint8_t> audio;                                // what the sound device played (keepAudio)
    std::uint64_t audioBytes = 0;                                   // how many bytes it played
    std::map<std::uint32_t, std::vector<std::uint32_t>> snapshots;  // frame -> 640x480 pixels
    std::vector<std::string> trace;                                 // the notable platform calls, in order (keepTrace)
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<NoticeRecord> notices;
    std::vector<std::string> stateLines;  // with Options::stateLines and no stateSink, one per frame
    std::uint32_t framesDrawn = 0;
    std::uint32_t presents = 0;
    std::uint64_t virtualNanoseconds = 0;
    bool timedOut = false;  // the run was closed by the time limit
};

// Runs the whole game, from process entry to its end, on a new simulated machine. The game's
// process-wide records are set back to their start state first, so runs can follow each other.
Run runGame(const Options& options);

}  // namespace sim
