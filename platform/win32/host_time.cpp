// Sleeping, the processor's time-stamp counter and vendor text, and the performance counter.
#include <cpuid.h>
#include <x86intrin.h>

#include <cstring>

#include "platform/win32/win32_host.h"

namespace win32 {

void Win32Host::sleep(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

std::uint64_t Win32Host::readTimeStampCounter() {
    return __rdtsc();
}

bool Win32Host::queryPerformanceFrequency(std::uint64_t& frequency) {
    LARGE_INTEGER value{};
    const bool ok = QueryPerformanceFrequency(&value) != 0;
    frequency = static_cast<std::uint64_t>(value.QuadPart);
    return ok;
}

bool Win32Host::queryPerformanceCounter(std::uint64_t& count) {
    LARGE_INTEGER value{};
    const bool ok = QueryPerformanceCounter(&value) != 0;
    count = static_cast<std::uint64_t>(value.QuadPart);
    return ok;
}

// CPUID leaf 0 gives the vendor text in EBX, EDX and ECX, in that order.
void Win32Host::cpuVendor(char (&text)[13]) {
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    __cpuid(0, eax, ebx, ecx, edx);
    std::memcpy(text, &ebx, 4);
    std::memcpy(text + 4, &edx, 4);
    std::memcpy(text + 8, &ecx, 4);
    text[12] = '\0';
}

}  // namespace win32
