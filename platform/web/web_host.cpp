// The browser's machine: clocks, fibers and their lock, the event log to the console, the notice
// and message boxes on the page.
#include "platform/web/web_host.h"

#include <algorithm>
#include <cstring>

#include "platform/emulation/handles.h"
#include "platform/web/browser.h"

namespace web {

namespace {

using emulation::handleFromIndex;
using emulation::indexFromHandle;

constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr std::uint64_t kCounterFrequency = 10'000'000;  // performance counter ticks per second
// While a fiber waits for the next animation frame the page is asked this often whether it came.
constexpr double kFramePollMilliseconds = 2;

}  // namespace

WebHost::WebHost() : startMilliseconds_(pageMilliseconds()) {}

void WebHost::run(const std::function<void()>& body) {
    scheduler_.runMain(body);
}

std::uint64_t WebHost::now() {
    const double elapsed = std::max(0.0, pageMilliseconds() - startMilliseconds_);
    return static_cast<std::uint64_t>(elapsed * static_cast<double>(kNanosecondsPerMillisecond));
}

void WebHost::waitUntil(std::uint64_t time) {
    const std::uint64_t current = now();
    double milliseconds =
        time > current ? static_cast<double>(time - current) / static_cast<double>(kNanosecondsPerMillisecond) : 0;
    if (frameWaiter_ >= 0) {
        milliseconds = std::min(milliseconds, kFramePollMilliseconds);
    }
    yieldToPage(milliseconds);
    if (frameWaiter_ >= 0 && animationFrames() != framesSeen_) {
        scheduler_.wake(frameWaiter_);
        frameWaiter_ = -1;
    }
}

void WebHost::waitForAnimationFrame() {
    framesSeen_ = animationFrames();
    frameWaiter_ = scheduler_.current();
    scheduler_.block();
}

void WebHost::setErrorMode(std::uint32_t) {}

void WebHost::sleep(std::uint32_t milliseconds) {
    sleepNanoseconds(milliseconds * kNanosecondsPerMillisecond);
}

void WebHost::sleepNanoseconds(std::uint64_t nanoseconds) {
    scheduler_.sleep(nanoseconds);
}

std::uint64_t WebHost::readTimeStampCounter() {
    return now();  // a processor of 1 GHz
}

bool WebHost::queryPerformanceFrequency(std::uint64_t& frequency) {
    frequency = kCounterFrequency;
    return true;
}

bool WebHost::queryPerformanceCounter(std::uint64_t& count) {
    count = now() / (1'000'000'000 / kCounterFrequency);
    return true;
}

void WebHost::cpuVendor(char (&text)[13]) {
    std::memcpy(text, "WebAssembly ", 13);
}

platform::ThreadHandle WebHost::startThread(platform::ThreadRoutine routine, void* argument) {
    const int id = scheduler_.spawn([routine, argument] { routine(argument); });
    return handleFromIndex<platform::ThreadHandle>(static_cast<std::size_t>(id));
}

platform::ThreadHandle WebHost::currentThread() {
    return handleFromIndex<platform::ThreadHandle>(static_cast<std::size_t>(scheduler_.current()));
}

void WebHost::setThreadPriority(platform::ThreadHandle, int) {}

void WebHost::stopThread(platform::ThreadHandle thread) {
    const int id = static_cast<int>(indexFromHandle(thread));
    if (frameWaiter_ == id) {
        frameWaiter_ = -1;
    }
    scheduler_.stop(id);
}

platform::LockHandle WebHost::createLock() {
    return locks_.create();
}

void WebHost::enterLock(platform::LockHandle handle) {
    locks_.enter(handle);
}

void WebHost::leaveLock(platform::LockHandle handle) {
    locks_.leave(handle);
}

platform::DeviceContextHandle WebHost::getDeviceContext(platform::WindowHandle) {
    notice_.clear();
    return handleFromIndex<platform::DeviceContextHandle>(0);
}

void WebHost::fillWhite(platform::DeviceContextHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void WebHost::setBackgroundColour(platform::DeviceContextHandle, std::uint32_t) {}

void WebHost::setTextColour(platform::DeviceContextHandle, std::uint32_t) {}

void WebHost::textOut(platform::DeviceContextHandle, std::int32_t, std::int32_t, const char* text,
                      std::int32_t length) {
    notice_.assign(text, static_cast<std::size_t>(length));
}

void WebHost::releaseDeviceContext(platform::WindowHandle, platform::DeviceContextHandle) {
    if (!notice_.empty()) {
        logToConsole(notice_);
    }
}

void WebHost::installCrashHandler(platform::CrashHandler) {
    // A fault in WebAssembly stops the whole program at once; the page shows the crash report.
}

int WebHost::messageBox(platform::WindowHandle, const char* text, const char* caption, std::uint32_t) {
    showMessage(caption, text);
    return 1;
}

std::uint32_t WebHost::codeAddress(const void* returnAddress) {
    // WebAssembly's code has no addresses in memory; the return address (0 unless the code offsets
    // are kept) stands for the offset.
    return static_cast<std::uint32_t>(0x00400000u + reinterpret_cast<std::uintptr_t>(returnAddress));
}

bool WebHost::mainWindowActive() const {
    return mainWindow_ != 0 && windows_.activeWindow() == mainWindow_;
}

void WebHost::windowCreated(emulation::EmulatedWindow& window) {
    if (window.title == "test" && window.className == emulation::WindowManager::kClassName) {
        mainWindow_ = window.id;
    }
}

void WebHost::messagePosted() {
    if (scheduler_.isBlocked(0)) {
        scheduler_.wake(0);
    }
}

void WebHost::waitForMessages() {
    scheduler_.block();
}

// The event log's control receives its text in pieces; each whole line goes to the console.
void WebHost::appendToTextControl(platform::WindowHandle, const char* text) {
    logLine_ += text;
    std::size_t end = 0;
    while ((end = logLine_.find('\n')) != std::string::npos) {
        std::string line = logLine_.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        logToConsole(line);
        logLine_.erase(0, end + 1);
    }
}

}  // namespace web
