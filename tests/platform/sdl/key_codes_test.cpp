// The scancode table: the keys the game reacts to, the extended keys, the table's shape and names.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>

#include "core/key_names.h"
#include "platform/sdl/key_codes.h"

namespace {

struct KeyCase {
    SDL_Scancode scancode;
    std::uint8_t code;
};

// Every key of the game's key table, and a few that show the numbering.
const KeyCase kGameKeys[] = {
    {SDL_SCANCODE_LALT, 0x38},     {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_F4, 0x3E},     {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_9, 0x0A},        {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_UP, 0xC8},       {SDL_SCANCODE_KP_8, 0x48},   {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_KP_2, 0x50},     {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_LCTRL, 0x1D},    {SDL_SCANCODE_RCTRL, 0x9D},  {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},    {SDL_SCANCODE_F11, 0x57},    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
};

TEST(KeyCodes, TheGamesKeysHaveTheirCodes) {
    for (const KeyCase& key : kGameKeys) {
        EXPECT_EQ(sdl::keyCodeOfScancode(key.scancode), key.code) << SDL_GetScancodeName(key.scancode);
    }
}

// The keys that share a code with a main-block key are the extended ones: bit 7 tells them apart.
TEST(KeyCodes, ExtendedKeysDifferFromTheirMainKeysByBit7) {
    const std::pair<SDL_Scancode, SDL_Scancode> pairs[] = {
        {SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RETURN},  {SDL_SCANCODE_RCTRL, SDL_SCANCODE_LCTRL},
        {SDL_SCANCODE_RALT, SDL_SCANCODE_LALT},        {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8},
        {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2},        {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4},
        {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7},        {SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_SLASH},
        {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD}, {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0},
    };
    for (const auto& [extended, main] : pairs) {
        EXPECT_EQ(sdl::keyCodeOfScancode(extended), sdl::keyCodeOfScancode(main) | 0x80)
            << SDL_GetScancodeName(extended);
    }
}

// Every letter, digit and function key has a code, no code is used by two keys except the two
// that stand for the same key position, and no key has the code 0.
TEST(KeyCodes, TheTableIsCompleteAndOneToOne) {
    std::set<std::uint8_t> seen;
    const std::set<std::uint8_t> shared = {0x2B, 0xA0, 0xB7};  // backslash/ISO hash, the two mute keys, print/sysrq
    int mapped = 0;
    for (int scancode = 0; scancode < sdl::scancodeCount(); ++scancode) {
        const std::uint8_t code = sdl::keyCodeOfScancode(scancode);
        if (code == 0) {
            continue;
        }
        ++mapped;
        EXPECT_TRUE(seen.insert(code).second || shared.contains(code)) << "code " << int{code} << " twice";
    }
    for (int scancode = SDL_SCANCODE_A; scancode <= SDL_SCANCODE_F12; ++scancode) {
        EXPECT_NE(sdl::keyCodeOfScancode(scancode), 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
    EXPECT_GT(mapped, 120);
    EXPECT_EQ(sdl::keyCodeOfScancode(-1), 0);
    EXPECT_EQ(sdl::keyCodeOfScancode(sdl::scancodeCount()), 0);
    EXPECT_EQ(sdl::keyCodeOfScancode(SDL_SCANCODE_F16), 0);
}

// Every code the table gives has a name in the game's key table, so a key script can press any
// key the real keyboard has.
TEST(KeyCodes, EveryCodeHasAKeyName) {
    for (int scancode = 0; scancode < sdl::scancodeCount(); ++scancode) {
        const std::uint8_t code = sdl::keyCodeOfScancode(scancode);
        if (code != 0) {
            EXPECT_FALSE(keyNameOfCode(code).empty()) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
        }
    }
}

}  // namespace
