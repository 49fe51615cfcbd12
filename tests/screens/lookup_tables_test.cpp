// The sine and inverse-distance tables hold the stated values.
#include "screens/lookup_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LookupTables : public ::testing::Test {
protected:
    void SetUp() override { buildLookupTables(); }
};

TEST_F(LookupTables, SineTable) {
    EXPECT_EQ(screensState().SineTable[0], 0u);
    EXPECT_EQ(screensState().SineTable[512], 4294967295u);
    EXPECT_EQ(screensState().SineTable[256], 3037000499u);
    EXPECT_EQ(screensState().SineTable[1], 13176774u);
    EXPECT_EQ(screensState().SineTable[1023], screensState().SineTable[1]);
    EXPECT_EQ(screensState().SineTable[768], screensState().SineTable[256]);
    EXPECT_EQ(screensState().SineTable[1024 & 1023], screensState().SineTable[0]);
    for (int i = 1; i < 512; ++i) {
        ASSERT_EQ(screensState().SineTable[i], screensState().SineTable[1024 - i]) << i;  // symmetric about the peak
        ASSERT_LT(screensState().SineTable[i - 1], screensState().SineTable[i]) << i;
    }
}

TEST_F(LookupTables, InverseDistanceTable) {
    const auto at = [](int row, int column) { return invDistRow(row)[column]; };
    EXPECT_EQ(at(240, 319), 16777216);
    EXPECT_EQ(at(0, 0), 41943);
    EXPECT_EQ(at(479, 0), 42006);
    EXPECT_EQ(at(479, 319), 70197);
    // Only the upper half and the centre row are stored.
    EXPECT_EQ(sizeof screensState().InvDistTable, 241u * 320u * 4u);
    // Every screen row reads the inverse distance of its own pixels from the centre.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int dx = 320 - x;
            const int dy = 240 - y;
            const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            ASSERT_EQ(at(y, x), std::llround(16777216.0 / distance)) << x << "," << y;
        }
    }
}

}  // namespace
