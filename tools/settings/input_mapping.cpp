// The play keys as bound, and a gamepad's inputs, applied to the keyboard snapshot.
#include "tools/settings/input_mapping.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint8_t kDown = 0x80;

struct Binding {
    std::uint8_t bound;     // the key the settings give the action
    std::uint8_t usual;     // the key the game reads for it without settings (0: none)
    std::uint8_t gives[2];  // what the bound key gives (0: nothing)
};

}  // namespace

void mapPlayKeys(const PlayKeys& keys, std::uint8_t (&state)[256]) {
    constexpr std::uint8_t kLeft = keyCode("LEFT");
    constexpr std::uint8_t kRight = keyCode("RIGHT");
    constexpr std::uint8_t kControl = keyCode("LCTRL");
    const PlayKeys usual;
    const Binding bindings[] = {
        {keys.left, usual.left, {kLeft, 0}},
        {keys.right, usual.right, {kRight, 0}},
        {keys.up, usual.up, {usual.up, 0}},
        {keys.down, usual.down, {usual.down, 0}},
        {keys.digLeft, usual.digLeft, {kControl, kLeft}},
        {keys.digRight, usual.digRight, {kControl, kRight}},
        {keys.pause, usual.pause, {usual.pause, 0}},
        {keys.giveUp, usual.giveUp, {usual.giveUp, 0}},
    };
    std::uint8_t live[256];
    std::copy(std::begin(state), std::end(state), std::begin(live));
    for (const Binding& binding : bindings) {
        if (binding.bound != binding.usual) {
            state[binding.usual] = 0;
            state[binding.bound] = 0;
        }
    }
    for (const Binding& binding : bindings) {
        if (binding.bound == 0 || (live[binding.bound] & kDown) == 0) {
            continue;
        }
        for (const std::uint8_t code : binding.gives) {
            if (code != 0) {
                state[code] = kDown;
            }
        }
    }
}

void PadKeys::merge(std::uint32_t inputs, InputScreen screen, std::uint8_t (&state)[256]) {
    for (int input = 0; input < pad_input::count; ++input) {
        const std::uint32_t bit = 1u << input;
        if ((inputs & bit) != 0 && (held_ & bit) == 0) {
            pressedOn_[static_cast<std::size_t>(input)] = screen;
        }
    }
    held_ = inputs;
    for (const InputScreen pressed : {InputScreen::level, InputScreen::entry, InputScreen::other}) {
        std::uint32_t group = 0;
        for (int input = 0; input < pad_input::count; ++input) {
            if (pressedOn_[static_cast<std::size_t>(input)] == pressed) {
                group |= 1u << input;
            }
        }
        mergePadInputs(inputs & group, pressed, state);
    }
}

void mergePadInputs(std::uint32_t inputs, InputScreen screen, std::uint8_t (&state)[256]) {
    const auto press = [&](std::uint32_t input, std::uint8_t code) {
        if ((inputs & input) != 0) {
            state[code] = kDown;
        }
    };
    press(pad_input::left, keyCode("LEFT"));
    press(pad_input::right, keyCode("RIGHT"));
    press(pad_input::up, keyCode("UP"));
    press(pad_input::down, keyCode("DOWN"));
    press(pad_input::back, keyCode("ESCAPE"));
    press(pad_input::pause, screen == InputScreen::entry ? keyCode("ENTER") : keyCode("SPACE"));
    if (screen == InputScreen::level) {
        press(pad_input::digLeft, keyCode("LCTRL"));
        press(pad_input::digLeft, keyCode("LEFT"));
        press(pad_input::digRight, keyCode("LCTRL"));
        press(pad_input::digRight, keyCode("RIGHT"));
        press(pad_input::giveUp, keyCode("G"));
    }
}
