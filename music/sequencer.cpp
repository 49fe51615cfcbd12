// The sequencer: position list, patterns, note and envelope streams, instruments and ornaments.
//
// Every read of the song is checked against the song's size, since a song file from outside is
// untrusted: a read that would fall outside raises a SongFault naming the offset, and the song
// goes silent instead of reading on.
#include "music/sequencer.h"

#include <cstdarg>
#include <cstdio>

#include "music/period_table.h"
#include "music/song_table.h"
#include "music/tone_generator.h"

namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;
constexpr std::uint32_t kFirstEntry = 58;
const char* const kChannelNames[3] = {"A", "B", "C"};

void raise(Sequencer& s, std::int64_t offset, const char* format, ...) __attribute__((format(printf, 3, 4)));

void raise(Sequencer& s, std::int64_t offset, const char* format, ...) {
    SongFault& fault = s.fault;
    if (fault.raised) {
        return;
    }
    fault.raised = true;
    fault.offset = static_cast<std::uint32_t>(offset);
    int used = std::snprintf(fault.message, sizeof fault.message, "offset %lld: ", static_cast<long long>(offset));
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(fault.message + used, sizeof fault.message - static_cast<std::size_t>(used), format, arguments);
    va_end(arguments);
}

bool inside(const Sequencer& s, std::int64_t offset, std::uint32_t count) {
    return offset >= 0 && static_cast<std::uint64_t>(offset) + count <= s.songSize;
}

// True when count bytes at offset lie inside the song; otherwise raises a fault about `what`.
bool need(Sequencer& s, std::int64_t offset, std::uint32_t count, const char* what, const char* channel = nullptr) {
    if (inside(s, offset, count)) {
        return true;
    }
    if (channel != nullptr) {
        raise(s, offset, "channel %s's %s lies outside the song (%u bytes)", channel, what, s.songSize);
    } else {
        raise(s, offset, "%s lies outside the song (%u bytes)", what, s.songSize);
    }
    return false;
}

std::uint8_t byteAt(const Sequencer& s, std::uint32_t offset) {
    return s.song[offset];
}

std::uint16_t wordAt(const Sequencer& s, std::uint32_t offset) {
    return static_cast<std::uint16_t>(s.song[offset] | (s.song[offset + 1] << 8));
}

void silence(SoundChip& chip) {
    for (int c = 0; c < 3; ++c) {
        chip.toneOff[c] = kAllOnes;
        chip.noiseOff[c] = kAllOnes;
        chip.volume[c] = 0;
    }
}

// Takes the next position entry and its pattern.
void startPattern(Sequencer& s) {
    s.envBase = 0;
    if (s.positionCounter >= byteAt(s, 49)) {
        s.positionCounter = byteAt(s, 48);
        s.entryOffset = wordAt(s, 51);
    }
    std::uint32_t entry = s.entryOffset;
    if (!need(s, s.entryOffset, 1, "a position entry")) {
        return;
    }
    std::uint8_t code = byteAt(s, s.entryOffset++);
    if ((code & 0x40) != 0) {
        s.speed = code & 0x3F;
        if (!need(s, s.entryOffset, 1, "a position entry's pattern byte")) {
            return;
        }
        code = byteAt(s, s.entryOffset++);
    }
    std::uint8_t transpositions[3] = {};
    if ((code & 0x80) != 0) {
        if (!need(s, s.entryOffset, 3, "a position entry's transpositions")) {
            return;
        }
        for (int c = 0; c < 3; ++c) {
            transpositions[c] = byteAt(s, s.entryOffset++);
        }
    }
    ++s.positionCounter;
    if (s.speed == 0) {
        raise(s, entry, "the position entry plays at speed 0, which gives rows without ticks");
        return;
    }
    std::uint32_t record = wordAt(s, 53) + 9u * (code & 0x7F);
    if (!need(s, record, 9, "a pattern record")) {
        return;
    }
    s.patternRecord = record;
    for (int c = 0; c < 3; ++c) {
        s.channels[c].transposition = transpositions[c];
        s.channels[c].streamOffset = wordAt(s, record + 3 + 2 * c);
        s.channels[c].wait = 1;
    }
    s.envelopeStream = wordAt(s, record + 1);
    s.envelopeWait = 1;
    s.rowCounter = 0;
}

void stepEnvelopeStream(Sequencer& s) {
    if (--s.envelopeWait != 0) {
        return;
    }
    if (!need(s, s.envelopeStream, 1, "the envelope stream")) {
        return;
    }
    std::uint8_t value = byteAt(s, s.envelopeStream++);
    if (value != 0) {
        s.envBase = value;
        s.envelopeWait = 1;
        return;
    }
    if (!need(s, s.envelopeStream, 1, "the envelope stream's count")) {
        return;
    }
    s.envelopeWait = byteAt(s, s.envelopeStream++);
}

// The table entry of an instrument (0 to 15) or ornament (16 to 31): its offset, or -1 with a
// fault raised when the table itself lies outside the song.
std::int64_t tableEntry(Sequencer& s, int slot) {
    std::uint32_t at = wordAt(s, 55) + 2u * static_cast<std::uint32_t>(slot);
    if (!need(s, at, 2, "the instrument and ornament table")) {
        return -1;
    }
    return static_cast<std::int16_t>(wordAt(s, at));
}

// Loads the channel's instrument and ornament after a note. A note-off loads them too, but its
// choice is never played, so one that lies outside the song is then simply not loaded.
void loadSounds(Sequencer& s, int c, bool noteOff) {
    SequencerChannel& channel = s.channels[c];
    int instrument = channel.selection >> 4;
    int ornament = channel.selection & 15;
    std::int64_t at = tableEntry(s, instrument);
    if (s.fault.raised) {
        return;
    }
    if (inside(s, at, 4)) {
        channel.instrumentLength = byteAt(s, static_cast<std::uint32_t>(at));
        channel.instrumentLoop = wordAt(s, static_cast<std::uint32_t>(at) + 1);
        channel.instrumentLoopLength = byteAt(s, static_cast<std::uint32_t>(at) + 3);
        channel.instrumentRow = static_cast<std::uint32_t>(at) + 4;
    } else if (!noteOff) {
        raise(s, at, "channel %s selects instrument %d, which lies outside the song (%u bytes)", kChannelNames[c],
              instrument, s.songSize);
        return;
    }
    at = tableEntry(s, 16 + ornament);
    if (s.fault.raised) {
        return;
    }
    if (inside(s, at, 3)) {
        s.ornament[c] = static_cast<std::uint32_t>(at);
        channel.ornamentEnd = byteAt(s, static_cast<std::uint32_t>(at));
        channel.ornamentRestart = byteAt(s, static_cast<std::uint32_t>(at) + 1);
        channel.ornamentLoopEnd = byteAt(s, static_cast<std::uint32_t>(at) + 2);
        channel.ornamentPosition = 0;
    } else if (!noteOff) {
        raise(s, at, "channel %s selects ornament %d, which lies outside the song (%u bytes)", kChannelNames[c],
              ornament, s.songSize);
    }
}

void stepChannelStream(Sequencer& s, int c) {
    SequencerChannel& channel = s.channels[c];
    if (--channel.wait != 0) {
        return;
    }
    if (!need(s, channel.streamOffset, 1, "note stream", kChannelNames[c])) {
        return;
    }
    std::uint8_t code = byteAt(s, channel.streamOffset++);
    if ((code & 0x7F) >= 96) {
        channel.wait = static_cast<std::uint8_t>(code < 0x80 ? code - 95 : code - 191);
        return;
    }
    channel.note = code & 0x7F;
    channel.wait = 1;
    channel.instrumentCount = 255;
    bool noteOff = false;
    if (code >= 0x80) {
        if (!need(s, channel.streamOffset, 1, "note stream", kChannelNames[c])) {
            return;
        }
        std::uint8_t extra = byteAt(s, channel.streamOffset++);
        if (extra == 0) {
            channel.note = 255;
            noteOff = true;
        }
        if ((extra & 0x0F) != 0) {
            channel.selection = static_cast<std::uint8_t>((channel.selection & 0xF0) | (extra & 0x0F));
        }
        if ((extra & 0xF0) != 0) {
            channel.selection = static_cast<std::uint8_t>((channel.selection & 0x0F) | (extra & 0xF0));
        }
    }
    loadSounds(s, c, noteOff);
}

// One channel's settings for this tick; false after a fault.
bool tickChannel(Sequencer& s, SoundChip& chip, int c) {
    SequencerChannel& channel = s.channels[c];
    chip.noiseOff[c] = kAllOnes;
    chip.toneOff[c] = 0;
    if (channel.note == 255) {
        chip.toneOff[c] = kAllOnes;
        chip.volume[c] = 0;
        return true;
    }
    std::uint32_t offsetAt = s.ornament[c] + 3 + channel.ornamentPosition;
    if (!need(s, offsetAt, 1, "ornament", kChannelNames[c])) {
        return false;
    }
    std::uint32_t index = static_cast<std::uint8_t>(byteAt(s, offsetAt) + channel.transposition + channel.note) & 0x7F;

    std::uint32_t row = channel.instrumentRow;
    if (!need(s, row, 3, "instrument row", kChannelNames[c])) {
        return false;
    }
    std::uint16_t w = wordAt(s, row);
    std::uint8_t flags = byteAt(s, row + 2);
    bool offsetByte = (flags & 0xC0) == 0xC0;
    if (offsetByte && !need(s, row + 3, 1, "instrument row", kChannelNames[c])) {
        return false;
    }
    chip.tonePeriod[c] = (notePeriod(s.PeriodTable, index) + w) & 0xFFF;
    if ((w & 0xFFF) == 0x7FF) {
        chip.toneOff[c] = kAllOnes;
        chip.tonePeriod[c] = 0;
    } else if ((w & 0xFFF) == 0x800) {
        chip.tonePeriod[c] = 0;
    }
    if ((flags & 0x40) != 0) {
        std::uint8_t shape = static_cast<std::uint8_t>(w >> 12);
        if (shape != 0) {
            restartEnvelope(chip, shape);
            s.restartedShape = shape;
        }
        chip.volume[c] = 16;
        if (offsetByte) {
            std::int8_t offset = static_cast<std::int8_t>(byteAt(s, row + 3));
            if (s.envBase != 0) {
                chip.envPeriod = static_cast<std::uint32_t>(static_cast<std::int32_t>(s.envBase) + offset);
            }
        } else if (s.envBase != 0) {
            chip.envPeriod = s.envBase;
        }
    } else {
        chip.volume[c] = w >> 12;
    }
    if ((flags & 0x20) != 0) {
        chip.noisePeriod = (flags & 0x1Fu) * 2;
        chip.noiseOff[c] = 0;
    }

    ++channel.instrumentCount;
    if (channel.instrumentCount >= channel.instrumentLength) {
        channel.instrumentLength = channel.instrumentLoopLength;
        channel.instrumentCount = 0;
        channel.instrumentRow = channel.instrumentLoop;
    } else {
        channel.instrumentRow = row + (offsetByte ? 4 : 3);
    }
    if (channel.ornamentPosition >= channel.ornamentEnd) {
        channel.ornamentEnd = channel.ornamentLoopEnd;
        channel.ornamentPosition = channel.ornamentRestart;
    }
    ++channel.ornamentPosition;
    return true;
}

}  // namespace

bool startSong(Sequencer& sequencer, std::uint8_t n) {
    if (n < 2 || n > 11) {
        return false;
    }
    const SongTableEntry& entry = SongTable[n - 1];
    startSongData(sequencer, entry.song, entry.size, entry.tuning);
    return true;
}

void startSongData(Sequencer& s, const std::uint8_t* song, std::uint32_t size, float tuning) {
    s.song = song;
    s.songSize = song != nullptr ? size : 0;
    s.fault = SongFault{};
    buildPeriodTable(s.PeriodTable, tuning);
    s.positionCounter = 0;
    s.entryOffset = kFirstEntry;
    s.firstRow = true;
    if (s.songSize < kFirstEntry) {
        raise(s, s.songSize, "the song ends here, inside its 58-byte header");
    }
}

std::uint32_t stepRow(Sequencer& s) {
    if (s.fault.raised) {
        return 1;
    }
    if (!s.firstRow) {
        ++s.rowCounter;
    }
    if (s.firstRow || s.rowCounter > byteAt(s, s.patternRecord)) {
        s.firstRow = false;
        startPattern(s);
    }
    if (!s.fault.raised) {
        stepEnvelopeStream(s);
    }
    for (int c = 2; c >= 0 && !s.fault.raised; --c) {
        stepChannelStream(s, c);
    }
    return s.fault.raised ? 1 : s.speed;
}

void stepTick(Sequencer& s, SoundChip& chip) {
    s.restartedShape = 0;
    for (int c = 2; c >= 0 && !s.fault.raised; --c) {
        tickChannel(s, chip, c);
    }
    if (s.fault.raised) {
        silence(chip);
    }
}
