// The shared emulated window manager as the SDL platform drives it: what the user does to a
// window arrives as the messages the game handles, and showing does not take the focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/emulation/window_manager.h"

namespace {

struct Delivered {
    std::uint32_t message;
    platform::WParam wParam;
};

std::vector<Delivered> delivered;
emulation::WindowManager* manager = nullptr;

class System final : public emulation::WindowSystem {
public:
    void messagePosted() override {}
    void waitForMessages() override {}
    std::vector<std::uint32_t> activeChanges;
    void activeWindowChanged(std::uint32_t id) override { activeChanges.push_back(id); }
    // What the platform is told, marked "(handed over)" when it comes within onWindowThread.
    std::vector<std::string> calls;
    int handedOver = 0;
    void onWindowThread(const std::function<void()>& work) override {
        ++handedOver;
        work();
        --handedOver;
    }
    void windowShown(platform::WindowHandle, int command) override { record("shown " + std::to_string(command)); }
    void cursorCountChanged(int count) override { record("cursor " + std::to_string(count)); }
    void record(const std::string& call) { calls.push_back(call + (handedOver > 0 ? " (handed over)" : "")); }
    void threadMessage(const platform::Message& message) override {
        calls.push_back("thread message " + std::to_string(message.message));
    }
    void appendToTextControl(platform::WindowHandle, const char* text) override {
        calls.push_back(std::string("text ") + text);
    }
};

// Records every message, binds nothing and lets the default procedure act.
std::intptr_t procedure(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                        platform::LParam) {
    delivered.push_back({message, wParam});
    return manager->defaultWindowProcedure(window, message, wParam, 0);
}

bool has(std::uint32_t message, platform::WParam wParam) {
    for (const Delivered& d : delivered) {
        if (d.message == message && d.wParam == wParam) {
            return true;
        }
    }
    return false;
}

bool has(std::uint32_t message) {
    for (const Delivered& d : delivered) {
        if (d.message == message) {
            return true;
        }
    }
    return false;
}

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        delivered.clear();
        manager = &windows;
        windows.registerWindowClass(procedure);
        window = windows.createWindow(0, emulation::WindowManager::kClassName, "test",
                                      platform::ws::visible | platform::ws::caption, 0, 0, 640, 480, nullptr, nullptr);
    }
    System system;
    emulation::WindowManager windows{system, emulation::FrameMetrics{0, 0, 0, false}};
    platform::WindowHandle window = nullptr;
};

TEST_F(WindowManagerTest, ShowingWithoutActivateOnShowLeavesTheFocusAlone) {
    EXPECT_TRUE(has(platform::wm::create));
    EXPECT_FALSE(has(platform::wm::activate));
    EXPECT_EQ(windows.activeWindow(), 0u);
    EXPECT_TRUE(windows.windowVisible(window));
}

TEST_F(WindowManagerTest, FocusAndMinimizeArriveAsActivation) {
    windows.userActivate(window);
    EXPECT_TRUE(has(platform::wm::activate, 1));
    delivered.clear();
    windows.userMinimize(window);
    EXPECT_TRUE(has(platform::wm::activate, 0x10000));  // inactive, minimized
    EXPECT_TRUE(windows.isIconic(window));
    EXPECT_FALSE(windows.windowVisible(window));
    delivered.clear();
    windows.userRestore(window);
    EXPECT_TRUE(has(platform::wm::activate, 1));
    EXPECT_FALSE(windows.isIconic(window));
    windows.userDeactivate(nullptr);
    EXPECT_EQ(windows.activeWindow(), 0u);
    EXPECT_EQ(system.activeChanges.back(), 0u);
}

TEST_F(WindowManagerTest, AMoveByTheUserIsAMoveMessageAndANewPlace) {
    windows.userMove(window, 40, 50);
    EXPECT_TRUE(has(platform::wm::move));
    const platform::Rect rect = windows.windowRect(window);
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right - rect.left, 640);
    delivered.clear();
    windows.userMove(window, 40, 50);  // the same place: no move
    EXPECT_FALSE(has(platform::wm::move));
}

// The close button: WM_CLOSE, which the default procedure answers by destroying the window.
TEST_F(WindowManagerTest, CloseDestroysTheWindowAndLaterUserActionsAreIgnored) {
    windows.userActivate(window);
    windows.userClose(window);
    EXPECT_TRUE(has(platform::wm::close));
    EXPECT_TRUE(has(platform::wm::destroy));
    EXPECT_EQ(windows.find(window), nullptr);
    EXPECT_EQ(windows.activeWindow(), 0u);
    delivered.clear();
    windows.userClose(window);
    windows.userMove(window, 1, 2);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(WindowManagerTest, AWindowWithATextChildIsATextWindow) {
    EXPECT_FALSE(windows.hasTextChild(*windows.find(window)));
    windows.createWindow(0, "EDIT", nullptr, platform::ws::child | platform::ws::visible, 0, 0, 10, 10, window,
                         nullptr);
    EXPECT_TRUE(windows.hasTextChild(*windows.find(window)));
}

// The answers other threads get (the minimized state, the client area's place, visibility) follow
// every change, and a window that is gone has none.
TEST_F(WindowManagerTest, WhatAnyThreadMayAskFollowsEveryChange) {
    emulation::WindowManager framed{system, emulation::FrameMetrics{3, 22, 24, true}};
    manager = &framed;
    framed.registerWindowClass(procedure);
    const platform::WindowHandle shown =
        framed.createWindow(0, emulation::WindowManager::kClassName, "test",
                            platform::ws::visible | platform::ws::caption, 10, 20, 640, 480, nullptr, nullptr);
    const platform::Point origin = framed.clientToScreen(shown, platform::Point{1, 2});
    EXPECT_EQ(origin.x, 10 + 3 + 1);
    EXPECT_EQ(origin.y, 20 + 22 + 2);
    EXPECT_TRUE(framed.windowVisible(shown));
    framed.userMove(shown, 100, 200);
    EXPECT_EQ(framed.clientToScreen(shown, platform::Point{0, 0}).x, 103);
    framed.setWindowStyle(shown, platform::ws::visible);  // no caption: the frame keeps its layout
    EXPECT_EQ(framed.clientToScreen(shown, platform::Point{0, 0}).y, 222);
    framed.setWindowPos(shown, 0, 0, 640, 480, platform::swp::noZOrder | platform::swp::frameChanged);
    EXPECT_EQ(framed.clientToScreen(shown, platform::Point{0, 0}).y, 0);
    framed.userMinimize(shown);
    EXPECT_TRUE(framed.isIconic(shown));
    EXPECT_FALSE(framed.windowVisible(shown));
    framed.userClose(shown);
    EXPECT_FALSE(framed.isIconic(shown));
    EXPECT_EQ(framed.clientToScreen(shown, platform::Point{5, 6}).x, 5);
    manager = &windows;
}

// Window work goes through the platform's onWindowThread; showing, the cursor's count, thread
// messages and the log's text reach the platform.
TEST_F(WindowManagerTest, ThePlatformRunsTheWorkAndHearsWhatItShows) {
    system.calls.clear();
    windows.showWindow(window, platform::sw::hide);
    EXPECT_EQ(windows.showCursor(false), -1);
    EXPECT_EQ(windows.showCursor(true), 0);
    windows.postMessage(nullptr, 0x7F00, 0, 0);
    platform::Message message;
    ASSERT_EQ(windows.getMessage(message), 1);
    windows.dispatchMessage(message);
    windows.appendToTextControl(nullptr, "line");
    const std::vector<std::string> expected{"shown 0 (handed over)", "cursor -1 (handed over)",
                                            "cursor 0 (handed over)", "thread message 32512", "text line"};
    EXPECT_EQ(system.calls, expected);
    EXPECT_FALSE(windows.windowVisible(window));
}

}  // namespace
