// What the native full game adds to the keyboard: the settings' play keys and the gamepads. The
// devices and the main thread's event handling tell it what they see; without a hook installed
// (gameapp, gameapp-early) they work alone.
#pragma once

#include <cstdint>

union SDL_Event;

namespace sdl {

class InputHook {
public:
    virtual ~InputHook() = default;
    // A keyboard poll's snapshot, on the frame thread: changed in place to what the game reads.
    virtual void adjustKeys(std::uint8_t (&state)[256]) = 0;
    // An SDL event the host does not handle itself, on the main thread.
    virtual void handleEvent(const SDL_Event& event) = 0;
};

// The hook of the run, or null; installed before the game starts and removed after it ends.
InputHook* inputHook();
void setInputHook(InputHook* hook);

}  // namespace sdl
