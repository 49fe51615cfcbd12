// The shared emulated window manager as the SDL platform drives it: what the user does to a
// window arrives as the messages the game handles, and showing does not take the focus.
#include <gtest/gtest.h>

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
};

// Records every message, binds nothing and lets the default procedure act.
std::intptr_t procedure(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam, platform::LParam) {
    delivered.push_back({message, wParam});
    return manager->defaultWindowProcedure(window, message);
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
        window = windows.createWindow(emulation::WindowManager::kClassName, "test",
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
    EXPECT_FALSE(windows.windowShowsNothing(window));
}

TEST_F(WindowManagerTest, FocusAndMinimizeArriveAsActivation) {
    windows.userActivate(window);
    EXPECT_TRUE(has(platform::wm::activate, 1));
    delivered.clear();
    windows.userMinimize(window);
    EXPECT_TRUE(has(platform::wm::activate, 0x10000));  // inactive, minimized
    EXPECT_TRUE(windows.isIconic(window));
    EXPECT_TRUE(windows.windowShowsNothing(window));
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
    windows.createWindow("EDIT", nullptr, platform::ws::child | platform::ws::visible, 0, 0, 10, 10, window, nullptr);
    EXPECT_TRUE(windows.hasTextChild(*windows.find(window)));
}

}  // namespace
