// The key names and the key codes the keyboard snapshot is indexed by: one table for the game's
// key constants, the key scripts of the simulated machine and the platforms' keyboard tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct KeyName {
    std::string_view name;
    std::uint8_t code;
};

// Every key of a PC keyboard, the keypad, the Japanese and Brazilian keys and the media and
// browser keys, by code: PC scan codes, extended keys with bit 7 set. One name per code, one code
// per name; no key has the code 0.
// clang-format off
inline constexpr KeyName kKeyNames[] = {
    {"ESCAPE", 0x01},
    {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06}, {"6", 0x07}, {"7", 0x08},
    {"8", 0x09}, {"9", 0x0A}, {"0", 0x0B},
    {"MINUS", 0x0C}, {"EQUALS", 0x0D}, {"BACKSPACE", 0x0E}, {"TAB", 0x0F},
    {"Q", 0x10}, {"W", 0x11}, {"E", 0x12}, {"R", 0x13}, {"T", 0x14}, {"Y", 0x15}, {"U", 0x16},
    {"I", 0x17}, {"O", 0x18}, {"P", 0x19},
    {"LEFTBRACKET", 0x1A}, {"RIGHTBRACKET", 0x1B}, {"ENTER", 0x1C}, {"LCTRL", 0x1D},
    {"A", 0x1E}, {"S", 0x1F}, {"D", 0x20}, {"F", 0x21}, {"G", 0x22}, {"H", 0x23}, {"J", 0x24},
    {"K", 0x25}, {"L", 0x26},
    {"SEMICOLON", 0x27}, {"APOSTROPHE", 0x28}, {"GRAVE", 0x29}, {"LSHIFT", 0x2A}, {"BACKSLASH", 0x2B},
    {"Z", 0x2C}, {"X", 0x2D}, {"C", 0x2E}, {"V", 0x2F}, {"B", 0x30}, {"N", 0x31}, {"M", 0x32},
    {"COMMA", 0x33}, {"PERIOD", 0x34}, {"SLASH", 0x35}, {"RSHIFT", 0x36}, {"KP_MULTIPLY", 0x37},
    {"LALT", 0x38}, {"SPACE", 0x39}, {"CAPSLOCK", 0x3A},
    {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E}, {"F5", 0x3F}, {"F6", 0x40}, {"F7", 0x41},
    {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44},
    {"NUMLOCK", 0x45}, {"SCROLLLOCK", 0x46},
    {"KP_7", 0x47}, {"KP_8", 0x48}, {"KP_9", 0x49}, {"KP_MINUS", 0x4A}, {"KP_4", 0x4B}, {"KP_5", 0x4C},
    {"KP_6", 0x4D}, {"KP_PLUS", 0x4E}, {"KP_1", 0x4F}, {"KP_2", 0x50}, {"KP_3", 0x51}, {"KP_0", 0x52},
    {"KP_PERIOD", 0x53},
    {"NONUSBACKSLASH", 0x56},  // the ISO key beside Left Shift
    {"F11", 0x57}, {"F12", 0x58}, {"F13", 0x64}, {"F14", 0x65}, {"F15", 0x66},
    {"KANA", 0x70},       // katakana/hiragana
    {"RO", 0x73},         // ro, and the Brazilian /? key
    {"CONVERT", 0x79},    // henkan
    {"NOCONVERT", 0x7B},  // muhenkan
    {"YEN", 0x7D},
    {"KP_EQUALS", 0x8D},
    {"PREVTRACK", 0x90}, {"NEXTTRACK", 0x99},
    {"KP_ENTER", 0x9C}, {"RCTRL", 0x9D},
    {"MUTE", 0xA0}, {"CALCULATOR", 0xA1}, {"PLAYPAUSE", 0xA2}, {"MEDIASTOP", 0xA4},
    {"VOLUMEDOWN", 0xAE}, {"VOLUMEUP", 0xB0}, {"WEBHOME", 0xB2}, {"KP_COMMA", 0xB3},
    {"KP_DIVIDE", 0xB5}, {"PRINTSCREEN", 0xB7}, {"RALT", 0xB8},
    {"PAUSE", 0xC5}, {"HOME", 0xC7}, {"UP", 0xC8}, {"PAGEUP", 0xC9}, {"LEFT", 0xCB}, {"RIGHT", 0xCD},
    {"END", 0xCF}, {"DOWN", 0xD0}, {"PAGEDOWN", 0xD1}, {"INSERT", 0xD2}, {"DELETE", 0xD3},
    {"LGUI", 0xDB}, {"RGUI", 0xDC}, {"APPLICATION", 0xDD}, {"POWER", 0xDE}, {"SLEEP", 0xDF},
    {"WEBSEARCH", 0xE5}, {"WEBFAVORITES", 0xE6}, {"WEBREFRESH", 0xE7}, {"WEBSTOP", 0xE8},
    {"WEBFORWARD", 0xE9}, {"WEBBACK", 0xEA}, {"MYCOMPUTER", 0xEB}, {"MAIL", 0xEC},
    {"MEDIASELECT", 0xED},
};
// clang-format on

// The code of a key name, at compile time: a name that is not in the table stops the build.
consteval std::uint8_t keyCode(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (key.name == name) {
            return key.code;
        }
    }
    throw "no key has this name";
}

// The code of a key name (exact spelling); nothing for a name not in the table.
std::optional<std::uint8_t> keyCodeOfName(std::string_view name);

// The name of a key code; empty for a code no key has.
std::string_view keyNameOfCode(std::uint8_t code);
