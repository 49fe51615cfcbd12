// The process and its time: the error mode, sleeping, the time-stamp and performance counters and
// the processor's vendor. Each operation is one platform call; the Windows platform makes exactly
// that call.
#pragma once

#include <cstdint>

namespace platform {

class ProcessPort {
public:
    virtual void setErrorMode(std::uint32_t mode) = 0;   // SetErrorMode
    virtual void sleep(std::uint32_t milliseconds) = 0;  // Sleep
    virtual std::uint64_t readTimeStampCounter() = 0;    // RDTSC
    virtual bool queryPerformanceFrequency(std::uint64_t& frequency) = 0;
    virtual bool queryPerformanceCounter(std::uint64_t& count) = 0;
    virtual void cpuVendor(char (&text)[13]) = 0;  // CPUID leaf 0: EBX, EDX, ECX

protected:
    ~ProcessPort() = default;
};

}  // namespace platform
