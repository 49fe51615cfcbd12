// The tone period of every note index, rebuilt at every song start from the song's tuning.
#pragma once

#include <cstdint>

inline constexpr int kPeriodTableSize = 97;

// Fills a period table: the octave table for tuning 0, else the geometric table with that base.
void buildPeriodTable(std::uint32_t (&table)[kPeriodTableSize], float tuning);

// The period for a note index 0 to 127. Indices above 96 lie beyond the table and take the
// period of the same note in the highest octave that has it (index - 12, - 24, ... down to 96).
std::uint32_t notePeriod(const std::uint32_t (&table)[kPeriodTableSize], std::uint32_t index);
