// The key-name table: lookups both ways, the names key scripts have always accepted, the game's keys.
#include "core/key_names.h"

#include <gtest/gtest.h>

#include <string>

#include "core/key_state.h"

namespace {

TEST(KeyNames, EveryNameAndEveryCodeRoundTrips) {
    for (const KeyName& key : kKeyNames) {
        EXPECT_EQ(keyCodeOfName(key.name), key.code) << key.name;
        EXPECT_EQ(keyNameOfCode(key.code), key.name) << int{key.code};
    }
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string_view name = keyNameOfCode(static_cast<std::uint8_t>(code));
        if (!name.empty()) {
            ++named;
            EXPECT_EQ(keyCodeOfName(name), code) << name;
        }
    }
    EXPECT_EQ(named, static_cast<int>(std::size(kKeyNames)));
    EXPECT_TRUE(keyNameOfCode(0).empty());
}

// The names the key scripts accepted before the table was shared, with their codes: scripts
// written for them must run as they always did.
TEST(KeyNames, ScriptNamesKeepTheirCodes) {
    const KeyName kScriptNames[] = {
        {"ESCAPE", 0x01}, {"ENTER", 0x1C}, {"KP_ENTER", 0x9C}, {"SPACE", 0x39}, {"UP", 0xC8},   {"DOWN", 0xD0},
        {"LEFT", 0xCB},   {"RIGHT", 0xCD}, {"KP_8", 0x48},     {"KP_2", 0x50},  {"LALT", 0x38}, {"RALT", 0xB8},
        {"LCTRL", 0x1D},  {"RCTRL", 0x9D}, {"F4", 0x3E},       {"1", 0x02},     {"2", 0x03},    {"3", 0x04},
        {"4", 0x05},      {"5", 0x06},     {"6", 0x07},        {"7", 0x08},     {"8", 0x09},    {"9", 0x0A},
        {"0", 0x0B},      {"A", 0x1E},     {"B", 0x30},        {"C", 0x2E},     {"D", 0x20},    {"E", 0x12},
        {"F", 0x21},      {"G", 0x22},     {"H", 0x23},        {"I", 0x17},     {"J", 0x24},    {"K", 0x25},
        {"L", 0x26},      {"M", 0x32},     {"N", 0x31},        {"O", 0x18},     {"P", 0x19},    {"Q", 0x10},
        {"R", 0x13},      {"S", 0x1F},     {"T", 0x14},        {"U", 0x16},     {"V", 0x2F},    {"W", 0x11},
        {"X", 0x2D},      {"Y", 0x15},     {"Z", 0x2C},
    };
    for (const KeyName& key : kScriptNames) {
        EXPECT_EQ(keyCodeOfName(key.name), key.code) << key.name;
    }
}

// Names are matched exactly: no other case, no spaces, no codes written as numbers.
TEST(KeyNames, OnlyExactNamesAreFound) {
    for (const char* name : {"", "escape", "Enter", " SPACE", "SPACE ", "0x01", "01", "KP8", "F16"}) {
        EXPECT_FALSE(keyCodeOfName(name).has_value()) << '"' << name << '"';
    }
}

// The keys the game reacts to, by the codes of the PC keyboard.
TEST(KeyNames, TheGamesKeysHaveTheirCodes) {
    const std::pair<std::uint8_t, std::uint8_t> keys[] = {
        {key::escape, 0x01},      {key::digit1, 0x02},  {key::digit0, 0x0B},      {key::enter, 0x1C},
        {key::leftControl, 0x1D}, {key::leftAlt, 0x38}, {key::space, 0x39},       {key::f4, 0x3E},
        {key::keypad8, 0x48},     {key::keypad2, 0x50}, {key::keypadEnter, 0x9C}, {key::rightControl, 0x9D},
        {key::rightAlt, 0xB8},    {key::up, 0xC8},      {key::left, 0xCB},        {key::right, 0xCD},
        {key::down, 0xD0},
    };
    for (const auto& [constant, code] : keys) {
        EXPECT_EQ(constant, code) << keyNameOfCode(code);
    }
}

}  // namespace
