// The table from DOM key codes to key codes, written by the keys' names in the game's key table.
#include "platform/web/key_codes.h"

#include "core/key_names.h"

namespace web {

namespace {

// Every key of a PC keyboard, the keypad, the Japanese and Brazilian keys and the media and
// browser keys, by the name the browser gives its place.
// clang-format off
constexpr DomKey kDomKeys[] = {
    {"Escape", keyCode("ESCAPE")}, {"Digit1", keyCode("1")}, {"Digit2", keyCode("2")}, {"Digit3", keyCode("3")},
    {"Digit4", keyCode("4")}, {"Digit5", keyCode("5")}, {"Digit6", keyCode("6")}, {"Digit7", keyCode("7")},
    {"Digit8", keyCode("8")}, {"Digit9", keyCode("9")}, {"Digit0", keyCode("0")}, {"Minus", keyCode("MINUS")},
    {"Equal", keyCode("EQUALS")}, {"Backspace", keyCode("BACKSPACE")}, {"Tab", keyCode("TAB")},
    {"KeyQ", keyCode("Q")}, {"KeyW", keyCode("W")}, {"KeyE", keyCode("E")}, {"KeyR", keyCode("R")},
    {"KeyT", keyCode("T")}, {"KeyY", keyCode("Y")}, {"KeyU", keyCode("U")}, {"KeyI", keyCode("I")},
    {"KeyO", keyCode("O")}, {"KeyP", keyCode("P")}, {"BracketLeft", keyCode("LEFTBRACKET")}, {"BracketRight", keyCode("RIGHTBRACKET")},
    {"Enter", keyCode("ENTER")}, {"ControlLeft", keyCode("LCTRL")}, {"KeyA", keyCode("A")}, {"KeyS", keyCode("S")},
    {"KeyD", keyCode("D")}, {"KeyF", keyCode("F")}, {"KeyG", keyCode("G")}, {"KeyH", keyCode("H")},
    {"KeyJ", keyCode("J")}, {"KeyK", keyCode("K")}, {"KeyL", keyCode("L")}, {"Semicolon", keyCode("SEMICOLON")},
    {"Quote", keyCode("APOSTROPHE")}, {"Backquote", keyCode("GRAVE")}, {"ShiftLeft", keyCode("LSHIFT")},
    {"Backslash", keyCode("BACKSLASH")}, {"KeyZ", keyCode("Z")}, {"KeyX", keyCode("X")}, {"KeyC", keyCode("C")},
    {"KeyV", keyCode("V")}, {"KeyB", keyCode("B")}, {"KeyN", keyCode("N")}, {"KeyM", keyCode("M")},
    {"Comma", keyCode("COMMA")}, {"Period", keyCode("PERIOD")}, {"Slash", keyCode("SLASH")}, {"ShiftRight", keyCode("RSHIFT")},
    {"NumpadMultiply", keyCode("KP_MULTIPLY")}, {"AltLeft", keyCode("LALT")}, {"Space", keyCode("SPACE")},
    {"CapsLock", keyCode("CAPSLOCK")}, {"F1", keyCode("F1")}, {"F2", keyCode("F2")}, {"F3", keyCode("F3")},
    {"F4", keyCode("F4")}, {"F5", keyCode("F5")}, {"F6", keyCode("F6")}, {"F7", keyCode("F7")},
    {"F8", keyCode("F8")}, {"F9", keyCode("F9")}, {"F10", keyCode("F10")}, {"NumLock", keyCode("NUMLOCK")},
    {"ScrollLock", keyCode("SCROLLLOCK")}, {"Numpad7", keyCode("KP_7")}, {"Numpad8", keyCode("KP_8")},
    {"Numpad9", keyCode("KP_9")}, {"NumpadSubtract", keyCode("KP_MINUS")}, {"Numpad4", keyCode("KP_4")},
    {"Numpad5", keyCode("KP_5")}, {"Numpad6", keyCode("KP_6")}, {"NumpadAdd", keyCode("KP_PLUS")},
    {"Numpad1", keyCode("KP_1")}, {"Numpad2", keyCode("KP_2")}, {"Numpad3", keyCode("KP_3")}, {"Numpad0", keyCode("KP_0")},
    {"NumpadDecimal", keyCode("KP_PERIOD")}, {"IntlBackslash", keyCode("NONUSBACKSLASH")}, {"F11", keyCode("F11")},
    {"F12", keyCode("F12")}, {"F13", keyCode("F13")}, {"F14", keyCode("F14")}, {"F15", keyCode("F15")},
    {"KanaMode", keyCode("KANA")}, {"IntlRo", keyCode("RO")}, {"Convert", keyCode("CONVERT")}, {"NonConvert", keyCode("NOCONVERT")},
    {"IntlYen", keyCode("YEN")}, {"NumpadEqual", keyCode("KP_EQUALS")}, {"MediaTrackPrevious", keyCode("PREVTRACK")},
    {"MediaTrackNext", keyCode("NEXTTRACK")}, {"NumpadEnter", keyCode("KP_ENTER")}, {"ControlRight", keyCode("RCTRL")},
    {"AudioVolumeMute", keyCode("MUTE")}, {"LaunchApp2", keyCode("CALCULATOR")}, {"MediaPlayPause", keyCode("PLAYPAUSE")},
    {"MediaStop", keyCode("MEDIASTOP")}, {"AudioVolumeDown", keyCode("VOLUMEDOWN")}, {"AudioVolumeUp", keyCode("VOLUMEUP")},
    {"BrowserHome", keyCode("WEBHOME")}, {"NumpadComma", keyCode("KP_COMMA")}, {"NumpadDivide", keyCode("KP_DIVIDE")},
    {"PrintScreen", keyCode("PRINTSCREEN")}, {"AltRight", keyCode("RALT")}, {"Pause", keyCode("PAUSE")},
    {"Home", keyCode("HOME")}, {"ArrowUp", keyCode("UP")}, {"PageUp", keyCode("PAGEUP")}, {"ArrowLeft", keyCode("LEFT")},
    {"ArrowRight", keyCode("RIGHT")}, {"End", keyCode("END")}, {"ArrowDown", keyCode("DOWN")}, {"PageDown", keyCode("PAGEDOWN")},
    {"Insert", keyCode("INSERT")}, {"Delete", keyCode("DELETE")}, {"MetaLeft", keyCode("LGUI")},
    {"MetaRight", keyCode("RGUI")}, {"ContextMenu", keyCode("APPLICATION")}, {"Power", keyCode("POWER")},
    {"Sleep", keyCode("SLEEP")}, {"BrowserSearch", keyCode("WEBSEARCH")}, {"BrowserFavorites", keyCode("WEBFAVORITES")},
    {"BrowserRefresh", keyCode("WEBREFRESH")}, {"BrowserStop", keyCode("WEBSTOP")}, {"BrowserForward", keyCode("WEBFORWARD")},
    {"BrowserBack", keyCode("WEBBACK")}, {"LaunchApp1", keyCode("MYCOMPUTER")}, {"LaunchMail", keyCode("MAIL")},
    {"MediaSelect", keyCode("MEDIASELECT")},
};
// clang-format on

}  // namespace

std::span<const DomKey> domKeys() {
    return kDomKeys;
}

std::uint8_t keyCodeOfDomCode(std::string_view domCode) {
    for (const DomKey& key : kDomKeys) {
        if (key.domCode == domCode) {
            return key.code;
        }
    }
    return 0;
}

}  // namespace web
