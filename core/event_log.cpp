// The event log: stamps, line formatting and runtime-error lines.
#include "core/event_log.h"

#include <cstdarg>
#include <cstddef>
#include <initializer_list>

#include "core/core_state.h"
#include "core/wsprintf_format.h"
#include "platform/platform.h"

namespace {

constexpr std::size_t kLineBuffer = 1024;

// Microseconds since process entry. It is kept at 64 bits, so the stamp goes on counting past
// 2^32 microseconds (it then simply has more than ten digits).
std::uint64_t stampNow() {
    const std::uint64_t cycles = platform::process().readTimeStampCounter() - coreState().startStamp;
    const std::uint32_t divisor = coreState().cyclesPerMicrosecond == 0 ? 1 : coreState().cyclesPerMicrosecond;
    return cycles / divisor;
}

}  // namespace

std::size_t writeLogStamp(char* line, std::uint64_t stamp) {
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + stamp % 10);
        stamp /= 10;
    } while (stamp != 0);
    while (count < 10) {
        digits[count++] = '0';
    }
    std::size_t length = 0;
    line[length++] = '[';
    line[length++] = ' ';
    while (count > 0) {
        line[length++] = digits[--count];
    }
    for (const char c : {' ', 'm', 'c', 's', ' ', ']', ' ', ' '}) {
        line[length++] = c;
    }
    return length;
}

namespace {

void appendLine(const char* format, std::va_list arguments) {
    char line[kLineBuffer];
    const std::size_t stampLength = writeLogStamp(line, stampNow());
    formatWsprintf(line + stampLength, kLineBuffer - stampLength, format, arguments);
    if (coreState().logEdit != nullptr) {
        platform::windows().appendToTextControl(coreState().logEdit, line);
    }
}

void logFormatted(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    appendLine(format, arguments);
    va_end(arguments);
}

}  // namespace

void logPrintf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    appendLine(format, arguments);
    va_end(arguments);
}

void writeRuntimeErrorLine(platform::Result code, const char* message) {
    const std::uint32_t callSite = platform::crashReports().codeAddress(__builtin_return_address(0));
    logFormatted("runtime error #%x at %#08x:\r\n %s\r\n", code, callSite, message);
}
