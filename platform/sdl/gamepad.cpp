// The gamepads of the native full game, and its play keys.
#include "platform/sdl/gamepad.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "screens/game_progress.h"
#include "tools/settings/input_mapping.h"

namespace sdl {

namespace {

// How far the stick leans before it counts as a direction: half its way.
constexpr int kStickLean = 16384;

// What the frame about to be played shows, as the snapshot is read at the start of the frame.
InputScreen currentInputScreen() {
    switch (screensState().currentScreen) {
    case Screen::level:
        return InputScreen::level;
    case Screen::entry:
        return InputScreen::entry;
    default:
        return InputScreen::other;
    }
}

}  // namespace

GamepadInput::GamepadInput(const GameSettings& settings) : keys_(settings.keys) {
    inputOfButton_[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = pad_input::left;
    inputOfButton_[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] = pad_input::right;
    inputOfButton_[SDL_CONTROLLER_BUTTON_DPAD_UP] = pad_input::up;
    inputOfButton_[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = pad_input::down;
    // The settings number the buttons as SDL does (A, B, X, Y, back, guide, start, the sticks, the
    // shoulders); a button given two jobs does both.
    const std::pair<int, std::uint32_t> buttons[] = {{settings.pad.digLeft, pad_input::digLeft},
                                                     {settings.pad.digRight, pad_input::digRight},
                                                     {settings.pad.pause, pad_input::pause},
                                                     {settings.pad.back, pad_input::back},
                                                     {settings.pad.giveUp, pad_input::giveUp}};
    for (const auto& [button, input] : buttons) {
        if (button >= 0 && button < SDL_CONTROLLER_BUTTON_DPAD_UP) {
            inputOfButton_[static_cast<std::size_t>(button)] |= input;
        }
    }
}

void GamepadInput::close() {
    const std::lock_guard<std::mutex> guard(mutex_);
    for (auto& [id, controller] : pads_) {
        SDL_GameControllerClose(controller);
    }
    pads_.clear();
    if (virtualPad_ != nullptr) {
        SDL_JoystickClose(virtualPad_);
        virtualPad_ = nullptr;
    }
}

void GamepadInput::adjustKeys(std::uint8_t (&state)[256]) {
    ++polls_;
    if (nextStep_ < script_.size()) {
        runScript();
    }
    std::uint32_t inputs = 0;
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        if (!pads_.empty()) {
            inputs = readPads();
        }
    }
    const InputScreen screen = currentInputScreen();
    if (screen == InputScreen::level) {
        mapPlayKeys(keys_, state);
    }
    padKeys_.merge(inputs, screen, state);
}

void GamepadInput::open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.count(id) != 0) {
        return;  // SDL tells of the pads there at the start once more
    }
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        pads_[id] = controller;
    }
}

// Every pad's inputs together, as they are now: SDL reads the devices first.
std::uint32_t GamepadInput::readPads() {
    SDL_GameControllerUpdate();
    std::uint32_t inputs = 0;
    for (const auto& [id, controller] : pads_) {
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0) {
                inputs |= inputOfButton_[static_cast<std::size_t>(button)];
            }
        }
        const int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        inputs |= x <= -kStickLean ? pad_input::left : 0;
        inputs |= x >= kStickLean ? pad_input::right : 0;
        inputs |= y <= -kStickLean ? pad_input::up : 0;
        inputs |= y >= kStickLean ? pad_input::down : 0;
    }
    return inputs;
}

void GamepadInput::handleEvent(const SDL_Event& event) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto pad = pads_.find(event.cdevice.which); pad != pads_.end()) {
            SDL_GameControllerClose(pad->second);
            pads_.erase(pad);
        }
    }
}

bool GamepadInput::loadTestScript(std::string& error) {
    const char* variable = SDL_getenv("GAMEAPP_TEST_GAMEPAD");
    if (variable == nullptr || variable[0] == '\0') {
        return true;
    }
    const std::string path = variable;
    std::ifstream in(path);
    if (!in) {
        error = path + ": the pad script cannot be read";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        ScriptStep step;
        if (!(words >> step.frame >> step.action)) {
            continue;
        }
        std::string name;
        bool good = true;
        if (step.action == "press" || step.action == "release") {
            good = static_cast<bool>(words >> name);
            step.number = SDL_GameControllerGetButtonFromString(name.c_str());
            good = good && step.number != SDL_CONTROLLER_BUTTON_INVALID;
        } else if (step.action == "axis") {
            good = static_cast<bool>(words >> name >> step.value);
            step.number = SDL_GameControllerGetAxisFromString(name.c_str());
            good = good && step.number != SDL_CONTROLLER_AXIS_INVALID;
        } else {
            good = step.action == "attach" || step.action == "detach";
        }
        if (!good) {
            error = path + ":" + std::to_string(lineNumber) + ": not a pad script line";
            return false;
        }
        script_.push_back(step);
    }
    return true;
}

// The steps due by now, on the virtual pad: a game controller with every button and axis, opened
// and closed here at once as the main thread would when SDL tells it, its values read at the poll.
void GamepadInput::runScript() {
    while (nextStep_ < script_.size() && script_[nextStep_].frame <= polls_) {
        const ScriptStep& step = script_[nextStep_++];
        if (step.action == "attach" && virtualPad_ == nullptr) {
            SDL_VirtualJoystickDesc description{};
            description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            description.naxes = SDL_CONTROLLER_AXIS_MAX;
            description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            description.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
            description.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
            description.name = "scripted pad";
            virtualIndex_ = SDL_JoystickAttachVirtualEx(&description);
            virtualPad_ = virtualIndex_ >= 0 ? SDL_JoystickOpen(virtualIndex_) : nullptr;
            if (virtualPad_ == nullptr) {
                std::fprintf(stderr, "gameapp-full: the scripted pad cannot be attached: %s\n", SDL_GetError());
            } else {
                const std::lock_guard<std::mutex> guard(mutex_);
                open(virtualIndex_);
            }
        } else if (step.action == "detach" && virtualPad_ != nullptr) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(virtualPad_);
            {
                const std::lock_guard<std::mutex> guard(mutex_);
                if (auto pad = pads_.find(id); pad != pads_.end()) {
                    SDL_GameControllerClose(pad->second);
                    pads_.erase(pad);
                }
            }
            SDL_JoystickClose(virtualPad_);
            virtualPad_ = nullptr;
            for (int index = 0; index < SDL_NumJoysticks(); ++index) {
                if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                    SDL_JoystickDetachVirtual(index);
                }
            }
        } else if (step.action == "press" || step.action == "release") {
            if (virtualPad_ != nullptr) {
                SDL_JoystickSetVirtualButton(virtualPad_, step.number, step.action == "press" ? 1 : 0);
            }
        } else if (step.action == "axis" && virtualPad_ != nullptr) {
            SDL_JoystickSetVirtualAxis(virtualPad_, step.number, static_cast<Sint16>(step.value));
        }
    }
}

}  // namespace sdl
