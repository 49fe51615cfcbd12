// gameapp.exe: the game as it is played.
#include <windows.h>

#include "platform/win32/process_entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    win32::runGame(GameBuild::standard);
}
