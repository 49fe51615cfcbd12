// songrender --play: a song played aloud through SDL audio, with a status line and keys.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "tools/songrender/song_file.h"

// Plays the song from its start, or after `skippedTicks` ticks rendered unheard, (for `ticks`
// ticks when given, else until quit) at 44100 Hz,
// 16-bit stereo. Keys on standard input: space pauses, n or the right arrow skips to the next
// position, q quits; Ctrl+C ends it too. The status line goes to `status` when statusShown.
// Returns the exit code: 0, 1 without an audio device, 2 when the song stopped on a fault; the
// one-line message of a failure goes to err.
int playSong(const SongChoice& song, std::uint32_t mutedChannels, std::uint64_t skippedTicks,
             std::optional<std::uint64_t> ticks, std::ostream& status, bool statusShown, std::ostream& err);
