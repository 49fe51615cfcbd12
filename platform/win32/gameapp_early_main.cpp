// gameapp-early.exe: the earlier build, which differs only on the level screen.
#include <windows.h>

#include "platform/win32/process_entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    win32::runGame(GameBuild::early);
}
