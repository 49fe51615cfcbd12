// The core layer's part of the game record: the LayerList and frameClock, the keyboard snapshot,
// the song and quit requests, the build and the event log's clock.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/game_build.h"
#include "platform/window_types.h"

// A drawing routine: called once per frame with the top-left pixel of the locked back buffer
// (640x480 pixels of 0x00RRGGBB) and the buffer's pitch in bytes.
using LayerFn = void (*)(std::uint32_t* pixels, std::int32_t pitch);

// The part of a layer's drawing that can be done band by band: rows top to bottom - 1 of the
// same buffer.
using RowsFn = void (*)(std::uint32_t* pixels, std::int32_t pitch, int top, int bottom);

// Row passes the layers of one walk have queued (core/layers.h), in the order they were queued.
struct QueuedRows {
    RowsFn passes[4] = {};
    int count = 0;
    bool walking = false;
};

struct CoreState {
    // Slots walked in order each frame: null ends the walk, the skip mark is passed over,
    // anything else is called. The screens write slots 0 to 2; slot 3 always holds the end mark.
    LayerFn LayerList[4] = {};
    // 16.16 fixed point, 65536 per 1/60 s; advanced once per presented frame, wraps modulo 2^32.
    std::uint32_t frameClock = 0;
    QueuedRows queuedRows;

    // Indexed by DirectInput key code; bit 7 set while the key is down.
    std::uint8_t KeyState[256] = {};
    // The KeyState byte each key had at its last keyHit test.
    std::uint8_t KeyLatch[256] = {};

    // 0 = no request; 2 to 11 = start that song from its beginning. Written by the frame thread,
    // read and cleared by the sound thread, each with a single relaxed store or load.
    std::atomic<std::uint8_t> musicRequest{0};
    // Whether the game plays sound effects: on unless turned off. Only the full build's level
    // screen asks for effects, so the standard and early builds sound as before whatever it holds.
    std::atomic<bool> soundEffectsOn{true};
    // The effects asked for since the sound thread last looked, bit n for effect n (SoundEffect of
    // music/sound_effects.h). Written by the frame thread (fetch_or), taken by the sound thread
    // (exchange), both relaxed.
    std::atomic<std::uint8_t> effectRequests{0};

    // Set by the program's entry point before the game starts; standard unless it says otherwise.
    GameBuild gameBuild = GameBuild::standard;
    // Set by the program's entry point before the game starts: the main window, once created, asks
    // for full screen as Alt+Enter does. Off unless the entry point says otherwise.
    bool startInFullScreen = false;

    // The window a quit request closes: the main window, set by appMain once the window exists
    // and cleared when appMain ends.
    platform::WindowHandle quitWindow = nullptr;

    // Processor clock at process entry, and the calibrated cycles per microsecond (0xFFFFFFFF
    // until calibration, which makes every earlier stamp 0).
    std::uint64_t startStamp = 0;
    std::uint32_t cyclesPerMicrosecond = 0xFFFFFFFF;
    // The log's text control; null until the log window exists.
    platform::WindowHandle logEdit = nullptr;
};

// The live game's core state. The game record (engine/game.h) points it at its own part when it
// is made; it changes only while no game thread runs.
inline CoreState* liveCoreState = nullptr;

inline CoreState& coreState() {
    return *liveCoreState;
}
