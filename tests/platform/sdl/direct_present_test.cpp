// Frames put straight from back buffers in X shared memory into a real window (under the virtual
// X display that direct_present_test.sh starts): what the window shows is read back from the
// server on a connection of the test's own.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/x11/direct_present.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

std::uint32_t pattern(int x, int y, std::uint32_t seed) {
    return (static_cast<std::uint32_t>(x * 3 + y * 5) * 0x010203u + seed) & 0x00FFFFFF;
}

class DirectPresent : public testing::Test {
protected:
    // SDL's video is started once for all the tests (and ended at exit).
    static void SetUpTestSuite() {
        if (std::getenv("DISPLAY") != nullptr) {
            videoStarted_ = SDL_Init(SDL_INIT_VIDEO) == 0;
            if (!videoStarted_) {
                std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
            }
        }
    }
    static void TearDownTestSuite() {
        if (videoStarted_) {
            SDL_Quit();
        }
    }

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display";
        }
        ASSERT_TRUE(videoStarted_);
        window_ = SDL_CreateWindow("direct", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_SysWMinfo system{};
        SDL_VERSION(&system.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(window_, &system), SDL_TRUE);
        xid_ = system.info.x11.window;
        reader_ = XOpenDisplay(nullptr);
        ASSERT_NE(reader_, nullptr);
        // Pictures can be read back once the window is on the screen.
        XWindowAttributes attributes{};
        for (int i = 0; i < 500; ++i) {
            SDL_PumpEvents();
            if (XGetWindowAttributes(reader_, xid_, &attributes) != 0 && attributes.map_state == IsViewable) {
                break;
            }
            SDL_Delay(10);
        }
        ASSERT_EQ(attributes.map_state, IsViewable);
    }

    void TearDown() override {
        if (reader_ != nullptr) {
            XCloseDisplay(reader_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
    }

    static void draw(std::uint32_t* pixels, int width, int height, std::uint32_t seed) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels[y * width + x] = pattern(x, y, seed);
            }
        }
    }

    // What the window shows, as 0x00RRGGBB.
    std::vector<std::uint32_t> shown() {
        std::vector<std::uint32_t> pixels;
        XImage* image = XGetImage(reader_, xid_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return pixels;
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0x00FFFFFF);
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    static std::vector<std::uint32_t> expected(std::uint32_t seed) {
        std::vector<std::uint32_t> pixels(kWidth * kHeight);
        draw(pixels.data(), kWidth, kHeight, seed);
        return pixels;
    }

    static inline bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    unsigned long xid_ = 0;
    Display* reader_ = nullptr;
    x11::DirectPresenter presenter_;
};

// A put shows the image in the window; once the server has read it, the buffer may be drawn over
// without the window changing.
TEST_F(DirectPresent, APutShowsTheImageAndTheBufferIsFreeOnceRead) {
    x11::DirectPresenter::Image* image = presenter_.createImage(kWidth, kHeight);
    ASSERT_NE(image, nullptr);
    std::uint32_t* pixels = x11::DirectPresenter::pixels(image);
    EXPECT_EQ(pixels[0], 0u);  // zeroed
    presenter_.setTarget(xid_, true, kWidth, kHeight);
    EXPECT_TRUE(presenter_.active());
    draw(pixels, kWidth, kHeight, 1);
    ASSERT_TRUE(presenter_.put(image));
    presenter_.waitUntilRead(image);
    draw(pixels, kWidth, kHeight, 2);
    EXPECT_EQ(shown(), expected(1));
    int width = 0;
    int height = 0;
    EXPECT_EQ(presenter_.lastPixels(width, height), pixels);
    EXPECT_EQ(width, kWidth);
    ASSERT_TRUE(presenter_.put(image));
    presenter_.waitUntilRead(image);
    EXPECT_EQ(shown(), expected(2));
    presenter_.destroyImage(image);
}

// Frames go the other way while the target is off, for an image of another size than the
// window's, and without an image; turning the target off forgets the last image.
TEST_F(DirectPresent, FramesGoStraightOnlyToAnEnabledTargetOfTheirSize) {
    x11::DirectPresenter::Image* image = presenter_.createImage(kWidth, kHeight);
    x11::DirectPresenter::Image* small = presenter_.createImage(kWidth / 2, kHeight / 2);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(presenter_.put(image));  // no target yet
    presenter_.setTarget(xid_, true, kWidth, kHeight);
    EXPECT_FALSE(presenter_.put(small));
    EXPECT_FALSE(presenter_.put(nullptr));
    EXPECT_TRUE(presenter_.put(image));
    presenter_.setTarget(xid_, false, kWidth, kHeight);
    EXPECT_FALSE(presenter_.active());
    EXPECT_FALSE(presenter_.put(image));
    int width = 0;
    int height = 0;
    EXPECT_EQ(presenter_.lastPixels(width, height), nullptr);
    presenter_.setTarget(0, false, 0, 0);
    presenter_.destroyImage(small);
    presenter_.destroyImage(image);
}

// A repaint puts the last image again with the white rectangles over it, clipped to the window;
// with no image put since the target was set there is nothing to repaint.
TEST_F(DirectPresent, ARepaintShowsTheLastImageWithWhiteRectanglesOverIt) {
    x11::DirectPresenter::Image* image = presenter_.createImage(kWidth, kHeight);
    ASSERT_NE(image, nullptr);
    presenter_.setTarget(xid_, true, kWidth, kHeight);
    EXPECT_FALSE(presenter_.repaint({}));
    draw(x11::DirectPresenter::pixels(image), kWidth, kHeight, 3);
    ASSERT_TRUE(presenter_.put(image));
    presenter_.waitUntilRead(image);
    ASSERT_TRUE(presenter_.repaint({{8, 4, 16, 8}, {kWidth - 4, kHeight - 4, 100, 100}}));
    // Turning the target off has every put and fill done by the server.
    presenter_.setTarget(xid_, false, kWidth, kHeight);
    std::vector<std::uint32_t> want = expected(3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool first = x >= 8 && x < 24 && y >= 4 && y < 12;
            const bool corner = x >= kWidth - 4 && y >= kHeight - 4;
            if (first || corner) {
                want[y * kWidth + x] = 0x00FFFFFF;
            }
        }
    }
    EXPECT_EQ(shown(), want);
    presenter_.setTarget(0, false, 0, 0);
    presenter_.destroyImage(image);
}

}  // namespace
