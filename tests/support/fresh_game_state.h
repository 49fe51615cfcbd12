// Starts every test of a program from the game's start state: a test event listener that makes
// the game record anew before each test, then lets the program put its fakes back.
#pragma once

#include <gtest/gtest.h>

#include "engine/game.h"

namespace testsupport {

class FreshGameState final : public ::testing::EmptyTestEventListener {
public:
    explicit FreshGameState(void (*afterReset)()) : afterReset_(afterReset) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        startGameAnew();
        if (afterReset_ != nullptr) {
            afterReset_();
        }
    }

private:
    void (*afterReset_)();
};

// Appends the listener; call it while the program starts (a namespace-scope initialiser), so it
// is in place before the first test. gtest owns the listener.
inline bool startEveryTestAfresh(void (*afterReset)() = nullptr) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameState(afterReset));
    return true;
}

}  // namespace testsupport
