// The full game's records screens over a records file held in memory: the letters entry, the
// file written atomically under its lock and merged with what another game wrote, a damaged or
// unreadable file (and the records screen's line about it), and RECORDS in the other builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/records_store.h"
#include "core/game_build.h"
#include "core/key_state.h"
#include "core/layers.h"
#include "engine/game.h"
#include "fake_host.h"
#include "frame_walk.h"
#include "platform/platform.h"
#include "screens/game_progress.h"
#include "screens/menu_box.h"
#include "screens/records_screens.h"
#include "screens/screen_change.h"

namespace {

// A records file in memory that notes every call.
class MemoryRecordsFile final : public platform::RecordsFile {
public:
    platform::RecordsRead readAnswer = platform::RecordsRead::missing;
    bool writeWorks = true;
    bool lockWorks = true;
    std::string file;
    std::string temporary;
    std::string damaged;
    std::vector<std::string> calls;

    bool lock() override {
        calls.push_back("lock");
        return lockWorks;
    }
    void unlock() override { calls.push_back("unlock"); }
    platform::RecordsRead read(std::string& text) override {
        calls.push_back("read");
        text = file;
        return readAnswer;
    }
    bool writeTemporary(const std::string& text) override {
        calls.push_back("write temporary");
        temporary = text;
        return writeWorks;
    }
    bool replaceWithTemporary() override {
        calls.push_back("rename");
        file = temporary;
        readAnswer = platform::RecordsRead::read;
        return true;
    }
    bool keepAsDamaged() override {
        calls.push_back("keep as damaged");
        damaged = file;
        return true;
    }
    std::string path() const override { return filePath; }
    std::string filePath = "/records.txt";  // empty: the platform has no place for the file
};

class RecordsScreens : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Platform installed;
        installed.process = &fakeHost();
        installed.windows = &fakeHost();
        installed.records = &records;
        platform::install(installed);
        useRecordsStorage(&storage);
        coreState().gameBuild = GameBuild::full;
        resetRecordTable();
        releaseAll();
        runFrame(frame);  // the menu, as the first frame enters it
    }

    void TearDown() override { useRecordsStorage(nullptr); }

    MemoryRecordsFile records;
    FileRecords storage;
    TestFrame frame;
};

TEST_F(RecordsScreens, EntryTakesLettersArrowsAndEnterThenWritesAndShowsTheTable) {
    offerRecord(play::Record{1250, 3, {'A', 'A', 'A'}});
    ASSERT_TRUE(recordOffered());
    enterRecordEntry();
    runFrame(frame);
    EXPECT_EQ(coreState().LayerList[2], &entryLayer);

    tap(frame, 0x25);       // K, the cursor moves on
    tap(frame, 0x18);       // O
    tap(frame, key::up);    // the third letter: A -> B
    tap(frame, key::left);  // back to the second
    tap(frame, key::down);  // O -> N
    EXPECT_EQ(records.calls, std::vector<std::string>({"lock", "read", "unlock"}));
    tap(frame, key::enter);

    ASSERT_EQ(recordTable().records.size(), 1u);
    EXPECT_EQ(recordTable().records[0], (play::Record{1250, 3, {'K', 'N', 'B'}}));
    EXPECT_EQ(records.calls, std::vector<std::string>(
                                 {"lock", "read", "unlock", "lock", "read", "write temporary", "rename", "unlock"}));
    EXPECT_EQ(records.file, play::formatRecords(recordTable()));
    EXPECT_FALSE(recordOffered());
    EXPECT_EQ(screensState().currentMenuBox, &screensState().recordsBox);
    EXPECT_NE(std::string(screensState().recordsBox.text).find(" 1. KNB   1250  3"), std::string::npos)
        << screensState().recordsBox.text;

    tap(frame, key::space);  // any key: back to the menu
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);
}

TEST_F(RecordsScreens, LettersWrapAndTheCursorStaysInsideTheName) {
    offerRecord(play::Record{10, 1, {'A', 'A', 'A'}});
    enterRecordEntry();
    tap(frame, key::down);  // A -> Z
    tap(frame, key::left);  // stays on the first letter
    tap(frame, key::down);  // Z -> Y
    tap(frame, key::right);
    tap(frame, key::right);
    tap(frame, key::right);  // stays on the third
    tap(frame, 0x2D);        // X
    tap(frame, 0x2D);        // X again, on the third letter still
    tap(frame, key::keypadEnter);
    ASSERT_EQ(recordTable().records.size(), 1u);
    EXPECT_EQ(recordTable().records[0].letters, (std::array<char, 3>{'Y', 'A', 'X'}));
}

TEST_F(RecordsScreens, AGameWithoutPointsOrBelowTheTenthOffersNothing) {
    offerRecord(play::Record{0, 1, {'A', 'A', 'A'}});
    EXPECT_FALSE(recordOffered());
    for (std::uint32_t i = 1; i <= 10; ++i) {
        play::insertRecord(recordTable(), play::Record{1000 * i, 1, {'A', 'B', 'C'}});
    }
    offerRecord(play::Record{1000, 2, {'A', 'A', 'A'}});  // equals the tenth: does not beat it
    EXPECT_FALSE(recordOffered());
    offerRecord(play::Record{1001, 2, {'A', 'A', 'A'}});
    EXPECT_TRUE(recordOffered());
}

TEST_F(RecordsScreens, ADamagedFileIsSetAsideAndItsGoodRecordsAreTheNewTable) {
    const std::string damaged = "# score level letters\n9000 4 ZED\nnot_a_record\n12345 7 ABC\n5 0 XYZ\n";
    records.file = damaged;
    records.readAnswer = platform::RecordsRead::read;
    ASSERT_EQ(recordTable().records.size(), 2u);
    EXPECT_EQ(recordTable().records[0], (play::Record{12345, 7, {'A', 'B', 'C'}}));
    EXPECT_EQ(recordTable().records[1], (play::Record{9000, 4, {'Z', 'E', 'D'}}));
    EXPECT_EQ(records.calls,
              std::vector<std::string>({"lock", "read", "keep as damaged", "write temporary", "rename", "unlock"}));
    EXPECT_EQ(records.damaged, damaged);
    EXPECT_EQ(records.file, "# score level letters\n12345 7 ABC\n9000 4 ZED\n");
    const std::string log = fakeHost().logLines();
    EXPECT_NE(log.find("records file /records.txt is damaged (line 3: a record is \"SCORE LEVEL LETTERS\"); kept as "
                       "/records.txt.bad, its 2 good records are the new table"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("records file /records.txt.bad: line 5 left out (the level is not a number from 1 to 25)"),
              std::string::npos)
        << log;
    enterRecords();
    EXPECT_EQ(std::string(screensState().recordsBox.text).find("NOT SAVED"), std::string::npos);
}

// A game that ends writes its record into the table as the file holds it then.
TEST_F(RecordsScreens, ASaveMergesWithWhatAnotherGameWroteMeanwhile) {
    records.file = "9000 4 ZED\n";
    records.readAnswer = platform::RecordsRead::read;
    play::insertRecord(recordTable(), play::Record{500, 1, {'N', 'E', 'W'}});
    records.file = "9000 4 ZED\n700 2 OTH\n";  // the other game's record
    saveRecordTable();
    EXPECT_EQ(records.file, "# score level letters\n9000 4 ZED\n700 2 OTH\n500 1 NEW\n");
    EXPECT_EQ(recordTable().records.size(), 3u);
    saveRecordTable();  // nothing new: nothing added twice
    EXPECT_EQ(records.file, "# score level letters\n9000 4 ZED\n700 2 OTH\n500 1 NEW\n");
}

// A file that cannot be read is never written over; the log names why and the records screen says
// the records are not saved.
TEST_F(RecordsScreens, AFileThatCannotBeUsedIsNeverOverwrittenAndTheScreenSaysSo) {
    const struct {
        platform::RecordsRead answer;
        bool lockWorks;
        bool writeWorks;
        const char* logLine;
        const char* path = "/records.txt";
    } cases[] = {
        {platform::RecordsRead::failed, true, true, "records file /records.txt cannot be read"},
        {platform::RecordsRead::notAFile, true, true, "records file /records.txt is not a regular file"},
        {platform::RecordsRead::tooLarge, true, true, "records file /records.txt is larger than 65536 bytes"},
        {platform::RecordsRead::missing, false, true, "records file /records.txt cannot be locked"},
        {platform::RecordsRead::missing, true, false, "records file /records.txt cannot be written"},
        {platform::RecordsRead::missing, true, true,
         "no place for the records file (neither XDG_DATA_HOME nor HOME is set); records are kept in memory only", ""},
    };
    for (const auto& c : cases) {
        startGameAnew();  // the records screens anew, and with them the whole game
        startFakeHostAfresh();
        SetUp();
        records.calls.clear();
        records.readAnswer = c.answer;
        records.lockWorks = c.lockWorks;
        records.writeWorks = c.writeWorks;
        records.filePath = c.path;
        fakeHost().logText.clear();
        play::insertRecord(recordTable(), play::Record{500, 1, {'N', 'E', 'W'}});
        saveRecordTable();
        EXPECT_EQ(std::count(records.calls.begin(), records.calls.end(), "rename"), 0) << c.logLine;
        EXPECT_EQ(recordTable().records.size(), 1u) << c.logLine;
        EXPECT_NE(fakeHost().logLines().find(c.logLine), std::string::npos) << c.logLine;
        enterRecords();
        EXPECT_NE(std::string(screensState().recordsBox.text).find("RECORDS NOT SAVED"), std::string::npos)
            << c.logLine;
    }
}

TEST_F(RecordsScreens, TheVictoryCreditsLeadToTheEntryWhenTheGameMadeTheTableElseToTheMenu) {
    offerRecord(play::Record{30000, 25, {'A', 'A', 'A'}});
    enterVictory();
    runFrame(frame);
    EXPECT_EQ(screensState().currentMenuBox, &screensState().victoryBox);
    EXPECT_EQ(coreState().LayerList[1], skipLayer());
    tap(frame, key::space);
    EXPECT_EQ(coreState().LayerList[2], &entryLayer);

    offerRecord(play::Record{0, 25, {'A', 'A', 'A'}});
    enterVictory();
    tap(frame, key::enter);
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);
}

TEST_F(RecordsScreens, RecordsItemShowsTheTableOnlyInTheFullBuild) {
    coreState().gameBuild = GameBuild::standard;
    screensState().mainMenuBox.selected = 2;
    tap(frame, key::enter);
    EXPECT_EQ(screensState().currentMenuBox, &screensState().mainMenuBox);
    EXPECT_TRUE(records.calls.empty());

    coreState().gameBuild = GameBuild::full;
    tap(frame, key::enter);
    EXPECT_EQ(screensState().currentMenuBox, &screensState().recordsBox);
    EXPECT_EQ(coreState().LayerList[2], &menuBoxLayer);
    EXPECT_NE(std::string(screensState().recordsBox.text).find("10. ---      -  -"), std::string::npos)
        << screensState().recordsBox.text;
}

}  // namespace

// The frame walk draws the layers' row passes band by band; the picture is the one the layers
// draw when each is called on its own, whole, one after the other.
TEST_F(RecordsScreens, TheWalkDrawsEachScreenAsItsLayersCalledOneAfterTheOther) {
    offerRecord(play::Record{1250, 3, {'A', 'A', 'A'}});
    const std::pair<const char*, void (*)()> screens[] = {
        {"menu", enterMenu}, {"credits", enterCredits}, {"records", enterRecords}, {"entry", enterRecordEntry}};
    for (const auto& [name, enter] : screens) {
        enter();
        runFrame(frame);
        const ScreensState before = screensState();
        const std::uint64_t stamp = fakeHost().timeStampCounter;
        frame.fill(0x00123456);
        runFrame(frame);
        const std::uint64_t walked = frame.checksum();

        screensState() = before;
        fakeHost().timeStampCounter = stamp;
        frame.fill(0x00123456);
        for (const LayerFn layer : coreState().LayerList) {
            if (layer == nullptr) {
                break;
            }
            if (!isSkipMark(layer)) {
                layer(frame.pixels(), frame.pitch());
            }
        }
        EXPECT_EQ(frame.checksum(), walked) << name;
    }
}
