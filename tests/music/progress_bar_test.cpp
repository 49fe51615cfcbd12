// Tests of songrender's progress bar: drawn in place only when shown, redrawn only when the
// percentage moves, and cleared at the end.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/songrender/progress_bar.h"

namespace {

TEST(ProgressBar, DrawsInPlaceOnlyWhenShown) {
    std::ostringstream hidden;
    ProgressBar off(hidden, false, 30000);
    off.update(15000);
    off.finish();
    EXPECT_EQ(hidden.str(), "");

    std::ostringstream out;
    ProgressBar bar(out, true, 30000);
    bar.update(0);
    bar.update(100);  // still 0%: not redrawn
    bar.update(15000);
    bar.update(30000);
    bar.finish();
    EXPECT_EQ(out.str(), "\r[" + std::string(40, '.') + "]   0%  0/600 s" +
                             "\r[" + std::string(20, '#') + std::string(20, '.') + "]  50%  300/600 s" +
                             "\r[" + std::string(40, '#') + "] 100%  600/600 s" + "\r\033[K");
}

}  // namespace
