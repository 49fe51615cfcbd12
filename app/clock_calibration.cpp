// Processor clock calibration.
#include "app/clock_calibration.h"

#include "core/core_state.h"
#include "core/event_log.h"
#include "platform/platform.h"

std::uint32_t calibratedCyclesPerMicrosecond(std::uint64_t frequency, std::uint64_t counter0, std::uint32_t stamp0,
                                             std::uint64_t counter1, std::uint32_t stamp1) {
    const std::uint32_t cycles = stamp1 - stamp0;
    const auto ticks = static_cast<std::uint32_t>(counter1 - counter0);
    const auto ticksPerSecond = static_cast<std::uint32_t>(frequency);
    const std::uint32_t microseconds =
        ticksPerSecond == 0 ? 0 : static_cast<std::uint32_t>(std::uint64_t{ticks} * 1000000u / ticksPerSecond);
    if (microseconds == 0) {
        return 1;
    }
    const std::uint32_t rate = cycles / microseconds;
    return rate == 0 ? 1 : rate;
}

void calibrateClock() {
    platform::ProcessPort& process = platform::process();
    char vendor[13];
    process.cpuVendor(vendor);

    std::uint64_t frequency = 0;
    std::uint64_t counter0 = 0;
    std::uint64_t counter1 = 0;
    process.queryPerformanceFrequency(frequency);
    process.queryPerformanceCounter(counter0);
    const auto stamp0 = static_cast<std::uint32_t>(process.readTimeStampCounter());
    process.sleep(20);
    process.queryPerformanceCounter(counter1);
    const auto stamp1 = static_cast<std::uint32_t>(process.readTimeStampCounter());

    coreState().cyclesPerMicrosecond = calibratedCyclesPerMicrosecond(frequency, counter0, stamp0, counter1, stamp1);
    logPrintf("CPU %s at %d MHz\r\n", vendor, static_cast<int>(coreState().cyclesPerMicrosecond));
}
