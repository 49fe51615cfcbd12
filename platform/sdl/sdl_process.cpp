// The SDL host's processor, clocks and sleeps.
#include "platform/sdl/sdl_process.h"

#include <chrono>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace sdl {

void SdlProcess::setErrorMode(std::uint32_t) {}

void SdlProcess::sleep(std::uint32_t milliseconds) {
    threads_.sleep(milliseconds);
}

std::uint64_t SdlProcess::readTimeStampCounter() {
    ThreadControl::checkpoint();
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

bool SdlProcess::queryPerformanceFrequency(std::uint64_t& frequency) {
    frequency = 1'000'000'000;  // the steady clock's nanoseconds
    return true;
}

bool SdlProcess::queryPerformanceCounter(std::uint64_t& count) {
    ThreadControl::checkpoint();
    count = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    return true;
}

void SdlProcess::cpuVendor(char (&text)[13]) {
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    __get_cpuid(0, &eax, &ebx, &ecx, &edx);
    std::memcpy(text, &ebx, 4);
    std::memcpy(text + 4, &edx, 4);
    std::memcpy(text + 8, &ecx, 4);
    text[12] = '\0';
#else
    std::memcpy(text, "UnknownCPU  ", 13);
#endif
}

}  // namespace sdl
