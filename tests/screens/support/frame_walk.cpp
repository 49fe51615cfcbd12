// The test's frame walk.
#include "frame_walk.h"

#include <cstring>

#include "core/key_state.h"
#include "engine/game_frame.h"

void runFrame(TestFrame& frame) {
    advanceFrame(frame.pixels(), frame.pitch(), 0, KeyState);
}

void press(std::uint8_t code) {
    KeyState[code] = 0x80;
}
void release(std::uint8_t code) {
    KeyState[code] = 0;
}
void releaseAll() {
    std::memset(KeyState, 0, sizeof KeyState);
}

void tap(TestFrame& frame, std::uint8_t code) {
    press(code);
    runFrame(frame);
    release(code);
    runFrame(frame);
}
