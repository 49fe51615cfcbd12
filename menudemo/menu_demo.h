// The menu demo's two routines: the program body and the window procedure of "MainWinClass".
#pragma once

#include <windows.h>

// Registers the window class, creates and shows the window with its menu bar and runs the
// message loop; gives back the exit code carried by the quit message.
int WINAPI menuDemoMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// Handles the menu commands, the left button and the window's end; everything else goes to the
// default window procedure.
LRESULT CALLBACK menuDemoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
