// The keyboard snapshot and the keyHit test.
#include "core/key_state.h"

std::uint8_t KeyState[256];
std::uint8_t KeyLatch[256];

bool keyHit(std::uint8_t code) {
    const std::uint8_t now = KeyState[code];
    const std::uint8_t before = KeyLatch[code];
    KeyLatch[code] = now;
    return (now & 0x80) != 0 && (before & 0x80) == 0;
}
