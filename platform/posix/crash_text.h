// The crash text as the terminal gets it, formatted without the C library's formatting, so that a
// fatal-signal handler can write it.
#pragma once

#include <cstddef>

#include "platform/crash_report_port.h"

namespace posix {

// Writes "test:" (the caption of the game's crash box), the game's crash text for the context
// ("\nexecution failure #%X at %08X:\neax=%08X  ecx=..." with the stack pointer where the address
// is 0) and a line feed into buffer, cut to capacity - 1 characters and terminated. Returns the
// length without the terminator. Async-signal-safe.
std::size_t formatTerminalCrashText(char* buffer, std::size_t capacity, const platform::CrashContext& context);

}  // namespace posix
