// The records box, the letters entry and the victory credits of the full game.
#include "screens/records_screens.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "core/game_build.h"
#include "core/key_state.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "screens/game_progress.h"
#include "screens/menu_box.h"
#include "screens/records_storage.h"
#include "screens/screen_change.h"
#include "screens/tunnel_layer.h"

namespace {

// Colour codes: 16 and the blue, green and red bytes; 19 back to the box colour. Every colour
// byte lies outside 32..127, so the box's measurement does not count it.
constexpr char kTitleColour[] = "\x10\x80\xFF\xFF";
constexpr char kLetterColour[] = "\x10\x80\xFF\x80";
constexpr char kColourReset[] = "\x13";

// DirectInput codes of the letters A to Z.
constexpr std::uint8_t kLetterKeys[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                          0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

void afterVictory();

const MenuBinding recordsBindings[] = {{enterMenu, {}}};
const MenuBinding victoryBindings[] = {{afterVictory, {}}};
const MenuBinding noBindings[] = {{nullptr, {}}};

// Two strings joined at compile time, with the second one's terminating zero.
template <std::size_t First, std::size_t Second>
constexpr std::array<char, First + Second - 1> joined(const char (&first)[First], const char (&second)[Second]) {
    std::array<char, First + Second - 1> text{};
    for (std::size_t i = 0; i + 1 < First; ++i) {
        text[i] = first[i];
    }
    for (std::size_t i = 0; i < Second; ++i) {
        text[First - 1 + i] = second[i];
    }
    return text;
}

constexpr auto victoryText = joined(
    "\x10\x80\xFF\xFF"
    "VICTORY!\x13\n\n",
    kCreditsText);

void buildRecordsText() {
    const play::RecordTable& table = recordTable();
    screensState().recordsText = std::string(kTitleColour) + "     RECORDS" + kColourReset + "\n";
    for (int place = 0; place < play::kRecordCount; ++place) {
        char line[40];
        if (place < static_cast<int>(table.records.size())) {
            const play::Record& record = table.records[static_cast<std::size_t>(place)];
            std::snprintf(line, sizeof line, "\n%2d. %c%c%c %6u %2d", place + 1, record.letters[0], record.letters[1],
                          record.letters[2], record.score > 999999 ? 999999u : record.score, record.level);
        } else {
            std::snprintf(line, sizeof line, "\n%2d. ---      -  -", place + 1);
        }
        screensState().recordsText += line;
    }
    screensState().recordsText += recordsFileNotice();
    screensState().recordsBox.text = screensState().recordsText.c_str();
}

void buildEntryText() {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "SCORE %6u\nLEVEL     %2d",
                  screensState().offered->score > 999999 ? 999999u : screensState().offered->score,
                  screensState().offered->level);
    screensState().entryText =
        std::string(kTitleColour) + "NEW RECORD!" + kColourReset + "\n\n" + numbers + "\n\nNAME   ";
    for (int i = 0; i < 3; ++i) {
        if (i == screensState().entryPosition) {
            screensState().entryText += kLetterColour;
        }
        screensState().entryText += screensState().offered->letters[static_cast<std::size_t>(i)];
        if (i == screensState().entryPosition) {
            screensState().entryText += kColourReset;
        }
        screensState().entryText += ' ';
    }
    screensState().entryText += "\n\nENTER ENDS";
    screensState().entryBox.text = screensState().entryText.c_str();
}

void changeLetter(int step) {
    char& letter = screensState().offered->letters[static_cast<std::size_t>(screensState().entryPosition)];
    letter = static_cast<char>('A' + (letter - 'A' + 26 + step) % 26);
}

// True when Enter ended the entry.
bool handleEntryKeys() {
    for (int i = 0; i < 26; ++i) {
        if (keyHit(kLetterKeys[i])) {
            screensState().offered->letters[static_cast<std::size_t>(screensState().entryPosition)] =
                static_cast<char>('A' + i);
            screensState().entryPosition = screensState().entryPosition < 2 ? screensState().entryPosition + 1 : 2;
        }
    }
    // Every key is tested each frame, so presses of one frame all count.
    const bool up = keyHit(key::up) | keyHit(key::keypad8);
    const bool down = keyHit(key::down) | keyHit(key::keypad2);
    const bool left = keyHit(key::left) | keyHit(key::keypad4) | keyHit(key::backspace);
    const bool right = keyHit(key::right) | keyHit(key::keypad6);
    const bool enter = keyHit(key::enter) | keyHit(key::keypadEnter);
    if (up) {
        changeLetter(1);
    }
    if (down) {
        changeLetter(-1);
    }
    if (left && screensState().entryPosition > 0) {
        --screensState().entryPosition;
    }
    if (right && screensState().entryPosition < 2) {
        ++screensState().entryPosition;
    }
    return enter;
}

// The tunnel behind the entry is bright and busy: the box's interior is darkened to a quarter
// before the box itself halves it, so that its text reads on a dark ground. The lowest bit of each
// channel is cleared too: the box halves a pixel as a whole word, which would carry it into the
// top of the next channel.
void darkenEntryGround(std::uint32_t* pixels, std::int32_t pitch) {
    const MenuBoxGeometry box = measureMenuBox(screensState().entryBox);
    for (int y = box.top; y < box.top + box.height; ++y) {
        std::uint32_t* row = pixelAt(pixels, pitch, box.left, y);
        for (int x = 0; x < box.width; ++x) {
            row[x] = (row[x] >> 2) & 0x3E3E3E;
        }
    }
}

void afterVictory() {
    if (screensState().offered) {
        enterRecordEntry();
    } else {
        enterMenu();
    }
}

}  // namespace

namespace {
constexpr MenuBox kRecordsBoxStart = {320, 45, 0x00FFFF80, "", 0, 0, 0, recordsBindings};
constexpr MenuBox kVictoryBoxStart = {320, 30, 0x00FFCFCF, victoryText.data(), 0, 0, 0, victoryBindings};
// Item 6, the name line, pulses like a selected menu item; the box handles no keys of its own.
constexpr MenuBox kEntryBoxStart = {320, 60, 0x0080FFFF, "", 6, 6, 6, noBindings};
}  // namespace

MenuBox recordsBoxStart() {
    return kRecordsBoxStart;
}

MenuBox victoryBoxStart() {
    return kVictoryBoxStart;
}

MenuBox entryBoxStart() {
    return kEntryBoxStart;
}

void menuRecords() {
    if (coreState().gameBuild == GameBuild::full) {
        enterRecords();
    }
}

void enterRecords() {
    buildRecordsText();
    coreState().LayerList[0] = tunnelLayer;
    coreState().LayerList[1] = skipLayer();
    coreState().LayerList[2] = menuBoxLayer;
    screensState().currentMenuBox = &screensState().recordsBox;
    screensState().currentScreen = Screen::records;
}

void offerRecord(const play::Record& record) {
    if (play::qualifies(recordTable(), record.score)) {
        screensState().offered = record;
    } else {
        screensState().offered.reset();
    }
}

bool recordOffered() {
    return screensState().offered.has_value();
}

void enterRecordEntry() {
    screensState().entryPosition = 0;
    buildEntryText();
    requestSong(8);
    coreState().LayerList[0] = tunnelLayer;
    coreState().LayerList[1] = skipLayer();
    coreState().LayerList[2] = entryLayer;
    screensState().currentMenuBox = &screensState().entryBox;
    screensState().currentScreen = Screen::entry;
}

void entryLayer(std::uint32_t* pixels, std::int32_t pitch) {
    // The ground is darkened straight into the frame, over the rows the layers before queued.
    drawQueuedRows(pixels, pitch);
    if (screensState().offered) {
        const std::array<char, 3> letters = screensState().offered->letters;
        const int position = screensState().entryPosition;
        if (handleEntryKeys()) {
            play::insertRecord(recordTable(), *screensState().offered);
            saveRecordTable();
            screensState().offered.reset();
            enterRecords();
            drawMenuBox(screensState().recordsBox, pixels, pitch);
            return;
        }
        // The text shows the letters and the cursor; enterRecordEntry built it for the first ones.
        if (screensState().offered->letters != letters || screensState().entryPosition != position) {
            buildEntryText();
        }
    }
    darkenEntryGround(pixels, pitch);
    drawMenuBox(screensState().entryBox, pixels, pitch);
}

void enterVictory() {
    enterMenu();
    coreState().LayerList[1] = skipLayer();
    requestSong(6);
    screensState().currentMenuBox = &screensState().victoryBox;
    screensState().currentScreen = Screen::credits;
}
