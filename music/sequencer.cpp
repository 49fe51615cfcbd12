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

Sequencer sequencer;

namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;
constexpr std::uint32_t kFirstEntry = 58;
const char* const kChannelNames[3] = {"A", "B", "C"};

void raise(std::int64_t offset, const char* format, ...) __attribute__((format(printf, 2, 3)));

void raise(std::int64_t offset, const char* format, ...) {
    SongFault& fault = sequencer.fault;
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

bool inside(std::int64_t offset, std::uint32_t count) {
    return offset >= 0 && static_cast<std::uint64_t>(offset) + count <= sequencer.songSize;
}

// True when count bytes at offset lie inside the song; otherwise raises a fault about `what`.
bool need(std::int64_t offset, std::uint32_t count, const char* what, const char* channel = nullptr) {
    if (inside(offset, count)) {
        return true;
    }
    if (channel != nullptr) {
        raise(offset, "channel %s's %s lies outside the song (%u bytes)", channel, what, sequencer.songSize);
    } else {
        raise(offset, "%s lies outside the song (%u bytes)", what, sequencer.songSize);
    }
    return false;
}

std::uint8_t byteAt(std::uint32_t offset) {
    return sequencer.song[offset];
}

std::uint16_t wordAt(std::uint32_t offset) {
    return static_cast<std::uint16_t>(sequencer.song[offset] | (sequencer.song[offset + 1] << 8));
}

void silence(SoundEngine& engine) {
    for (int c = 0; c < 3; ++c) {
        engine.toneOff[c] = kAllOnes;
        engine.noiseOff[c] = kAllOnes;
        engine.volume[c] = 0;
    }
}

// Takes the next position entry and its pattern.
void startPattern() {
    Sequencer& s = sequencer;
    s.envBase = 0;
    if (s.positionCounter >= byteAt(49)) {
        s.positionCounter = byteAt(48);
        s.entryOffset = wordAt(51);
    }
    std::uint32_t entry = s.entryOffset;
    if (!need(s.entryOffset, 1, "a position entry")) {
        return;
    }
    std::uint8_t code = byteAt(s.entryOffset++);
    if ((code & 0x40) != 0) {
        s.speed = code & 0x3F;
        if (!need(s.entryOffset, 1, "a position entry's pattern byte")) {
            return;
        }
        code = byteAt(s.entryOffset++);
    }
    std::uint8_t transpositions[3] = {};
    if ((code & 0x80) != 0) {
        if (!need(s.entryOffset, 3, "a position entry's transpositions")) {
            return;
        }
        for (int c = 0; c < 3; ++c) {
            transpositions[c] = byteAt(s.entryOffset++);
        }
    }
    ++s.positionCounter;
    if (s.speed == 0) {
        raise(entry, "the position entry plays at speed 0, which gives rows without ticks");
        return;
    }
    std::uint32_t record = wordAt(53) + 9u * (code & 0x7F);
    if (!need(record, 9, "a pattern record")) {
        return;
    }
    s.patternRecord = record;
    for (int c = 0; c < 3; ++c) {
        s.channels[c].transposition = transpositions[c];
        s.channels[c].streamOffset = wordAt(record + 3 + 2 * c);
        s.channels[c].wait = 1;
    }
    s.envelopeStream = wordAt(record + 1);
    s.envelopeWait = 1;
    s.rowCounter = 0;
}

void stepEnvelopeStream() {
    Sequencer& s = sequencer;
    if (--s.envelopeWait != 0) {
        return;
    }
    if (!need(s.envelopeStream, 1, "the envelope stream")) {
        return;
    }
    std::uint8_t value = byteAt(s.envelopeStream++);
    if (value != 0) {
        s.envBase = value;
        s.envelopeWait = 1;
        return;
    }
    if (!need(s.envelopeStream, 1, "the envelope stream's count")) {
        return;
    }
    s.envelopeWait = byteAt(s.envelopeStream++);
}

// The table entry of an instrument (0 to 15) or ornament (16 to 31): its offset, or -1 with a
// fault raised when the table itself lies outside the song.
std::int64_t tableEntry(int slot) {
    std::uint32_t at = wordAt(55) + 2u * static_cast<std::uint32_t>(slot);
    if (!need(at, 2, "the instrument and ornament table")) {
        return -1;
    }
    return static_cast<std::int16_t>(wordAt(at));
}

// Loads the channel's instrument and ornament after a note. A note-off loads them too, but its
// choice is never played, so one that lies outside the song is then simply not loaded.
void loadSounds(int c, bool noteOff) {
    Sequencer& s = sequencer;
    SequencerChannel& channel = s.channels[c];
    int instrument = channel.selection >> 4;
    int ornament = channel.selection & 15;
    std::int64_t at = tableEntry(instrument);
    if (s.fault.raised) {
        return;
    }
    if (inside(at, 4)) {
        channel.instrumentLength = byteAt(static_cast<std::uint32_t>(at));
        channel.instrumentLoop = wordAt(static_cast<std::uint32_t>(at) + 1);
        channel.instrumentLoopLength = byteAt(static_cast<std::uint32_t>(at) + 3);
        channel.instrumentRow = static_cast<std::uint32_t>(at) + 4;
    } else if (!noteOff) {
        raise(at, "channel %s selects instrument %d, which lies outside the song (%u bytes)", kChannelNames[c],
              instrument, s.songSize);
        return;
    }
    at = tableEntry(16 + ornament);
    if (s.fault.raised) {
        return;
    }
    if (inside(at, 3)) {
        s.ornament[c] = static_cast<std::uint32_t>(at);
        channel.ornamentEnd = byteAt(static_cast<std::uint32_t>(at));
        channel.ornamentRestart = byteAt(static_cast<std::uint32_t>(at) + 1);
        channel.ornamentLoopEnd = byteAt(static_cast<std::uint32_t>(at) + 2);
        channel.ornamentPosition = 0;
    } else if (!noteOff) {
        raise(at, "channel %s selects ornament %d, which lies outside the song (%u bytes)", kChannelNames[c], ornament,
              s.songSize);
    }
}

void stepChannelStream(int c) {
    SequencerChannel& channel = sequencer.channels[c];
    if (--channel.wait != 0) {
        return;
    }
    if (!need(channel.streamOffset, 1, "note stream", kChannelNames[c])) {
        return;
    }
    std::uint8_t code = byteAt(channel.streamOffset++);
    if ((code & 0x7F) >= 96) {
        channel.wait = static_cast<std::uint8_t>(code < 0x80 ? code - 95 : code - 191);
        return;
    }
    channel.note = code & 0x7F;
    channel.wait = 1;
    channel.instrumentCount = 255;
    bool noteOff = false;
    if (code >= 0x80) {
        if (!need(channel.streamOffset, 1, "note stream", kChannelNames[c])) {
            return;
        }
        std::uint8_t extra = byteAt(channel.streamOffset++);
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
    loadSounds(c, noteOff);
}

// One channel's settings for this tick; false after a fault.
bool tickChannel(SoundEngine& engine, int c) {
    Sequencer& s = sequencer;
    SequencerChannel& channel = s.channels[c];
    engine.noiseOff[c] = kAllOnes;
    engine.toneOff[c] = 0;
    if (channel.note == 255) {
        engine.toneOff[c] = kAllOnes;
        engine.volume[c] = 0;
        return true;
    }
    std::uint32_t offsetAt = s.ornament[c] + 3 + channel.ornamentPosition;
    if (!need(offsetAt, 1, "ornament", kChannelNames[c])) {
        return false;
    }
    std::uint32_t index = static_cast<std::uint8_t>(byteAt(offsetAt) + channel.transposition + channel.note) & 0x7F;

    std::uint32_t row = channel.instrumentRow;
    if (!need(row, 3, "instrument row", kChannelNames[c])) {
        return false;
    }
    std::uint16_t w = wordAt(row);
    std::uint8_t flags = byteAt(row + 2);
    bool offsetByte = (flags & 0xC0) == 0xC0;
    if (offsetByte && !need(row + 3, 1, "instrument row", kChannelNames[c])) {
        return false;
    }
    engine.tonePeriod[c] = (notePeriod(index) + w) & 0xFFF;
    if ((w & 0xFFF) == 0x7FF) {
        engine.toneOff[c] = kAllOnes;
        engine.tonePeriod[c] = 0;
    } else if ((w & 0xFFF) == 0x800) {
        engine.tonePeriod[c] = 0;
    }
    if ((flags & 0x40) != 0) {
        std::uint8_t shape = static_cast<std::uint8_t>(w >> 12);
        if (shape != 0) {
            restartEnvelope(engine, shape);
            s.restartedShape = shape;
        }
        engine.volume[c] = 16;
        if (offsetByte) {
            std::int8_t offset = static_cast<std::int8_t>(byteAt(row + 3));
            if (s.envBase != 0) {
                engine.envPeriod = static_cast<std::uint32_t>(static_cast<std::int32_t>(s.envBase) + offset);
            }
        } else if (s.envBase != 0) {
            engine.envPeriod = s.envBase;
        }
    } else {
        engine.volume[c] = w >> 12;
    }
    if ((flags & 0x20) != 0) {
        engine.noisePeriod = (flags & 0x1Fu) * 2;
        engine.noiseOff[c] = 0;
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

bool startSong(std::uint8_t n) {
    if (n < 2 || n > 11) {
        return false;
    }
    const SongTableEntry& entry = SongTable[n - 1];
    startSongData(entry.song, entry.size, entry.tuning);
    return true;
}

void startSongData(const std::uint8_t* song, std::uint32_t size, float tuning) {
    Sequencer& s = sequencer;
    s.song = song;
    s.songSize = song != nullptr ? size : 0;
    s.fault = SongFault{};
    buildPeriodTable(tuning);
    s.positionCounter = 0;
    s.entryOffset = kFirstEntry;
    s.firstRow = true;
    if (s.songSize < kFirstEntry) {
        raise(s.songSize, "the song ends here, inside its 58-byte header");
    }
}

std::uint32_t stepRow() {
    Sequencer& s = sequencer;
    if (s.fault.raised) {
        return 1;
    }
    if (!s.firstRow) {
        ++s.rowCounter;
    }
    if (s.firstRow || s.rowCounter > byteAt(s.patternRecord)) {
        s.firstRow = false;
        startPattern();
    }
    if (!s.fault.raised) {
        stepEnvelopeStream();
    }
    for (int c = 2; c >= 0 && !s.fault.raised; --c) {
        stepChannelStream(c);
    }
    return s.fault.raised ? 1 : s.speed;
}

void stepTick(SoundEngine& engine) {
    Sequencer& s = sequencer;
    s.restartedShape = 0;
    for (int c = 2; c >= 0 && !s.fault.raised; --c) {
        tickChannel(engine, c);
    }
    if (s.fault.raised) {
        silence(engine);
    }
}
