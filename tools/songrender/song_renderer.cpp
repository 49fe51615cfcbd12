// Rendering a song tick by tick on a music player of the renderer's own, with its place in the song.
#include "tools/songrender/song_renderer.h"

#include "music/sequencer.h"
#include "music/tone_generator.h"

SongRenderer::SongRenderer(const SongChoice& song, std::uint32_t mutedChannels) : muted(mutedChannels) {
    music.chip.noiseShift = 0x0000FFFF;
    startSongData(music.sequencer, song.bytes.data(), static_cast<std::uint32_t>(song.bytes.size()), song.tuning);
}

bool SongRenderer::nextTick() {
    if (music.sequencer.fault.raised) {
        return false;
    }
    if (rowTicksLeft == 0) {
        rowTicksLeft = stepRow(music.sequencer);
        if (music.sequencer.fault.raised) {
            return false;
        }
        int index = static_cast<int>(music.sequencer.positionCounter) - 1;
        if (music.sequencer.rowCounter == 0 && positionIndex >= 0 && index <= positionIndex) {
            ++loopCount;  // a pattern began at a position not after the last one: the song looped
        }
        positionIndex = index;
        rowIndex = music.sequencer.rowCounter;
    }
    stepTick(music.sequencer, music.chip);
    if (music.sequencer.fault.raised) {
        return false;
    }
    renderTick(music.chip, music.mix, muted);
    --rowTicksLeft;
    ++ticksRendered;
    return true;
}

void SongRenderer::skipToNextPosition() {
    // The next row starts the next position entry, as at the start of the song.
    music.sequencer.firstRow = true;
    rowTicksLeft = 0;
}

bool SongRenderer::faulted() const {
    return music.sequencer.fault.raised;
}

std::string SongRenderer::faultMessage() const {
    return music.sequencer.fault.message;
}
