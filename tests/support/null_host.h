// A host that does nothing: every operation returns at once with zero, null or false (the point
// given to clientToScreen unchanged). Test fakes derive from it and override what they observe.
#pragma once

#include <cstdint>

#include "platform/host.h"

class NullHost : public platform::Host {
public:
    void setErrorMode(std::uint32_t) override {}
    void installCrashHandler(platform::CrashHandler) override {}
    void sleep(std::uint32_t) override {}
    std::uint64_t readTimeStampCounter() override { return {}; }
    bool queryPerformanceFrequency(std::uint64_t&) override { return false; }
    bool queryPerformanceCounter(std::uint64_t&) override { return false; }
    void cpuVendor(char (&text)[13]) override { text[0] = 0; }
    platform::ThreadHandle startThread(platform::ThreadRoutine, void*) override { return {}; }
    platform::ThreadHandle currentThread() override { return {}; }
    void setThreadPriority(platform::ThreadHandle, int) override {}
    void stopThread(platform::ThreadHandle) override {}
    platform::LockHandle createLock() override { return {}; }
    void enterLock(platform::LockHandle) override {}
    void leaveLock(platform::LockHandle) override {}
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
    int messageBox(platform::WindowHandle, const char*, const char*, std::uint32_t) override { return {}; }
    platform::DeviceContextHandle getDeviceContext(platform::WindowHandle) override { return {}; }
    void fillWhite(platform::DeviceContextHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void setBackgroundColour(platform::DeviceContextHandle, std::uint32_t) override {}
    void setTextColour(platform::DeviceContextHandle, std::uint32_t) override {}
    void textOut(platform::DeviceContextHandle, std::int32_t, std::int32_t, const char*, std::int32_t) override {}
    void releaseDeviceContext(platform::WindowHandle, platform::DeviceContextHandle) override {}
    std::uint32_t codeAddress(const void*) override { return {}; }
};
