// The framed text box of the main menu and the credits: its record, its key bindings, its layer
// and the menu actions.
#pragma once

#include <cstdint>

#include "screens/screens_state.h"

// The credits: the whole text of the credits box, and the victory box's text after its title.
inline constexpr char kCreditsText[] = "B.R.O.M.\n    CODE & GFX\n\nP.L.WARE\n      AY MUSIC";

// The main menu's and the credits' boxes are ScreensState::mainMenuBox and creditsBox.

// Handles the keys of currentMenuBox, then draws the box that is current after that.
void menuBoxLayer(std::uint32_t* pixels, std::int32_t pitch);

// Draws a box as the menu layer does, without handling its keys.
void drawMenuBox(const MenuBox& box, std::uint32_t* pixels, std::int32_t pitch);

// Actions of the main menu's bindings.
void menuActivate();  // runs the selected item's action
void menuUp();
void menuDown();
void menuNoAction();

// Where a box lies on the screen, measured from its text.
struct MenuBoxGeometry {
    std::int32_t columns;  // w: the longest line's printable bytes plus 2
    std::int32_t lines;    // L
    std::int32_t left;     // X0, first interior column
    std::int32_t top;      // Y0, first interior row
    std::int32_t width;    // W
    std::int32_t height;   // H
};
MenuBoxGeometry measureMenuBox(const MenuBox& box);
