// The DirectInput keyboard of the main window: set-up, the frame loop's poll into KeyState, release.
#pragma once

class App;

// Creates the DirectInput keyboard of the main window (its WM_CREATE).
void setUpKeyboard(App& app);
// The frame loop's poll: the whole keyboard into KeyState, re-acquiring after a failure.
void pollKeyboard(App& app);
// Unacquires and releases the keyboard device and the DirectInput object.
void releaseKeyboard(App& app);
