// The exchange between remote_probe (in a helper) and winprobe.dll (inside the process probed).
#pragma once

#include <windows.h>

#include <cstdio>

namespace winhelpers {

// The helper creates a named file mapping of probeMappingSize bytes: the request, a
// zero-terminated line such as "menu 0x0001004A", at offset 0, and the answer, zero-terminated
// text lines, written by the probe at probeAnswerOffset. The probe thread gets the helper's
// process id as its parameter and finds the mapping by the name made from it.
inline constexpr DWORD probeMappingSize = 64 * 1024;
inline constexpr DWORD probeAnswerOffset = 1024;
inline constexpr char probeEntryName[] = "probeRun";
inline constexpr char probeLibraryName[] = "winprobe.dll";

inline void probeMappingName(DWORD helperProcessId, char (&name)[64]) {
    std::snprintf(name, sizeof name, "winhelpers_probe_%lu", static_cast<unsigned long>(helperProcessId));
}

}  // namespace winhelpers
