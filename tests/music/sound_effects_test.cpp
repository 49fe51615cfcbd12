// The sound effects on the chip: an effect takes channel C over the level song for exactly its
// length and gives it back, the other channels play on untouched; which request wins; and
// songrender --effect. The switch that turns effects off is the game's, tested with the sound
// stream.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "music/music_player.h"
#include "tests/music/songrender_fixture.h"

namespace {

// One channel's settings after a tick step: tone period, tone gate, noise gate, volume.
using Channel = std::array<std::uint32_t, 4>;

struct Tick {
    std::array<Channel, 3> channels;
    std::vector<std::uint32_t> mixWithoutC;  // the block with channel C left out of the mix
};

// The bit of an effect among the requests.
std::uint8_t requestBit(SoundEffect effect) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(effect));
}

// The level song (9) as the sound thread plays it, `ticks` ticks, with `effect` asked for before
// tick `at` (none when at < 0).
std::vector<Tick> playLevelSong(int ticks, int at, SoundEffect effect) {
    MusicPlayer music;
    SoundChip& engine = music.chip;
    engine.noiseShift = 0x0000FFFF;
    startSong(music.sequencer, 9);
    std::vector<Tick> played;
    while (static_cast<int>(played.size()) < ticks) {
        const std::uint32_t rowTicks = stepRow(music.sequencer);
        for (std::uint32_t t = 0; t < rowTicks && static_cast<int>(played.size()) < ticks; ++t) {
            const std::uint8_t requests = static_cast<int>(played.size()) == at ? requestBit(effect) : 0;
            stepTick(music.sequencer, engine);
            stepEffect(music.effects, engine, requests);
            Tick tick;
            for (int c = 0; c < 3; ++c) {
                tick.channels[static_cast<std::size_t>(c)] = {engine.tonePeriod[c], engine.toneOff[c] == 0 ? 1u : 0u,
                                                              engine.noiseOff[c] == 0 ? 1u : 0u, engine.volume[c]};
            }
            renderTick(engine, music.mix, 4);
            tick.mixWithoutC.assign(music.mix.MixBlock, music.mix.MixBlock + kFramesPerTick);
            played.push_back(std::move(tick));
        }
    }
    return played;
}

Channel expectedChannel(SoundEffect effect, std::uint32_t tick) {
    const EffectTick expected = effectTick(effect, tick);
    return {expected.tonePeriod, expected.tonePeriod != 0 ? 1u : 0u, expected.noisePeriod != 0 ? 1u : 0u,
            expected.volume};
}

TEST(SoundEffects, AnEffectTakesChannelCForItsLengthAndGivesItBackWhileAAndBPlayOn) {
    constexpr int kAt = 40;
    constexpr int kTicks = 200;
    const std::vector<Tick> music = playLevelSong(kTicks, -1, SoundEffect::crystal);
    for (int n = 0; n < kSoundEffectCount; ++n) {
        const auto effect = static_cast<SoundEffect>(n);
        SCOPED_TRACE(std::string(effectName(effect)));
        const std::vector<Tick> withEffect = playLevelSong(kTicks, kAt, effect);
        const int end = kAt + static_cast<int>(effectTicks(effect));
        bool heard = false;
        for (int t = 0; t < kTicks; ++t) {
            const Tick& played = withEffect[static_cast<std::size_t>(t)];
            const Tick& alone = music[static_cast<std::size_t>(t)];
            ASSERT_EQ(played.channels[0], alone.channels[0]) << "tick " << t;
            ASSERT_EQ(played.channels[1], alone.channels[1]) << "tick " << t;
            ASSERT_EQ(played.mixWithoutC, alone.mixWithoutC) << "tick " << t;
            if (t >= kAt && t < end) {
                ASSERT_EQ(played.channels[2], expectedChannel(effect, static_cast<std::uint32_t>(t - kAt)))
                    << "tick " << t;
                heard = heard || played.channels[2] != alone.channels[2];
            } else {
                ASSERT_EQ(played.channels[2], alone.channels[2]) << "tick " << t << ": C is the music's";
            }
        }
        EXPECT_TRUE(heard);
    }
}

TEST(SoundEffects, EveryEffectIsShortAudibleAndWithinTheChipsRange) {
    for (int n = 0; n < kSoundEffectCount; ++n) {
        const auto effect = static_cast<SoundEffect>(n);
        SCOPED_TRACE(std::string(effectName(effect)));
        SoundEffect named{};
        ASSERT_TRUE(effectNamed(effectName(effect), named));
        EXPECT_EQ(named, effect);
        EXPECT_GE(effectTicks(effect), 5u);
        EXPECT_LE(effectTicks(effect), 100u);  // two seconds at most
        std::uint32_t loudest = 0;
        for (std::uint32_t t = 0; t < effectTicks(effect); ++t) {
            const EffectTick tick = effectTick(effect, t);
            EXPECT_LE(tick.tonePeriod, 0xFFFu);
            EXPECT_LE(tick.noisePeriod, 31u);
            EXPECT_LE(tick.volume, 15u);  // never the envelope, which the music owns
            EXPECT_TRUE(tick.tonePeriod != 0 || tick.noisePeriod != 0) << "tick " << t << " plays neither";
            loudest = std::max(loudest, tick.volume);
        }
        EXPECT_GE(loudest, 12u);
    }
    SoundEffect unknown{};
    EXPECT_FALSE(effectNamed("boom", unknown));
}

// The effect playing after the requests of one tick, from `playing` (or none).
int afterRequests(int playing, std::initializer_list<SoundEffect> requests) {
    EffectPlayer player;
    if (playing >= 0) {
        startEffect(player, static_cast<SoundEffect>(playing));
    }
    std::uint8_t bits = 0;
    for (SoundEffect effect : requests) {
        bits |= requestBit(effect);
    }
    takeEffectRequests(player, bits);
    return player.effect;
}

TEST(SoundEffects, AWeightierEffectIsNotCutShortByALighterOne) {
    using E = SoundEffect;
    const auto id = [](E effect) { return static_cast<int>(effect); };
    const struct {
        int playing;
        std::initializer_list<E> requests;
        E expected;
    } cases[] = {
        {-1, {E::dig}, E::dig},
        {id(E::dig), {E::crystal}, E::crystal},  // among the light ones the latest wins
        {id(E::bury), {E::dig}, E::dig},
        {id(E::caught), {E::dig}, E::caught},         // a death is not cut by a dig
        {id(E::caught), {E::gameOver}, E::gameOver},  // but game over cuts it
        {id(E::complete), {E::crystal, E::trap}, E::complete},
        {id(E::gameOver), {E::complete}, E::gameOver},
        {-1, {E::crystal, E::caught, E::dig}, E::caught},  // the weightiest of one tick's requests
        {-1, {E::dig, E::bury}, E::bury},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(afterRequests(c.playing, c.requests), id(c.expected))
            << "playing " << c.playing << ", expected " << effectName(c.expected);
    }
}

}  // namespace

namespace music_test {

namespace fs = std::filesystem;

TEST_F(SongRender, EffectsRenderAloneForTheirLengthToEveryFormatAndAPipe) {
    ASSERT_EQ(run({"--effects"}), 0) << err.str();
    const std::string list = out.str();
    for (int n = 0; n < kSoundEffectCount; ++n) {
        const auto effect = static_cast<SoundEffect>(n);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%3u ticks  %4.2f s", effectTicks(effect), effectTicks(effect) / 50.0);
        EXPECT_NE(list.find(std::string(effectName(effect))), std::string::npos) << list;
        EXPECT_NE(list.find(seconds), std::string::npos) << list;
    }

    ASSERT_EQ(run({"--effect", "trap", "-o", path("trap.wav"), "--events", path("trap.txt")}), 0) << err.str();
    const std::string wav = readFile(path("trap.wav"));
    ASSERT_EQ(wav.size(), 44u + effectTicks(SoundEffect::trap) * 3528u);
    // The events file shows C playing the effect while A and B stay silent.
    const std::string events = readFile(path("trap.txt"));
    EXPECT_EQ(events.rfind("0 A=0,0,0,0 B=0,0,0,0 C=", 0), 0u) << events;
    EXPECT_NE(wav.find_first_not_of('\0', 44), std::string::npos) << "silent";

    // Longer than the effect: silence after it; the effect's own ticks as before.
    ASSERT_EQ(run({"--effect", "trap", "--ticks", "50", "-o", path("long.wav")}), 0) << err.str();
    const std::string longer = readFile(path("long.wav"));
    ASSERT_EQ(longer.size(), 44u + 50u * 3528u);
    EXPECT_EQ(longer.compare(44, wav.size() - 44, wav, 44), 0);
    EXPECT_EQ(longer.find_first_not_of('\0', 44 + (effectTicks(SoundEffect::trap) + 1) * 3528), std::string::npos);

    ASSERT_EQ(run({"--effect", "gameover", "-o", path("over.flac")}), 0) << err.str();
    ASSERT_EQ(run({"--effect", "gameover", "-o", path("over.ogg")}), 0) << err.str();
    EXPECT_GT(fs::file_size(path("over.flac")), 0u);
    EXPECT_GT(fs::file_size(path("over.ogg")), 0u);

    const std::string command = std::string(SONGRENDER_PROGRAM) + " --effect trap -o - | cat > " + path("piped.wav");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(readFile(path("piped.wav")) == wav);
}

TEST_F(SongRender, EffectOptionsThatDoNotFitAreRefused) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--effect", "boom", "-o", "x.wav"},
         "--effect: no effect named 'boom' (there are crystal, dig, trap, bury, caught, complete, gameover)"},
        {{"--effect", "dig"}, "-o FILE"},
        {{"--effect", "dig", "--song", "8", "-o", "x.wav"}, "give one song or effect"},
        {{"--effect", "dig", "--start", "2", "-o", "x.wav"}, "--start goes with a song, not with --effect"},
        {{"--effect", "dig", "--loops", "1", "-o", "x.wav"}, "--loops goes with a song, not with --effect"},
        {{"--effect", "dig", "--play"}, "--play goes with a song, not with --effect"},
        {{"--effect", "dig", "--solo", "C", "-o", "x.wav"}, "--mute and --solo go with a song"},
        {{"--effect", "dig", "-o", "x.mp3"}, ".mp3"},
        {{"--effects", "--effect", "dig"}, "--effects stands alone"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        for (std::string& argument : arguments) {
            if (argument.find('.') != std::string::npos) {
                argument = path(argument);
            }
        }
        EXPECT_EQ(run(arguments), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(path("x.wav")));
    }
}

}  // namespace music_test
