// The process port on SDL: the error mode, sleeps, the clocks and the processor's name.
#pragma once

#include <cstdint>

#include "platform/process_port.h"
#include "platform/sdl/thread_control.h"

namespace sdl {

class SdlProcess final : public platform::ProcessPort {
public:
    explicit SdlProcess(ThreadControl& threads) : threads_(threads) {}

    void setErrorMode(std::uint32_t mode) override;
    void sleep(std::uint32_t milliseconds) override;
    std::uint64_t readTimeStampCounter() override;
    bool queryPerformanceFrequency(std::uint64_t& frequency) override;
    bool queryPerformanceCounter(std::uint64_t& count) override;
    void cpuVendor(char (&text)[13]) override;

private:
    ThreadControl& threads_;
};

}  // namespace sdl
