// The decimal numbers of the sim's options and scripts: digits only, within [minimum, maximum]
// whatever the bounds, without wrapping near the top of the 64-bit range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/sim/scripts.h"

namespace {

constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();

struct DecimalCase {
    const char* text;
    std::uint64_t minimum;
    std::uint64_t maximum;
    sim::NumberProblem problem;
    std::uint64_t value;  // when problem is none
};

TEST(ParseDecimal, ReadsNumbersWithinTheirBoundsOnly) {
    using P = sim::NumberProblem;
    const DecimalCase cases[] = {
        {"0", 0, 0, P::none, 0},
        {"1", 0, 0, P::outOfRange, 0},
        {"5", 0, 5, P::none, 5},
        {"9", 0, 5, P::outOfRange, 0},  // a digit above a maximum under 9
        {"6", 0, 5, P::outOfRange, 0},
        {"00009", 0, 9, P::none, 9},
        {"7", 8, 32, P::outOfRange, 0},
        {"32", 8, 32, P::none, 32},
        {"33", 8, 32, P::outOfRange, 0},
        {"18446744073709551615", 0, kTop, P::none, kTop},
        {"18446744073709551616", 0, kTop, P::outOfRange, 0},
        {"99999999999999999999999", 0, kTop, P::outOfRange, 0},
        {"", 0, 9, P::notANumber, 0},
        {"-1", 0, 9, P::notANumber, 0},
        {" 1", 0, 9, P::notANumber, 0},
        {"1x", 0, 9, P::notANumber, 0},
    };
    for (const DecimalCase& c : cases) {
        std::uint64_t value = 12345;
        EXPECT_EQ(sim::parseDecimal(c.text, c.minimum, c.maximum, value), c.problem)
            << "'" << c.text << "' in [" << c.minimum << ", " << c.maximum << "]";
        EXPECT_EQ(value, c.problem == P::none ? c.value : 12345u) << "'" << c.text << "'";
    }
}

}  // namespace
