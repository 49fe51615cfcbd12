// The frame thread: keyboard poll, hot keys, pacing against the beam, present, and drawing the
// LayerList into the back buffer.
#pragma once

#include <cstdint>

class App;

// One pass of the frame loop.
void runFramePass(App& app);

// The frame thread's routine: passes for ever; shut-down ends the thread from outside.
[[noreturn]] void frameLoop(App& app);
