// The sound output stream: DirectSound set-up, the sound thread and shut-down.
#pragma once

#include "music/music_player.h"
#include "music/sound_engine.h"
#include "platform/result.h"
#include "platform/window_types.h"

inline constexpr std::uint32_t kBlockBytes = 3528;                // one tick: 882 frames of 4 bytes
inline constexpr std::uint32_t kStreamBytes = 100 * kBlockBytes;  // the ring: two seconds

// Creates the DirectSound object and the looping stream buffer; 0 on success, else the failing
// call's code (0 is never returned for a failure of a call that has one).
platform::Result setUpSound(SoundEngine& engine, platform::WindowHandle mainWindow);

// The sound thread's routine; its argument is the SoundEngine. It plays the requested songs and
// effects on the live game's music player (game().music). Never returns.
void soundLoop(void* engine);

// Waits until the slot at writeOffset is the next one the stream needs, then copies the block (a
// tick's MixBlock) into it and moves writeOffset on by one slot. A failed lock drops the block.
void writeBlock(SoundEngine& engine, const std::uint32_t (&block)[kFramesPerTick]);

// Fills the whole stream buffer with silence, if there is one.
void clearStream(SoundEngine& engine);

// Stops playback and clears the stream buffer, if there is one.
void stopStream(SoundEngine& engine);

// Ends the sound thread, stops and clears the stream and releases the sound objects.
void shutDownSound(SoundEngine& engine);
