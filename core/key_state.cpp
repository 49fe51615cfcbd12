// The keyboard snapshot and the keyHit test.
#include "core/key_state.h"

bool keyHit(std::uint8_t code) {
    CoreState& core = coreState();
    const std::uint8_t now = core.KeyState[code];
    const std::uint8_t before = core.KeyLatch[code];
    core.KeyLatch[code] = now;
    return (now & 0x80) != 0 && (before & 0x80) == 0;
}
