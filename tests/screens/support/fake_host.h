// A host for the screen tests: a pinned time-stamp counter, the text written to the log and the
// messages posted; every other operation does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

struct PostedMessage {
    platform::WindowHandle window;
    std::uint32_t message;
};

class FakeHost final : public platform::Host {
public:
    std::uint64_t timeStampCounter = 0;
    std::uint64_t timeStampStep = 0;  // added after every read
    std::string logText;  // as written, with the stamps
    // The log's lines without their stamps.
    std::string logLines() const;
    std::vector<PostedMessage> posted;

    void setErrorMode(std::uint32_t) override {}
    void installCrashHandler(platform::CrashHandler) override {}
    void sleep(std::uint32_t) override {}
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
    void cpuVendor(char (&text)[13]) override { text[0] = 0; }
    platform::ThreadHandle startThread(platform::ThreadRoutine, void*) override { return nullptr; }
    platform::ThreadHandle currentThread() override { return nullptr; }
    void setThreadPriority(platform::ThreadHandle, int) override {}
    void stopThread(platform::ThreadHandle) override {}
    platform::LockHandle createLock() override { return nullptr; }
    void enterLock(platform::LockHandle) override {}
    void leaveLock(platform::LockHandle) override {}
    void registerWindowClass(platform::WindowProcedure) override {}
    platform::WindowHandle createWindow(std::uint32_t, const char*, const char*, std::uint32_t, std::int32_t,
                                        std::int32_t, std::int32_t, std::int32_t, platform::WindowHandle,
                                        void*) override {
        return nullptr;
    }
    void* creationData(platform::LParam) override { return nullptr; }
    void setWindowUserData(platform::WindowHandle, void*) override {}
    void* windowUserData(platform::WindowHandle) override { return nullptr; }
    std::intptr_t defaultWindowProcedure(platform::WindowHandle, std::uint32_t, platform::WParam,
                                         platform::LParam) override {
        return 0;
    }
    platform::WindowPos readWindowPos(platform::LParam) override { return {}; }
    void writeWindowPos(platform::LParam, const platform::WindowPos&) override {}
    platform::Rect clientRect(platform::WindowHandle) override { return {}; }
    platform::Rect windowRect(platform::WindowHandle) override { return {}; }
    platform::Point clientToScreen(platform::WindowHandle, platform::Point point) override { return point; }
    void setWindowStyle(platform::WindowHandle, std::uint32_t) override {}
    void setWindowPos(platform::WindowHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::uint32_t) override {}
    void showWindow(platform::WindowHandle, int) override {}
    bool isIconic(platform::WindowHandle) override { return false; }
    void postMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam,
                     platform::LParam) override {
        posted.push_back({window, message});
    }
    std::intptr_t sendMessage(platform::WindowHandle, std::uint32_t, platform::WParam, platform::LParam) override {
        return 0;
    }
    void postQuitMessage(int) override {}
    int getMessage(platform::Message&) override { return 0; }
    void translateMessage(const platform::Message&) override {}
    void dispatchMessage(const platform::Message&) override {}
    void appendToTextControl(platform::WindowHandle, const char* text) override { logText += text; }
    int showCursor(bool) override { return 0; }
    int messageBox(platform::WindowHandle, const char*, const char*, std::uint32_t) override { return 0; }
    platform::DeviceContextHandle getDeviceContext(platform::WindowHandle) override { return nullptr; }
    void fillWhite(platform::DeviceContextHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void setBackgroundColour(platform::DeviceContextHandle, std::uint32_t) override {}
    void setTextColour(platform::DeviceContextHandle, std::uint32_t) override {}
    void textOut(platform::DeviceContextHandle, std::int32_t, std::int32_t, const char*, std::int32_t) override {}
    void releaseDeviceContext(platform::WindowHandle, platform::DeviceContextHandle) override {}
    std::uint32_t codeAddress(const void*) override { return 0; }
};

// The one fake host of a test process, installed as the platform's host on first use.
FakeHost& fakeHost();
