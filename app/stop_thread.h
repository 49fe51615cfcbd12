// stopThread: ends another thread from outside, for the shut-downs of the display and of sound.
#pragma once

#include "platform/window_types.h"

// Ends the thread at once unless it is the calling thread; does nothing for a null handle.
void stopThread(platform::ThreadHandle thread);
