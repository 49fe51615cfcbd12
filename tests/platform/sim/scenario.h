// Helpers for scenario tests: one simulated run per test process, and views of its outputs.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/machine.h"

namespace scenario {

// Runs the game with scripts given as text.
inline sim::Run run(sim::Options options, const std::string& keys = "", const std::string& faults = "") {
    std::istringstream keyScript(keys);
    std::istringstream faultScript(faults);
    options.keys = sim::parseKeyScript(keyScript, "keys");
    options.faults = sim::parseFaultScript(faultScript, "faults");
    return sim::runGame(options);
}

inline sim::Options frames(std::uint32_t count) {
    sim::Options options;
    options.frames = count;
    return options;
}

// The log's lines without their stamps and line ends.
inline std::vector<std::string> logLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find("\r\n", start);
        if (end == std::string::npos) {
            end = log.size();
        }
        std::string line = log.substr(start, end - start);
        if (line.rfind("[ ", 0) == 0 && line.size() >= 20 && line.compare(12, 8, " mcs ]  ") == 0) {
            line = line.substr(20);
        }
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

inline std::size_t count(const std::vector<std::string>& lines, const std::string& line) {
    std::size_t n = 0;
    for (const std::string& each : lines) {
        n += each == line ? 1 : 0;
    }
    return n;
}

// Index of the first line equal to `line` at or after `from`; lines.size() when there is none.
inline std::size_t find(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return i;
        }
    }
    return lines.size();
}

// Index of the first line that begins with `prefix`.
inline std::size_t findPrefix(const std::vector<std::string>& lines, const std::string& prefix, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) {
            return i;
        }
    }
    return lines.size();
}

}  // namespace scenario
