// The progress bar of a long render: one line on a terminal, redrawn in place.
#pragma once

#include <cstdint>
#include <ostream>

class ProgressBar {
public:
    // Draws on `out` only when `shown` (songrender shows it on a terminal for long renders).
    ProgressBar(std::ostream& out, bool shown, std::uint64_t total);
    // Redraws when the shown percentage changed.
    void update(std::uint64_t done);
    // Clears the line.
    void finish();

private:
    std::ostream& out;
    bool shown;
    std::uint64_t total;
    int drawnPercent = -1;
};
