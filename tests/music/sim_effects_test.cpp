// The full game's sound effects on the simulated machine: the play layer asks for each effect on
// the frame of its event, and the sound turns from the music alone to the music with the effect
// right after the first event, while the pictures and the state lines stay those of a game
// without effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/music_request.h"
#include "music/sound_effects.h"
#include "platform/sim/machine.h"
#include "platform/sim/scripts.h"

namespace {

// The fields of a state line ("F screen=S level=L score=N lives=N runner=C,R,MODE crystals=K
// henchmen=LIST holes=LIST").
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> result;
    std::istringstream words(line);
    std::string word;
    words >> word;
    while (words >> word) {
        const auto equals = word.find('=');
        result[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return result;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text == "-") {
        return parts;
    }
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::string modeOf(const std::string& figure) {
    return figure.substr(figure.rfind(',') + 1);
}

std::uint8_t bit(SoundEffect effect) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(effect));
}

// The effects the events between two state lines call for, as request bits. A score that rises
// by more than the crystals, the traps and the level's end give is a burial.
std::uint8_t effectsBetween(const std::string& before, const std::string& after) {
    auto a = fields(before);
    auto b = fields(after);
    if (b["screen"] != "level" || a["level"] != b["level"]) {
        return 0;
    }
    std::uint8_t bits = 0;
    const int crystals = std::stoi(a["crystals"]) - std::stoi(b["crystals"]);
    bits |= crystals > 0 ? bit(SoundEffect::crystal) : 0;
    const std::vector<std::string> holesBefore = split(a["holes"], ';');
    for (const std::string& hole : split(b["holes"], ';')) {
        if (std::find(holesBefore.begin(), holesBefore.end(), hole) == holesBefore.end()) {
            bits |= bit(SoundEffect::dig);
        }
    }
    const std::vector<std::string> henchmenBefore = split(a["henchmen"], ';');
    const std::vector<std::string> henchmenAfter = split(b["henchmen"], ';');
    int traps = 0;
    for (std::size_t i = 0; i < henchmenAfter.size() && i < henchmenBefore.size(); ++i) {
        traps += modeOf(henchmenAfter[i]) == "trapped" && modeOf(henchmenBefore[i]) != "trapped" ? 1 : 0;
    }
    bits |= traps > 0 ? bit(SoundEffect::trap) : 0;
    const bool complete = std::stoi(b["lives"]) > std::stoi(a["lives"]);
    bits |= complete ? bit(SoundEffect::complete) : 0;
    const int rest =
        std::stoi(b["score"]) - std::stoi(a["score"]) - 250 * crystals - 75 * traps - (complete ? 1000 : 0);
    bits |= rest > 0 ? bit(SoundEffect::bury) : 0;
    bits |= modeOf(b["runner"]) == "dead" && modeOf(a["runner"]) != "dead" ? bit(SoundEffect::caught) : 0;
    bits |= std::stoi(b["lives"]) == 0 && std::stoi(a["lives"]) > 0 ? bit(SoundEffect::gameOver) : 0;
    return bits;
}

sim::Options fullGame(std::uint32_t level, const std::vector<sim::KeyStep>& keys, std::uint32_t frames) {
    sim::Options options;
    options.build = GameBuild::full;
    options.startLevel = level;
    options.keys = keys;
    options.frames = frames;
    options.stateLines = true;
    return options;
}

std::vector<sim::KeyStep> solution(const char* level) {
    return sim::parseKeyScript(std::string(PLAY_SOLUTIONS) + "/level-" + level + ".keys");
}

// G, the give-up key, pressed every 130 frames from frame 60: ten deaths, and the game is over.
std::vector<sim::KeyStep> givingUp() {
    std::vector<sim::KeyStep> keys;
    for (std::uint32_t i = 0; i < 10; ++i) {
        keys.push_back(sim::KeyStep{60 + 130 * i, {0x22}});
        keys.push_back(sim::KeyStep{62 + 130 * i, {}});
    }
    return keys;
}

TEST(SimulatedEffects, ThePlayLayerAsksForEachEffectOnTheFrameOfItsEvent) {
    const struct {
        std::uint32_t level;
        std::vector<sim::KeyStep> keys;
        std::uint32_t frames;
    } games[] = {
        {10, solution("10"), 3000},  // crystals, digs, traps, a burial and the level's end
        {3, givingUp(), 1400},       // deaths and the game over
    };
    std::set<int> heard;
    for (const auto& game : games) {
        SCOPED_TRACE("level " + std::to_string(game.level));
        sim::Options options = fullGame(game.level, game.keys, game.frames);
        std::vector<std::uint8_t> requests;
        // Takes the frame's requests as it is drawn, before the sound thread could.
        options.frameSink = [&requests](std::uint32_t, const std::uint32_t*, std::int32_t) {
            requests.push_back(coreState().effectRequests.exchange(0));
        };
        const sim::Run run = sim::runGame(options);
        ASSERT_EQ(run.stateLines.size(), game.frames);
        ASSERT_EQ(requests.size(), game.frames);
        for (std::size_t frame = 1; frame < run.stateLines.size(); ++frame) {
            const std::uint8_t expected = effectsBetween(run.stateLines[frame - 1], run.stateLines[frame]);
            ASSERT_EQ(requests[frame], expected) << run.stateLines[frame - 1] << "\n" << run.stateLines[frame];
            for (int n = 0; n < kSoundEffectCount; ++n) {
                if ((expected >> n & 1) != 0) {
                    heard.insert(n);
                }
            }
        }
    }
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(kSoundEffectCount)) << "not every effect was played";
}

TEST(SimulatedEffects, TheSoundChangesRightAfterTheFirstEventAndNothingElseDoes) {
    const struct {
        const char* what;
        SoundEffect first;
        std::uint32_t level;
        std::vector<sim::KeyStep> keys;
        std::uint32_t frames;
    } games[] = {
        {"a crystal", SoundEffect::crystal, 25, solution("25"), 200},
        {"a dig", SoundEffect::dig, 8, {{30, {0x1D, 0xCD}}, {34, {}}}, 200},  // Ctrl+Right where level 8 starts
        {"a death", SoundEffect::caught, 3, givingUp(), 200},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.what);
        sim::Options options = fullGame(game.level, game.keys, game.frames);
        options.snapFrames = {game.frames / 2, game.frames};
        const sim::Run with = sim::runGame(options);
        options.soundEffects = false;
        const sim::Run without = sim::runGame(options);
        ASSERT_EQ(with.stateLines, without.stateLines);
        ASSERT_EQ(with.snapshots, without.snapshots);
        ASSERT_EQ(with.log, without.log);
        ASSERT_EQ(with.audio.size(), without.audio.size());

        std::size_t event = 0;
        for (std::size_t frame = 1; frame < with.stateLines.size() && event == 0; ++frame) {
            const std::uint8_t effects = effectsBetween(with.stateLines[frame - 1], with.stateLines[frame]);
            if (effects != 0) {
                event = frame + 1;  // line i is frame i + 1
                ASSERT_EQ(effects, bit(game.first)) << with.stateLines[frame];
            }
        }
        ASSERT_NE(event, 0u) << "no event in the run";
        // Frame N is drawn about N/60 s into the run; the sound thread renders a few 20 ms blocks
        // ahead of what plays.
        const auto firstDifference = static_cast<std::size_t>(
            std::mismatch(with.audio.begin(), with.audio.end(), without.audio.begin()).first - with.audio.begin());
        ASSERT_LT(firstDifference, with.audio.size()) << "the effect is not heard";
        const double seconds = static_cast<double>(firstDifference / 4) / 44100.0;
        const double eventSeconds = static_cast<double>(event) / 60.0;
        EXPECT_GE(seconds, eventSeconds) << "the sound changed before the event at frame " << event;
        EXPECT_LE(seconds, eventSeconds + 0.15) << "the effect came late after the event at frame " << event;
    }
}

}  // namespace
