// The table from SDL scancodes to key codes, written by the keys' names in the game's key table.
#include "platform/sdl/key_codes.h"

#include <SDL_scancode.h>

#include <array>

#include "core/key_names.h"

namespace sdl {

namespace {

struct Entry {
    SDL_Scancode scancode;
    std::uint8_t code;
};

// Every key of a PC keyboard, the keypad, the Japanese and Brazilian keys and the media and
// browser keys. Keys with no code of their own (F16 and beyond, the Korean language keys) are absent.
// clang-format off
constexpr Entry kEntries[] = {
    {SDL_SCANCODE_ESCAPE, keyCode("ESCAPE")},
    {SDL_SCANCODE_1, keyCode("1")}, {SDL_SCANCODE_2, keyCode("2")}, {SDL_SCANCODE_3, keyCode("3")},
    {SDL_SCANCODE_4, keyCode("4")},
    {SDL_SCANCODE_5, keyCode("5")}, {SDL_SCANCODE_6, keyCode("6")}, {SDL_SCANCODE_7, keyCode("7")},
    {SDL_SCANCODE_8, keyCode("8")},
    {SDL_SCANCODE_9, keyCode("9")}, {SDL_SCANCODE_0, keyCode("0")},
    {SDL_SCANCODE_MINUS, keyCode("MINUS")}, {SDL_SCANCODE_EQUALS, keyCode("EQUALS")},
    {SDL_SCANCODE_BACKSPACE, keyCode("BACKSPACE")}, {SDL_SCANCODE_TAB, keyCode("TAB")},
    {SDL_SCANCODE_Q, keyCode("Q")}, {SDL_SCANCODE_W, keyCode("W")}, {SDL_SCANCODE_E, keyCode("E")},
    {SDL_SCANCODE_R, keyCode("R")},
    {SDL_SCANCODE_T, keyCode("T")}, {SDL_SCANCODE_Y, keyCode("Y")}, {SDL_SCANCODE_U, keyCode("U")},
    {SDL_SCANCODE_I, keyCode("I")},
    {SDL_SCANCODE_O, keyCode("O")}, {SDL_SCANCODE_P, keyCode("P")},
    {SDL_SCANCODE_LEFTBRACKET, keyCode("LEFTBRACKET")}, {SDL_SCANCODE_RIGHTBRACKET, keyCode("RIGHTBRACKET")},
    {SDL_SCANCODE_RETURN, keyCode("ENTER")},
    {SDL_SCANCODE_LCTRL, keyCode("LCTRL")},
    {SDL_SCANCODE_A, keyCode("A")}, {SDL_SCANCODE_S, keyCode("S")}, {SDL_SCANCODE_D, keyCode("D")},
    {SDL_SCANCODE_F, keyCode("F")},
    {SDL_SCANCODE_G, keyCode("G")}, {SDL_SCANCODE_H, keyCode("H")}, {SDL_SCANCODE_J, keyCode("J")},
    {SDL_SCANCODE_K, keyCode("K")},
    {SDL_SCANCODE_L, keyCode("L")},
    {SDL_SCANCODE_SEMICOLON, keyCode("SEMICOLON")}, {SDL_SCANCODE_APOSTROPHE, keyCode("APOSTROPHE")},
    {SDL_SCANCODE_GRAVE, keyCode("GRAVE")},
    {SDL_SCANCODE_LSHIFT, keyCode("LSHIFT")}, {SDL_SCANCODE_BACKSLASH, keyCode("BACKSLASH")},
    {SDL_SCANCODE_NONUSHASH, keyCode("BACKSLASH")},  // the ISO key beside Enter sits where the ANSI backslash is
    {SDL_SCANCODE_Z, keyCode("Z")}, {SDL_SCANCODE_X, keyCode("X")}, {SDL_SCANCODE_C, keyCode("C")},
    {SDL_SCANCODE_V, keyCode("V")},
    {SDL_SCANCODE_B, keyCode("B")}, {SDL_SCANCODE_N, keyCode("N")}, {SDL_SCANCODE_M, keyCode("M")},
    {SDL_SCANCODE_COMMA, keyCode("COMMA")}, {SDL_SCANCODE_PERIOD, keyCode("PERIOD")},
    {SDL_SCANCODE_SLASH, keyCode("SLASH")}, {SDL_SCANCODE_RSHIFT, keyCode("RSHIFT")},
    {SDL_SCANCODE_KP_MULTIPLY, keyCode("KP_MULTIPLY")}, {SDL_SCANCODE_LALT, keyCode("LALT")},
    {SDL_SCANCODE_SPACE, keyCode("SPACE")},
    {SDL_SCANCODE_CAPSLOCK, keyCode("CAPSLOCK")},
    {SDL_SCANCODE_F1, keyCode("F1")}, {SDL_SCANCODE_F2, keyCode("F2")}, {SDL_SCANCODE_F3, keyCode("F3")},
    {SDL_SCANCODE_F4, keyCode("F4")},
    {SDL_SCANCODE_F5, keyCode("F5")}, {SDL_SCANCODE_F6, keyCode("F6")}, {SDL_SCANCODE_F7, keyCode("F7")},
    {SDL_SCANCODE_F8, keyCode("F8")},
    {SDL_SCANCODE_F9, keyCode("F9")}, {SDL_SCANCODE_F10, keyCode("F10")},
    {SDL_SCANCODE_NUMLOCKCLEAR, keyCode("NUMLOCK")}, {SDL_SCANCODE_SCROLLLOCK, keyCode("SCROLLLOCK")},
    {SDL_SCANCODE_KP_7, keyCode("KP_7")}, {SDL_SCANCODE_KP_8, keyCode("KP_8")},
    {SDL_SCANCODE_KP_9, keyCode("KP_9")}, {SDL_SCANCODE_KP_MINUS, keyCode("KP_MINUS")},
    {SDL_SCANCODE_KP_4, keyCode("KP_4")}, {SDL_SCANCODE_KP_5, keyCode("KP_5")},
    {SDL_SCANCODE_KP_6, keyCode("KP_6")}, {SDL_SCANCODE_KP_PLUS, keyCode("KP_PLUS")},
    {SDL_SCANCODE_KP_1, keyCode("KP_1")}, {SDL_SCANCODE_KP_2, keyCode("KP_2")},
    {SDL_SCANCODE_KP_3, keyCode("KP_3")}, {SDL_SCANCODE_KP_0, keyCode("KP_0")},
    {SDL_SCANCODE_KP_PERIOD, keyCode("KP_PERIOD")},
    {SDL_SCANCODE_NONUSBACKSLASH, keyCode("NONUSBACKSLASH")},
    {SDL_SCANCODE_F11, keyCode("F11")}, {SDL_SCANCODE_F12, keyCode("F12")},
    {SDL_SCANCODE_F13, keyCode("F13")}, {SDL_SCANCODE_F14, keyCode("F14")}, {SDL_SCANCODE_F15, keyCode("F15")},
    {SDL_SCANCODE_INTERNATIONAL2, keyCode("KANA")},  // katakana/hiragana
    {SDL_SCANCODE_INTERNATIONAL1, keyCode("RO")},  // ro, and the Brazilian /? key
    {SDL_SCANCODE_INTERNATIONAL4, keyCode("CONVERT")},  // henkan (convert)
    {SDL_SCANCODE_INTERNATIONAL5, keyCode("NOCONVERT")},  // muhenkan (no convert)
    {SDL_SCANCODE_INTERNATIONAL3, keyCode("YEN")},  // yen
    {SDL_SCANCODE_KP_COMMA, keyCode("KP_COMMA")},
    {SDL_SCANCODE_KP_EQUALS, keyCode("KP_EQUALS")},
    {SDL_SCANCODE_AUDIOPREV, keyCode("PREVTRACK")}, {SDL_SCANCODE_AUDIONEXT, keyCode("NEXTTRACK")},
    {SDL_SCANCODE_KP_ENTER, keyCode("KP_ENTER")}, {SDL_SCANCODE_RCTRL, keyCode("RCTRL")},
    {SDL_SCANCODE_MUTE, keyCode("MUTE")}, {SDL_SCANCODE_AUDIOMUTE, keyCode("MUTE")},
    {SDL_SCANCODE_CALCULATOR, keyCode("CALCULATOR")}, {SDL_SCANCODE_AUDIOPLAY, keyCode("PLAYPAUSE")},
    {SDL_SCANCODE_AUDIOSTOP, keyCode("MEDIASTOP")},
    {SDL_SCANCODE_VOLUMEDOWN, keyCode("VOLUMEDOWN")}, {SDL_SCANCODE_VOLUMEUP, keyCode("VOLUMEUP")},
    {SDL_SCANCODE_AC_HOME, keyCode("WEBHOME")},
    {SDL_SCANCODE_KP_DIVIDE, keyCode("KP_DIVIDE")}, {SDL_SCANCODE_PRINTSCREEN, keyCode("PRINTSCREEN")},
    {SDL_SCANCODE_SYSREQ, keyCode("PRINTSCREEN")},
    {SDL_SCANCODE_RALT, keyCode("RALT")},
    {SDL_SCANCODE_PAUSE, keyCode("PAUSE")}, {SDL_SCANCODE_HOME, keyCode("HOME")},
    {SDL_SCANCODE_UP, keyCode("UP")}, {SDL_SCANCODE_PAGEUP, keyCode("PAGEUP")},
    {SDL_SCANCODE_LEFT, keyCode("LEFT")}, {SDL_SCANCODE_RIGHT, keyCode("RIGHT")},
    {SDL_SCANCODE_END, keyCode("END")}, {SDL_SCANCODE_DOWN, keyCode("DOWN")},
    {SDL_SCANCODE_PAGEDOWN, keyCode("PAGEDOWN")}, {SDL_SCANCODE_INSERT, keyCode("INSERT")},
    {SDL_SCANCODE_DELETE, keyCode("DELETE")},
    {SDL_SCANCODE_LGUI, keyCode("LGUI")}, {SDL_SCANCODE_RGUI, keyCode("RGUI")},
    {SDL_SCANCODE_APPLICATION, keyCode("APPLICATION")},
    {SDL_SCANCODE_POWER, keyCode("POWER")}, {SDL_SCANCODE_SLEEP, keyCode("SLEEP")},
    {SDL_SCANCODE_AC_SEARCH, keyCode("WEBSEARCH")}, {SDL_SCANCODE_AC_BOOKMARKS, keyCode("WEBFAVORITES")},
    {SDL_SCANCODE_AC_REFRESH, keyCode("WEBREFRESH")},
    {SDL_SCANCODE_AC_STOP, keyCode("WEBSTOP")}, {SDL_SCANCODE_AC_FORWARD, keyCode("WEBFORWARD")},
    {SDL_SCANCODE_AC_BACK, keyCode("WEBBACK")},
    {SDL_SCANCODE_COMPUTER, keyCode("MYCOMPUTER")}, {SDL_SCANCODE_MAIL, keyCode("MAIL")},
    {SDL_SCANCODE_MEDIASELECT, keyCode("MEDIASELECT")},
};
// clang-format on

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> buildTable() {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    for (const Entry& entry : kEntries) {
        table[entry.scancode] = entry.code;
    }
    return table;
}

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> kTable = buildTable();

}  // namespace

std::uint8_t keyCodeOfScancode(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? kTable[static_cast<std::size_t>(scancode)] : 0;
}

int scancodeCount() {
    return SDL_NUM_SCANCODES;
}

}  // namespace sdl
