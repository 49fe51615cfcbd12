// Pacing against the beam and the clock's increment per refresh rate.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/layers.h"
#include "tests/platform/sim/scenario.h"

namespace {

struct RateCase {
    std::uint32_t rate;
    std::uint32_t increment;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.rate << " Hz";
}

class Pacing : public ::testing::TestWithParam<RateCase> {};

TEST_P(Pacing, PresentsNearTheBottomAndAdvancesTheClockPerRate) {
    sim::Options options = scenario::frames(30);
    options.desktop.refreshRate = GetParam().rate;
    const sim::Run run = scenario::run(options);
    EXPECT_EQ(run.framesDrawn, 30u);
    EXPECT_EQ(coreState().frameClock, 30u * GetParam().increment);
    EXPECT_EQ(scenario::count(scenario::logLines(run.log), "Ok: 1024x768@" + std::to_string(GetParam().rate) + "Hz"),
              1u);

    // Every present happened while the beam was within the last 50 of the 768 lines.
    const std::uint64_t frameLength = 1'000'000'000ull / (GetParam().rate != 0 ? GetParam().rate : 60);
    int presents = 0;
    for (const std::string& line : run.trace) {
        if (line.rfind("present ", 0) == 0) {
            const std::uint64_t nanoseconds = std::stoull(line.substr(8)) * 1000;
            const std::uint64_t beam = nanoseconds % frameLength * 768 / frameLength;
            EXPECT_GE(beam, 718u) << line;
            ++presents;
        }
    }
    EXPECT_GE(presents, 30);
}

INSTANTIATE_TEST_SUITE_P(Rates, Pacing,
                         ::testing::Values(RateCase{0, 65536}, RateCase{60, 65536}, RateCase{75, 52428},
                                           RateCase{85, 46260}, RateCase{100, 39321}),
                         [](const auto& info) { return "Hz" + std::to_string(info.param.rate); });

TEST(PacingWithoutScanLine, WaitsForTheVerticalBlank) {
    const sim::Run run = scenario::run(scenario::frames(20), "", "0 scanline-unsupported\n");
    EXPECT_EQ(run.framesDrawn, 20u);
    for (const std::string& line : run.trace) {
        if (line.rfind("present ", 0) == 0) {
            // Right at the start of a refresh (the stamp is in microseconds).
            const std::uint64_t phase = std::stoull(line.substr(8)) * 1000 % 16'666'667;
            EXPECT_LT(std::min(phase, 16'666'667 - phase), 50'000u) << line;
        }
    }
}

}  // namespace
