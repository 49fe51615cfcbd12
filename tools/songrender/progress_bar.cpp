// The progress bar of a long render: "[#####.....]  50%  300/600 s", redrawn in place.
#include "tools/songrender/progress_bar.h"

#include <string>

namespace {

constexpr int kWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool shown, std::uint64_t total) : out(out), shown(shown), total(total) {}

void ProgressBar::update(std::uint64_t done) {
    if (!shown || total == 0) {
        return;
    }
    int percent = static_cast<int>(done * 100 / total);
    if (percent == drawnPercent) {
        return;
    }
    drawnPercent = percent;
    int filled = static_cast<int>(done * kWidth / total);
    out << "\r[" << std::string(static_cast<std::size_t>(filled), '#') << std::string(static_cast<std::size_t>(kWidth - filled), '.')
        << "] " << (percent < 10 ? "  " : percent < 100 ? " " : "") << percent << "%  " << done / 50 << "/" << total / 50 << " s"
        << std::flush;
}

void ProgressBar::finish() {
    if (shown && drawnPercent >= 0) {
        out << "\r\033[K" << std::flush;
    }
}
