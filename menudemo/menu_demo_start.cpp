// The process entry of the menu demo: module handle and command line, menuDemoMain, ExitProcess.
#include "menu_demo.h"

// Kept for the whole run; the command line is fetched as a Windows program does but not used.
HINSTANCE menuDemoInstance = nullptr;
LPSTR menuDemoCommandLine = nullptr;

// The program is linked without a C runtime, so this is the first code that runs in the process.
extern "C" [[noreturn]] void menuDemoStart() {
    menuDemoInstance = GetModuleHandleA(nullptr);
    menuDemoCommandLine = GetCommandLineA();
    ExitProcess(static_cast<UINT>(menuDemoMain(menuDemoInstance, nullptr, menuDemoCommandLine, SW_SHOWDEFAULT)));
}
