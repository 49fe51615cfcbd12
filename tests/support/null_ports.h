// Ports that do nothing: every operation returns at once with zero, null or false (the point given
// to clientToScreen unchanged). A test host derives from the ports it serves and overrides what it
// observes.
#pragma once

#include <cstdint>

#include "platform/crash_report_port.h"
#include "platform/process_port.h"
#include "platform/thread_port.h"
#include "platform/window_port.h"

class NullProcessPort : public platform::ProcessPort {
public:
    void setErrorMode(std::uint32_t) override {}
    void sleep(std::uint32_t) override {}
    std::uint64_t readTimeStampCounter() override { return {}; }
    bool queryPerformanceFrequency(std::uint64_t&) override { return false; }
    bool queryPerformanceCounter(std::uint64_t&) override { return false; }
    void cpuVendor(char (&text)[13]) override { text[0] = 0; }
};

class NullThreadPort : public platform::ThreadPort {
public:
    platform::ThreadHandle startThread(platform::ThreadRoutine, void*) override { return {}; }
    platform::ThreadHandle currentThread() override { return {}; }
    void setThreadPriority(platform::ThreadHandle, int) override {}
    void stopThread(platform::ThreadHandle) override {}
    platform::LockHandle createLock() override { return {}; }
    void enterLock(platform::LockHandle) override {}
    void leaveLock(platform::LockHandle) override {}
};

class NullWindowPort : public platform::WindowPort {
public:
    void registerWindowClass(platform::WindowProcedure) override {}
    platform::WindowHandle createWindow(std::uint32_t, const char*, const char*, std::uint32_t, std::int32_t,
                                        std::int32_t, std::int32_t, std::int32_t, platform::WindowHandle,
                                        void*) override {
        return {};
    }
    void* creationData(platform::LParam) override { return {}; }
    void setWindowUserData(platform::WindowHandle, void*) override {}
    void* windowUserData(platform::WindowHandle) override { return {}; }
    std::intptr_t defaultWindowProcedure(platform::WindowHandle, std::uint32_t, platform::WParam,
                                         platform::LParam) override {
        return {};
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
    void postMessage(platform::WindowHandle, std::uint32_t, platform::WParam, platform::LParam) override {}
    std::intptr_t sendMessage(platform::WindowHandle, std::uint32_t, platform::WParam, platform::LParam) override {
        return {};
    }
    void postQuitMessage(int) override {}
    int getMessage(platform::Message&) override { return {}; }
    void translateMessage(const platform::Message&) override {}
    void dispatchMessage(const platform::Message&) override {}
    void appendToTextControl(platform::WindowHandle, const char*) override {}
    int showCursor(bool) override { return {}; }
};

class NullCrashReportPort : public platform::CrashReportPort {
public:
    void installCrashHandler(platform::CrashHandler) override {}
    int messageBox(platform::WindowHandle, const char*, const char*, std::uint32_t) override { return {}; }
    std::uint32_t codeAddress(const void*) override { return {}; }
};
