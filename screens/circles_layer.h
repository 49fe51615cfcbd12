// The title over the menu: the letters of "NOONDECREE" as pulsing, bobbing shapes that halve what
// lies under them and tint it with their own colour.
#pragma once

#include <array>
#include <cstdint>

#include "screens/letter_pieces.h"
#include "screens/screens_state.h"

// The letters (ScreensState::shadeLetters) are N, O, O, N over D, E, C, R, E, E.

// Applies the letter's pieces in slot order around centre.
void drawShadeLetter(std::uint32_t* centre, std::int32_t pitch, int r, const ShadeLetter& letter);

// The radius (28..59) of the k-th letter of title row j at the clock's 1/60 s count T.
int letterRadius(int j, int k, std::uint32_t t);

// Picks the letters' sizes, places and colours, lays them out in ScreensState::titleRows and
// shades them as a row pass (core/layers.h).
void circlesLayer(std::uint32_t* pixels, std::int32_t pitch);
