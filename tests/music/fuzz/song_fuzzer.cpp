// Fuzz target for untrusted songs. The first byte chooses what the rest is: with bit 7 set, a
// song source for the compiler; otherwise a song block in the built-in format (bits 0 and 1
// choose the tuning), which the sequencer plays for up to 3000 ticks and songrender's walker
// describes. Every read must stay inside the block, and nothing may hang.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "music/music_player.h"
#include "music/song_compiler.h"
#include "music/tone_generator.h"
#include "tools/songrender/song_info.h"

namespace {

const std::uint32_t kTuningBits[4] = {0, 0x458E11DB, 0x457BE6FB, 0x42C80000};

void playBlock(const std::uint8_t* data, std::size_t size, std::uint8_t selector) {
    // A block of exactly the song's size, so that the address sanitizer sees a read past it.
    std::unique_ptr<std::uint8_t[]> song(new std::uint8_t[size == 0 ? 1 : size]);
    if (size != 0) {
        std::memcpy(song.get(), data, size);
    }
    auto songSize = static_cast<std::uint32_t>(size);
    songInfo(song.get(), songSize);

    float tuning;
    std::memcpy(&tuning, &kTuningBits[selector & 3], sizeof tuning);
    MusicPlayer player;
    Sequencer& sequencer = player.sequencer;
    SoundChip& engine = player.chip;
    engine.noiseShift = 0x0000FFFF;
    startSongData(sequencer, song.get(), songSize, tuning);
    int ticks = 0;
    while (ticks < 3000 && !sequencer.fault.raised) {
        std::uint32_t rowTicks = stepRow(sequencer);
        for (std::uint32_t t = 0; t < rowTicks && ticks < 3000; ++t, ++ticks) {
            stepTick(sequencer, engine);
            if (ticks < 4) {
                renderTick(engine, player.mix);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if ((data[0] & 0x80) != 0) {
        CompiledSong compiled =
            compileSong(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), "fuzz.txt");
        if (compiled.ok()) {
            playBlock(compiled.bytes.data(), compiled.bytes.size(), data[0]);
        }
        return 0;
    }
    playBlock(data + 1, size - 1, data[0]);
    return 0;
}
