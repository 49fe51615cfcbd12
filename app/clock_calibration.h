// Measuring the processor clock against the performance counter.
#pragma once

#include <cstdint>

// Cycles per microsecond from a counter frequency, two counter readings and the low 32 bits of
// the time-stamp counter read right after each. Never 0: a clock that seems not to run, or an
// interval too short to measure, gives 1, so that the log's stamps never divide by zero.
std::uint32_t calibratedCyclesPerMicrosecond(std::uint64_t frequency, std::uint64_t counter0, std::uint32_t stamp0,
                                             std::uint64_t counter1, std::uint32_t stamp1);

// Reads the CPU vendor, calibrates cyclesPerMicrosecond over a 20 ms sleep and logs
// "CPU %s at %d MHz".
void calibrateClock();
