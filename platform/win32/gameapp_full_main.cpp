// gameapp-full.exe: the full game, in which the runner is played and the records are kept.
#include <windows.h>

#include "platform/win32/process_entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { win32::runGame(GameBuild::full); }
