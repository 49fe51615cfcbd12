// The native full game's gamepads (SDL's game controllers) and play keys: every pad plugged in,
// also while the game runs, merged into the keyboard snapshot as the keys the screens read, and
// the settings' key mapping on a played level. The main thread opens and closes the pads as SDL
// tells of them; the frame thread reads their state at each keyboard poll (the main thread sleeps
// on the X connection between frames and would see a pad's events late). A scripted virtual pad
// (GAMEAPP_TEST_GAMEPAD) lets the tests plug, press and unplug a pad inside the game's process.
#pragma once

#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/input_hook.h"
#include "tools/settings/game_settings.h"
#include "tools/settings/input_mapping.h"

namespace sdl {

class GamepadInput final : public InputHook {
public:
    explicit GamepadInput(const GameSettings& settings);
    // Closes the pads and the scripted pad, before SDL ends.
    void close();

    // Reads the pad script GAMEAPP_TEST_GAMEPAD names, if any: lines `FRAME attach`, `FRAME detach`,
    // `FRAME press BUTTON`, `FRAME release BUTTON` and `FRAME axis AXIS VALUE` (SDL's button and
    // axis names), FRAME counting the keyboard polls that succeeded (the window had the focus).
    // False with the reason.
    bool loadTestScript(std::string& error);

    void adjustKeys(std::uint8_t (&state)[256]) override;
    void handleEvent(const SDL_Event& event) override;

private:
    struct ScriptStep {
        std::uint32_t frame = 0;
        std::string action;
        int number = 0;  // the button or axis
        int value = 0;
    };

    void open(int deviceIndex);  // with mutex_ held
    std::uint32_t readPads();    // with mutex_ held
    void runScript();

    PlayKeys keys_;
    std::array<std::uint32_t, SDL_CONTROLLER_BUTTON_MAX> inputOfButton_{};
    std::mutex mutex_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;

    // The frame thread's.
    PadKeys padKeys_;
    std::uint32_t polls_ = 0;
    std::vector<ScriptStep> script_;
    std::size_t nextStep_ = 0;
    int virtualIndex_ = -1;
    SDL_Joystick* virtualPad_ = nullptr;
};

}  // namespace sdl
