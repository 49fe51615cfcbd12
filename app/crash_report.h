// The crash report: the text of the faulting context and the handler for faults nothing handles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/crash_report_port.h"

// Formats "\nexecution failure #%X at %08X:\neax=..." for the context into buffer (capacity bytes,
// always terminated); the address is the stack pointer when the faulting address is 0.
std::size_t formatCrashText(char* buffer, std::size_t capacity, const platform::CrashContext& context);

// Restores the display, stops the sound, shows the message box captioned "test" and returns 1,
// which ends the process. Runs on the thread that faulted.
std::int32_t crashReport(const platform::CrashContext& context);
