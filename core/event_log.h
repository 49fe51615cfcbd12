// The event log: time-stamped progress lines and runtime-error lines, from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/result.h"
#include "platform/window_types.h"

// The clock the stamps count from and the log's text control are in CoreState
// (core/core_state.h): startStamp, cyclesPerMicrosecond, logEdit.

// Formats one line behind its "[ %010u mcs ]  " stamp and appends it to the log. The format
// follows the wsprintf rules; the caller ends the line with "\r\n".
void logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the stamp "[ %010u mcs ]  " for a count of microseconds (more digits past 2^32) and
// returns its length; the buffer needs 30 bytes.
std::size_t writeLogStamp(char* line, std::uint64_t microseconds);

// Writes "runtime error #%x at %#08x:\r\n %s\r\n" with the code, its own return address as the
// call site and the message. Only logRuntimeError calls it.
[[gnu::noinline]] void writeRuntimeErrorLine(platform::Result code, const char* message);

// Logs "runtime error #%x at %#08x:\r\n %s\r\n" with the code, the call site and the message,
// and gives the code back. The call site is the address right after the call in the routine that
// logs: this wrapper is always folded into that routine, and the empty barrier after the call
// keeps the compiler from turning a call that is the routine's last act (`return
// logRuntimeError(...)`) into a jump, whose return address would be the routine's caller's.
[[gnu::always_inline]] inline platform::Result logRuntimeError(platform::Result code, const char* message) {
    writeRuntimeErrorLine(code, message);
    asm volatile("" ::: "memory");
    return code;
}
