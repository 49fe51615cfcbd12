// Runs screens through the game's frame entry point, as the frame loop does, with KeyState as the
// test sets it and the clock as the test sets it (a step of 0).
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
