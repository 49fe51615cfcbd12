// The keyboard's key codes: DOM key codes (KeyboardEvent.code, a key's place on the keyboard) to
// the one-byte key codes the game indexes its key state by.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace web {

struct DomKey {
    std::string_view domCode;
    std::uint8_t code;
};

// Every key a browser names that has a key code of the game's.
std::span<const DomKey> domKeys();

// The key code of a DOM code; 0 for a key that has none.
std::uint8_t keyCodeOfDomCode(std::string_view domCode);

}  // namespace web
