// Rendering a song tick by tick from a fresh engine and sequencer, with its place in the song.
#include "tools/songrender/song_renderer.h"

#include "music/level_table.h"
#include "music/sequencer.h"
#include "music/tone_generator.h"

SongRenderer::SongRenderer(const SongChoice& song, std::uint32_t mutedChannels) : muted(mutedChannels) {
    buildLevelTable();
    soundEngine.noiseShift = 0x0000FFFF;
    sequencer = Sequencer{};
    startSongData(song.bytes.data(), static_cast<std::uint32_t>(song.bytes.size()), song.tuning);
}

bool SongRenderer::nextTick() {
    if (sequencer.fault.raised) {
        return false;
    }
    if (rowTicksLeft == 0) {
        rowTicksLeft = stepRow();
        if (sequencer.fault.raised) {
            return false;
        }
        int index = static_cast<int>(sequencer.positionCounter) - 1;
        if (sequencer.rowCounter == 0 && positionIndex >= 0 && index <= positionIndex) {
            ++loopCount;  // a pattern began at a position not after the last one: the song looped
        }
        positionIndex = index;
        rowIndex = sequencer.rowCounter;
    }
    stepTick(soundEngine);
    if (sequencer.fault.raised) {
        return false;
    }
    renderTick(soundEngine, muted);
    --rowTicksLeft;
    ++ticksRendered;
    return true;
}

void SongRenderer::skipToNextPosition() {
    // The next row starts the next position entry, as at the start of the song.
    sequencer.firstRow = true;
    rowTicksLeft = 0;
}

bool SongRenderer::faulted() const { return sequencer.fault.raised; }

std::string SongRenderer::faultMessage() const { return sequencer.fault.message; }
