// What the native full game's replay tools see of a run: each keyboard poll, each drawn frame, the
// window's focus and visibility and the display mode, told by the devices on the frame thread
// (the display mode also on the main thread). Without an observer installed the devices work
// alone; gameapp-full installs one for --record, --state and --replay.
#pragma once

#include <cstdint>

namespace sdl {

class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // A replay feeds the keyboard: true, with `state` filled, and the poll succeeds with it
    // whatever the focus; `live` is the real keyboard. False: the poll reads the keyboard.
    virtual bool replayKeys(const std::uint8_t (&live)[256], std::uint8_t (&state)[256]) = 0;
    // A poll read the real keyboard successfully.
    virtual void keysPolled(const std::uint8_t (&state)[256]) = 0;
    // The back buffer was drawn: one frame of the game.
    virtual void frameDrawn() = 0;
    // What a pass saw of the game's window.
    virtual void windowSeen(bool active, bool visible) = 0;
    // The display mode the game was told of: full screen or not, and the refresh rate it steps at.
    virtual void displayMode(bool fullScreen, std::uint32_t refreshRate) = 0;
};

// The observer of the run, or null; installed before the game starts and removed after it ends.
FrameObserver* frameObserver();
void setFrameObserver(FrameObserver* observer);

}  // namespace sdl
