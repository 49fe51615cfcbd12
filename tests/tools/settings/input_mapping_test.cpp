// The play keys as bound, and a gamepad's inputs as keys, on the keyboard snapshot.
#include "tools/settings/input_mapping.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

struct Snapshot {
    std::uint8_t keys[256] = {};
};

Snapshot keysDown(std::initializer_list<std::uint8_t> codes) {
    Snapshot snapshot;
    for (const std::uint8_t code : codes) {
        snapshot.keys[code] = 0x80;
    }
    return snapshot;
}

// The names of the keys down, in code order, for readable failures.
std::string namesDown(const Snapshot& snapshot) {
    std::string names;
    for (int code = 0; code < 256; ++code) {
        if (snapshot.keys[code] != 0) {
            names += (names.empty() ? "" : " ") + std::string(keyNameOfCode(static_cast<std::uint8_t>(code)));
        }
    }
    return names;
}

std::string mapped(const PlayKeys& keys, std::initializer_list<std::uint8_t> down) {
    Snapshot snapshot = keysDown(down);
    mapPlayKeys(keys, snapshot.keys);
    return namesDown(snapshot);
}

TEST(PlayKeys, TheDefaultKeysLeaveEverySnapshotAsItIs) {
    for (int code = 1; code < 256; ++code) {
        Snapshot snapshot = keysDown({static_cast<std::uint8_t>(code), keyCode("LCTRL")});
        const Snapshot before = snapshot;
        mapPlayKeys(PlayKeys{}, snapshot.keys);
        ASSERT_EQ(namesDown(snapshot), namesDown(before)) << code;
    }
}

TEST(PlayKeys, BoundKeysGiveTheGameKeysTheyReplace) {
    PlayKeys keys;
    keys.left = keyCode("A");
    keys.right = keyCode("D");
    keys.pause = keyCode("P");
    keys.giveUp = keyCode("ESCAPE");
    keys.digLeft = keyCode("Q");
    EXPECT_EQ(mapped(keys, {keyCode("A")}), "LEFT");
    EXPECT_EQ(mapped(keys, {keyCode("LEFT"), keyCode("RIGHT"), keyCode("SPACE")}), "");
    EXPECT_EQ(mapped(keys, {keyCode("P"), keyCode("D")}), "SPACE RIGHT");
    // Escape gives up instead of ending the game; G no longer does.
    EXPECT_EQ(mapped(keys, {keyCode("ESCAPE"), keyCode("G")}), "G");
    EXPECT_EQ(mapped(keys, {keyCode("Q")}), "LCTRL LEFT");
    // The keys not bound, the keypad and Ctrl with an arrow, stay.
    EXPECT_EQ(mapped(keys, {keyCode("UP"), keyCode("KP_4"), keyCode("RCTRL"), keyCode("D")}), "KP_4 RCTRL UP RIGHT");
}

TEST(PlayKeys, SwappedKeysAndNoKey) {
    PlayKeys swapped;
    swapped.left = keyCode("RIGHT");
    swapped.right = keyCode("LEFT");
    EXPECT_EQ(mapped(swapped, {keyCode("LEFT")}), "RIGHT");
    EXPECT_EQ(mapped(swapped, {keyCode("RIGHT")}), "LEFT");
    PlayKeys noGiveUp;
    noGiveUp.giveUp = 0;
    EXPECT_EQ(mapped(noGiveUp, {keyCode("G"), keyCode("UP")}), "UP");
}

TEST(PadInputs, AreTheKeysEachScreenReads) {
    namespace pad = pad_input;
    struct Case {
        std::uint32_t inputs;
        InputScreen screen;
        std::string keys;
    };
    const Case cases[] = {
        {pad::left | pad::up, InputScreen::level, "UP LEFT"},
        {pad::right | pad::down, InputScreen::other, "RIGHT DOWN"},
        {pad::pause, InputScreen::level, "SPACE"},
        {pad::pause, InputScreen::other, "SPACE"},
        {pad::pause, InputScreen::entry, "ENTER"},
        {pad::back, InputScreen::entry, "ESCAPE"},
        {pad::digLeft, InputScreen::level, "LCTRL LEFT"},
        {pad::digRight | pad::giveUp, InputScreen::level, "LCTRL G RIGHT"},
        {pad::digLeft | pad::digRight | pad::giveUp, InputScreen::other, ""},
        {pad::digLeft | pad::giveUp, InputScreen::entry, ""},
        {0, InputScreen::level, ""},
    };
    for (const Case& c : cases) {
        Snapshot snapshot;
        mergePadInputs(c.inputs, c.screen, snapshot.keys);
        EXPECT_EQ(namesDown(snapshot), c.keys) << c.inputs << " on screen " << static_cast<int>(c.screen);
    }
    // Merged over the keyboard: keys held stay down.
    Snapshot held = keysDown({keyCode("X")});
    mergePadInputs(pad_input::left, InputScreen::level, held.keys);
    EXPECT_EQ(namesDown(held), "X LEFT");
}

TEST(PadInputs, AButtonHeldIntoAnotherScreenKeepsTheKeysItWasPressedWith) {
    PadKeys keys;
    const auto poll = [&](std::uint32_t inputs, InputScreen screen) {
        Snapshot snapshot;
        keys.merge(inputs, screen, snapshot.keys);
        return namesDown(snapshot);
    };
    // Start ends the name entry as Enter, and is still Enter on the records screen that follows
    // while it is held; pressed again there it is Space.
    EXPECT_EQ(poll(pad_input::pause, InputScreen::entry), "ENTER");
    EXPECT_EQ(poll(pad_input::pause, InputScreen::other), "ENTER");
    EXPECT_EQ(poll(0, InputScreen::other), "");
    EXPECT_EQ(poll(pad_input::pause, InputScreen::other), "SPACE");
    // A dig held from the story page into the level digs only once pressed there.
    EXPECT_EQ(poll(pad_input::digLeft | pad_input::right, InputScreen::other), "RIGHT");
    EXPECT_EQ(poll(pad_input::digLeft | pad_input::right, InputScreen::level), "RIGHT");
    EXPECT_EQ(poll(pad_input::right, InputScreen::level), "RIGHT");
    EXPECT_EQ(poll(pad_input::right | pad_input::digLeft, InputScreen::level), "LCTRL LEFT RIGHT");
}

}  // namespace
