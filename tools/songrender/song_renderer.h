// Rendering a song as the game's sound thread does: a music player of its own, fresh, then rows,
// and per row `speed` tick steps, each followed by one rendered block. Renderers are independent:
// several may render at once, each as it would alone.
#pragma once

#include <cstdint>
#include <string>

#include "music/music_player.h"
#include "tools/songrender/song_file.h"

class SongRenderer {
public:
    // Starts the song from its first position. mutedChannels: bit 0 for A, 1 for B, 2 for C.
    // Needs the song to outlive the renderer.
    SongRenderer(const SongChoice& song, std::uint32_t mutedChannels);
    SongRenderer(SongChoice&& song, std::uint32_t mutedChannels) = delete;  // would not outlive it

    // Steps the song by one tick and renders it into player().mix.MixBlock; false, with nothing
    // rendered, once the song has stopped on a fault (faultMessage() says why).
    bool nextTick();
    // Ends the current position: the next tick starts the next one.
    void skipToNextPosition();

    const MusicPlayer& player() const { return music; }
    std::uint64_t ticks() const { return ticksRendered; }
    int position() const { return positionIndex; }  // 0-based index of the position playing
    int row() const { return rowIndex; }            // 0-based row of its pattern
    int loops() const { return loopCount; }         // times the song went back to its loop position
    bool faulted() const;
    std::string faultMessage() const;

private:
    MusicPlayer music;
    std::uint32_t muted;
    std::uint32_t rowTicksLeft = 0;
    std::uint64_t ticksRendered = 0;
    int positionIndex = -1;
    int rowIndex = 0;
    int loopCount = 0;
};
