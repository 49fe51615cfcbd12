// The DirectDraw device: creating it, windowed and full-screen modes with their surfaces,
// switching between them and releasing everything.
#pragma once

class App;

// Loads DirectDraw and creates the DirectDraw object.
void createDisplay(App& app);
// Puts the display into the mode fullScreen says and creates the three surfaces.
void applyVideoMode(App& app);
// Restores the desktop's mode and releases the surfaces (clipper and DirectDraw object stay).
void releaseDisplay(App& app);
// Switches between windowed and full-screen mode under the App lock (the WM_USER handler).
void toggleVideoMode(App& app);
// Stops the frame thread, releases the display, the clipper, the DirectDraw object and the keyboard.
void shutDownDisplay(App& app);
