// The test's frame walk.
#include "frame_walk.h"

#include <cstring>

#include "core/key_state.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "screens/lookup_tables.h"
#include "screens/screen_change.h"

void runFrame(TestFrame& frame) {
    if (tablesBuilt == 0) {
        buildLookupTables();
        enterMenu();
        tablesBuilt = 0xFFFFFFFF;
    }
    for (int slot = 0; slot < 4; ++slot) {
        const LayerFn layer = LayerList[slot];
        if (layer == nullptr) {
            break;
        }
        if (isSkipMark(layer)) {
            continue;
        }
        layer(frame.pixels(), frame.pitch());
    }
    for (int code = key::digit0; code >= key::digit1; --code) {
        if (keyHit(static_cast<std::uint8_t>(code))) {
            requestSong(static_cast<std::uint8_t>(code));
        }
    }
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
