// The two built-in menu boxes, their texts and their key bindings.
#include "core/key_state.h"
#include "core/quit_request.h"
#include "screens/menu_box.h"
#include "screens/records_screens.h"
#include "screens/screen_change.h"

namespace {

// Item numbers in the box colour, item names in their own colours (16 is followed by the blue,
// green and red bytes, 19 returns to the box colour).
const char mainMenuText[] =
    "1.\x10\x80\xFF\x80"
    "START GAME\n\x13"
    "2.\x10\xFF\xFF\x80"
    "RECORDS\n\x13"
    "3.\x10\x80\xFF\xFF"
    "CREDITS\n\x13"
    "4.\x10\x80\x80\xFF"
    "QUIT GAME";

const MenuBinding mainMenuBindings[] = {
    {enterStory, {}},
    {menuRecords, {}},  // nothing but in the full build
    {enterCredits, {}},
    {quitGame, {key::escape}},
    {menuActivate, {key::enter, key::keypadEnter, key::space}},
    {menuUp, {key::up, key::keypad8}},
    {menuDown, {key::down, key::keypad2}},
    {nullptr, {}},
};

// A box without items: any newly pressed key runs the first action.
const MenuBinding creditsBindings[] = {
    {enterMenu, {}},
};

}  // namespace

constexpr MenuBox kMainMenuStart = {320, 314, 0x0080A5A5, mainMenuText, 1, 1, 4, mainMenuBindings};
constexpr MenuBox kCreditsStart = {320, 30, 0x00FFCFCF, kCreditsText, 0, 0, 0, creditsBindings};

MenuBox mainMenuBoxStart() {
    return kMainMenuStart;
}

MenuBox creditsBoxStart() {
    return kCreditsStart;
}
