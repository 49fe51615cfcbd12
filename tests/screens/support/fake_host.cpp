// Installs the fake host as the platform's process and window ports, with a log control and a main
// window to talk to.
#include "fake_host.h"

#include "core/core_state.h"
#include "core/event_log.h"
#include "core/quit_request.h"
#include "platform/platform.h"

namespace {
// Handles that only need to be distinct and non-null.
platform::WindowTag* const kLogControl = reinterpret_cast<platform::WindowTag*>(0x1000);
platform::WindowTag* const kMainWindow = reinterpret_cast<platform::WindowTag*>(0x2000);
}  // namespace

namespace {

void install(FakeHost& host) {
    platform::Platform p;
    p.process = &host;
    p.windows = &host;
    platform::install(p);
    coreState().logEdit = kLogControl;
    coreState().quitWindow = kMainWindow;
}

}  // namespace

FakeHost& fakeHost() {
    static FakeHost host;
    static const bool installed = (install(host), true);
    (void)installed;
    return host;
}

void startFakeHostAfresh() {
    FakeHost& host = fakeHost();
    host.timeStampCounter = 0;
    host.timeStampStep = 0;
    host.logText.clear();
    host.posted.clear();
    install(host);
}

std::string FakeHost::logLines() const {
    // Each line is "[ %010u mcs ]  " and the text.
    std::string text;
    std::size_t position = 0;
    while (position < logText.size()) {
        const std::size_t stampEnd = logText.find("]  ", position);
        const std::size_t lineEnd = logText.find("\r\n", stampEnd);
        text += logText.substr(stampEnd + 3, lineEnd + 2 - stampEnd - 3);
        position = lineEnd + 2;
    }
    return text;
}
