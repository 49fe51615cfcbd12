// runProbe: runs a query of winprobe.dll inside the process that owns a window.
#pragma once

#include <windows.h>

#include <string>

namespace winhelpers {

// Loads winprobe.dll (from the helper's own folder) into the process of `window` with a remote
// thread, runs `request` there ("menu HWND", "class HWND", "cursor HANDLE"), unloads it again
// and gives back the answer's lines. Needed because Wine keeps menus, class records and cursors
// in the owning process, so another process cannot read them. False with `error` set on failure;
// every wait is bounded.
bool runProbe(HWND window, const std::string& request, std::string& answer, std::string& error);

}  // namespace winhelpers
