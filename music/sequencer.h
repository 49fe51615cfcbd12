// The sequencer: steps a song position by position, row by row and tick by tick, and writes
// the channel settings of every tick into the tone generator's state.
#pragma once

#include <cstdint>

#include "music/period_table.h"
#include "music/sound_chip.h"

struct SequencerChannel {
    std::uint32_t streamOffset = 0;    // next code of the channel's note stream
    std::uint32_t instrumentLoop = 0;  // offset of the current instrument's loop row
    std::uint32_t instrumentRow = 0;   // offset of the instrument row read at the next tick
    std::uint8_t wait = 0;             // rows until the next code is read
    std::uint8_t note = 0;             // 0 to 95, or 255 for note-off
    std::uint8_t selection = 0;        // high nibble instrument, low nibble ornament
    std::uint8_t instrumentCount = 0;  // rows played in the current pass; 255 right after a note
    std::uint8_t instrumentLength = 0;
    std::uint8_t instrumentLoopLength = 0;
    std::uint8_t ornamentEnd = 0;
    std::uint8_t ornamentRestart = 0;
    std::uint8_t ornamentLoopEnd = 0;
    std::uint8_t ornamentPosition = 0;
    std::uint8_t transposition = 0;
};

// Why a song stopped: the offset whose read fell outside the song (or that holds what cannot be
// played) and a one-line message naming it.
struct SongFault {
    bool raised = false;
    std::uint32_t offset = 0;
    char message[128] = {};
};

// The song-wide state. Only the thread that plays the song (the sound thread, or a tool rendering
// it) touches it.
struct Sequencer {
    const std::uint8_t* song = nullptr;
    std::uint32_t songSize = 0;
    SequencerChannel channels[3];    // A, B, C
    std::uint32_t ornament[3] = {};  // offset of each channel's current ornament
    std::uint8_t positionCounter = 0;
    std::uint32_t entryOffset = 0;  // the next position entry
    std::uint8_t speed = 0;
    std::uint32_t patternRecord = 0;
    std::uint8_t rowCounter = 0;
    std::uint32_t envelopeStream = 0;
    std::uint8_t envelopeWait = 0;
    std::uint8_t envBase = 0;
    bool firstRow = false;
    std::uint8_t restartedShape = 0;  // the envelope shape the last stepTick restarted, 0 for none
    SongFault fault;
    std::uint32_t PeriodTable[kPeriodTableSize] = {};  // the song's tuning, built when it starts
};

// Starts song table entry n (2 to 11) from its first position; other numbers are ignored and
// return false.
bool startSong(Sequencer& sequencer, std::uint8_t n);

// Starts a song block that is not in the table (a song file), with the tuning of its period table.
void startSongData(Sequencer& sequencer, const std::uint8_t* song, std::uint32_t size, float tuning);

// Advances by one row and returns the row's tick count (speed). After a fault it returns 1
// and the song stays silent.
std::uint32_t stepRow(Sequencer& sequencer);

// Writes one tick's settings for channels C, B, A into the chip and advances the instruments and
// ornaments. Called speed times after each stepRow.
void stepTick(Sequencer& sequencer, SoundChip& chip);
