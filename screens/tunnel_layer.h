// The ring moiré behind the menu screens.
#pragma once

#include <cstdint>

// Lowered by 4 at every call of tunnelLayer; never reset.
extern std::int32_t tunnelPhase;

// Fills the whole frame: concentric rings around the centre, modulated by sine bands that step
// four rows down per call; the right half mirrors the left.
void tunnelLayer(std::uint32_t* pixels, std::int32_t pitch);
