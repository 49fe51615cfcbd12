// The event log's stamp: ten zero-padded digits of microseconds, and more past 2^32.
#include <gtest/gtest.h>

#include <string>

#include "core/event_log.h"

namespace {

std::string stamp(std::uint64_t microseconds) {
    char line[32];
    const std::size_t length = writeLogStamp(line, microseconds);
    return std::string(line, length);
}

TEST(LogStamp, TwentyCharactersUpTo32Bits) {
    EXPECT_EQ(stamp(0), "[ 0000000000 mcs ]  ");
    EXPECT_EQ(stamp(20000), "[ 0000020000 mcs ]  ");
    EXPECT_EQ(stamp(4294967295u), "[ 4294967295 mcs ]  ");
    EXPECT_EQ(stamp(0).size(), 20u);
}

TEST(LogStamp, KeepsCountingPast32Bits) {
    EXPECT_EQ(stamp(4294967296ull), "[ 4294967296 mcs ]  ");
    EXPECT_EQ(stamp(10000000000ull), "[ 10000000000 mcs ]  ");
}

}  // namespace
