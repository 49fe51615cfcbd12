// The gamepads of the native full game, and its play keys.
#include "platform/sdl/gamepad.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "display/layers.h"
#include "screens/play_screen.h"
#include "screens/records_screens.h"
#include "tools/settings/input_mapping.h"

namespace sdl {

namespace {

// How far the stick leans before it counts as a direction: half its way.
constexpr int kStickLean = 16384;

// What the frame about to be played shows, as the snapshot is read at the start of the frame.
InputScreen currentInputScreen() {
    if (LayerList[0] == playLayer) {
        return InputScreen::level;
    }
    if (LayerList[2] == entryLayer) {
        return InputScreen::entry;
    }
    return InputScreen::other;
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
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    gather();
    if (virtualPad_ != nullptr) {
        SDL_JoystickClose(virtualPad_);
        virtualPad_ = nullptr;
    }
}

void GamepadInput::adjustKeys(std::uint8_t (&state)[256]) {
    polls_.fetch_add(1, std::memory_order_relaxed);
    const InputScreen screen = currentInputScreen();
    if (screen == InputScreen::level) {
        mapPlayKeys(keys_, state);
    }
    mergePadInputs(inputs_.load(std::memory_order_relaxed), screen, state);
}

void GamepadInput::open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.count(id) != 0) {
        return;  // SDL tells of the pads there at the start once more
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller != nullptr) {
        pads_[id].controller = controller;
    }
}

// Every pad's inputs together, for the frame thread.
void GamepadInput::gather() {
    std::uint32_t inputs = 0;
    for (const auto& [id, pad] : pads_) {
        inputs |= pad.buttons;
        inputs |= pad.stickX <= -kStickLean ? pad_input::left : 0;
        inputs |= pad.stickX >= kStickLean ? pad_input::right : 0;
        inputs |= pad.stickY <= -kStickLean ? pad_input::up : 0;
        inputs |= pad.stickY >= kStickLean ? pad_input::down : 0;
    }
    inputs_.store(inputs, std::memory_order_relaxed);
}

void GamepadInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto pad = pads_.find(event.cdevice.which); pad != pads_.end()) {
            SDL_GameControllerClose(pad->second.controller);
            pads_.erase(pad);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto pad = pads_.find(event.cbutton.which);
            pad != pads_.end() && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
            const std::uint32_t input = inputOfButton_[event.cbutton.button];
            pad->second.buttons =
                event.cbutton.state == SDL_PRESSED ? pad->second.buttons | input : pad->second.buttons & ~input;
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (auto pad = pads_.find(event.caxis.which); pad != pads_.end()) {
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pad->second.stickX = event.caxis.value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                pad->second.stickY = event.caxis.value;
            }
        }
        break;
    default:
        return;
    }
    gather();
}

bool GamepadInput::loadScript(const std::string& path, std::string& error) {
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

void GamepadInput::framePresented() {
    if (nextStep_ < script_.size()) {
        runScript();
    }
}

// The steps due by now, on the virtual pad: a game controller with every button and axis, its
// values taken by SDL at the next pump of events.
void GamepadInput::runScript() {
    const std::uint32_t polls = polls_.load(std::memory_order_relaxed);
    while (nextStep_ < script_.size() && script_[nextStep_].frame <= polls) {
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
            }
        } else if (step.action == "detach" && virtualPad_ != nullptr) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(virtualPad_);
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
