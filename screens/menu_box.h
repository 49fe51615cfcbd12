// The framed text box of the main menu and the credits: its record, its key bindings, its layer
// and the menu actions.
#pragma once

#include <cstdint>

using MenuAction = void (*)();

// The keys of one action; key code 0 stands for no key. A null action ends a box's list.
struct MenuBinding {
    MenuAction action;
    std::uint8_t keys[4];
};

struct MenuBox {
    std::int32_t x;          // column of the box's horizontal centre
    std::int32_t y;          // top row of the interior; the frame begins 5 rows above
    std::uint32_t colour;    // the frame, and the text wherever it sets no colour
    const char* text;        // drawn with drawText
    std::uint32_t selected;  // highlighted item, from 1; 0 for a box without items
    std::uint32_t firstItem;
    std::uint32_t lastItem;
    const MenuBinding* bindings;  // one per item first, in item order; then the further keys
};

// The credits: the whole text of the credits box, and the victory box's text after its title.
inline constexpr char kCreditsText[] = "B.R.O.M.\n    CODE & GFX\n\nP.L.WARE\n      AY MUSIC";

extern MenuBox mainMenuBox;
extern MenuBox creditsBox;

// Gives both boxes their start contents again (the main menu's selection back on item 1).
void resetMenuBoxes();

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
