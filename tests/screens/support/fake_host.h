// A host for the screen tests, serving the process and window ports: a pinned time-stamp counter,
// the text written to the log and the messages posted; every other operation does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/null_ports.h"

struct PostedMessage {
    platform::WindowHandle window;
    std::uint32_t message;
};

class FakeHost final : public NullProcessPort, public NullWindowPort {
public:
    std::uint64_t timeStampCounter = 0;
    std::uint64_t timeStampStep = 0;  // added after every read
    std::string logText;              // as written, with the stamps
    // The log's lines without their stamps.
    std::string logLines() const;
    std::vector<PostedMessage> posted;

    std::uint64_t readTimeStampCounter() override {
        const std::uint64_t value = timeStampCounter;
        timeStampCounter += timeStampStep;
        return value;
    }
    bool queryPerformanceFrequency(std::uint64_t& frequency) override {
        frequency = 1000000;
        return true;
    }
    bool queryPerformanceCounter(std::uint64_t& count) override {
        count = 0;
        return true;
    }
    void postMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam,
                     platform::LParam) override {
        posted.push_back({window, message});
    }
    void appendToTextControl(platform::WindowHandle, const char* text) override { logText += text; }
};

// The one fake host of a test process, installed as the platform's host on first use.
FakeHost& fakeHost();

// Sets the fake host back to its start state and installs it again, with the log control and the
// main window; for use after the game's records have been set back.
void startFakeHostAfresh();
