// The ring moiré behind the menu screens.
#pragma once

#include <cstdint>

#include "screens/screens_state.h"

// ScreensState::tunnelPhase is lowered by 4 at every call of tunnelLayer.

// Fills the whole frame, as a row pass (core/layers.h): concentric rings around the centre,
// modulated by sine bands that step four rows down per call; the right half mirrors the left.
void tunnelLayer(std::uint32_t* pixels, std::int32_t pitch);

// Rows top to bottom - 1 of the frame of one phase, by the plain loop and by the same loop in SSE2
// and AVX2; tunnelLayer takes the fastest the processor has. The vector ones exist on x86 only and
// may be called only where processorFeatures() reports their instruction set.
using TunnelDrawer = void (*)(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t phase, int top, int bottom);
void drawTunnelPlain(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t phase, int top, int bottom);
void drawTunnelSse2(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t phase, int top, int bottom);
void drawTunnelAvx2(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t phase, int top, int bottom);
