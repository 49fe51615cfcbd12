// The test's frame walk.
#include "frame_walk.h"

#include <cstring>

#include "core/key_state.h"
#include "engine/game_frame.h"

void runFrame(TestFrame& frame) {
    advanceFrame(frame.pixels(), frame.pitch(), 0, coreState().KeyState);
}

void press(std::uint8_t code) {
    coreState().KeyState[code] = 0x80;
}
void release(std::uint8_t code) {
    coreState().KeyState[code] = 0;
}
void releaseAll() {
    std::memset(coreState().KeyState, 0, sizeof coreState().KeyState);
}

void tap(TestFrame& frame, std::uint8_t code) {
    press(code);
    runFrame(frame);
    release(code);
    runFrame(frame);
}
