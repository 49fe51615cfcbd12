// Runs screens the way the frame loop does: the first frame builds the tables and enters the
// menu, every frame walks the LayerList and then turns newly pressed number keys into songs.
#pragma once

#include <cstdint>

#include "test_frame.h"

void runFrame(TestFrame& frame);

// Key helpers over KeyState.
void press(std::uint8_t code);
void release(std::uint8_t code);
void releaseAll();

// Runs one frame with the key pressed, then one with it released.
void tap(TestFrame& frame, std::uint8_t code);
