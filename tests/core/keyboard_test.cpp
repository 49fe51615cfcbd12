// keyHit: newly pressed since the key's own previous test.
#include "core/key_state.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyHit, HeldKeyIsNewOnlyAtItsFirstTest) {
    coreState().KeyState[key::space] = 0x80;
    EXPECT_TRUE(keyHit(key::space));
    EXPECT_FALSE(keyHit(key::space));
    EXPECT_FALSE(keyHit(key::space));
    coreState().KeyState[key::space] = 0;
    EXPECT_FALSE(keyHit(key::space));
    coreState().KeyState[key::space] = 0x80;
    EXPECT_TRUE(keyHit(key::space));
}

TEST(KeyHit, UntestedKeyStaysNewUntilTested) {
    coreState().KeyState[key::enter] = 0x80;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(keyDown(key::enter));  // reading the state does not touch the latch
    }
    EXPECT_TRUE(keyHit(key::enter));
    // A press and release between two tests is never seen.
    coreState().KeyState[key::up] = 0x80;
    coreState().KeyState[key::up] = 0;
    EXPECT_FALSE(keyHit(key::up));
}

TEST(KeyHit, OnlyBitSevenCountsAndCodeZeroNeverFires) {
    coreState().KeyState[key::escape] = 0x7F;
    EXPECT_FALSE(keyHit(key::escape));
    EXPECT_EQ(coreState().KeyLatch[key::escape], 0x7F);  // the latch copies the whole byte
    EXPECT_FALSE(keyHit(0));
}

}  // namespace
