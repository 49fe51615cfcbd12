// Renderers are independent: each owns its music player, so renderers that take turns in one
// process each give exactly the ticks they give alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tools/songrender/effect_renderer.h"
#include "tools/songrender/song_renderer.h"

namespace {

// What a renderer gives at one tick: the block, then what the events file shows of the chip.
using TickOutput = std::vector<std::uint32_t>;

// Renders one tick and takes its output; an empty output once the renderer has nothing more.
class Source {
public:
    template <typename Renderer>
    explicit Source(std::unique_ptr<Renderer> renderer)
        : next([r = std::shared_ptr<Renderer>(std::move(renderer))] {
              if (!r->nextTick()) {
                  return TickOutput{};
              }
              const MusicPlayer& player = r->player();
              TickOutput out(player.mix.MixBlock, player.mix.MixBlock + kFramesPerTick);
              for (int c = 0; c < 3; ++c) {
                  out.insert(out.end(), {player.chip.tonePeriod[c], player.chip.toneOff[c], player.chip.noiseOff[c],
                                         player.chip.volume[c]});
              }
              out.insert(out.end(), {player.chip.noisePeriod, player.chip.envPeriod, player.sequencer.restartedShape});
              return out;
          }) {}

    std::function<TickOutput()> next;
};

std::vector<TickOutput> renderAlone(Source source, int ticks) {
    std::vector<TickOutput> out;
    for (int t = 0; t < ticks; ++t) {
        out.push_back(source.next());
    }
    return out;
}

TEST(SongRenderers, RenderersTakingTurnsEachGiveWhatTheyGiveAlone) {
    const SongChoice story = builtInSong(3);  // a geometric period table
    const SongChoice menu = builtInSong(8);   // the octave table
    const SongChoice level = builtInSong(9);  // noise and the envelope
    using Make = std::function<Source()>;
    const auto song = [](const SongChoice& choice, std::uint32_t muted) {
        return Make([&choice, muted] { return Source(std::make_unique<SongRenderer>(choice, muted)); });
    };
    const struct {
        const char* what;
        Make first;
        Make second;
        int firstTicks;  // ticks of the first renderer per turn, then one of the second
    } cases[] = {
        {"two tunings, turn by turn", song(story, 0), song(menu, 0), 1},
        {"one song, B muted in one", song(level, 0), song(level, 2), 1},
        {"noise against the envelope, out of step", song(level, 0), song(story, 5), 3},
        {"a song and an effect", song(menu, 0),
         [] { return Source(std::make_unique<EffectRenderer>(SoundEffect::dig)); }, 2},
    };
    constexpr int kTicks = 700;  // 14 seconds of each: many rows, positions and envelope restarts
    for (const auto& c : cases) {
        const std::vector<TickOutput> firstAlone = renderAlone(c.first(), kTicks);
        const std::vector<TickOutput> secondAlone = renderAlone(c.second(), kTicks);
        ASSERT_NE(firstAlone, secondAlone) << c.what << ": the two must differ to tell them apart";
        Source first = c.first();
        Source second = c.second();
        std::vector<TickOutput> firstTogether;
        std::vector<TickOutput> secondTogether;
        while (firstTogether.size() < kTicks || secondTogether.size() < kTicks) {
            for (int t = 0; t < c.firstTicks && firstTogether.size() < kTicks; ++t) {
                firstTogether.push_back(first.next());
            }
            if (secondTogether.size() < kTicks) {
                secondTogether.push_back(second.next());
            }
        }
        EXPECT_TRUE(firstTogether == firstAlone) << c.what << ": the first renderer";
        EXPECT_TRUE(secondTogether == secondAlone) << c.what << ": the second renderer";
    }
}

}  // namespace
