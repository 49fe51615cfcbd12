// The song compiler: parses a song source and lays it out in the song byte format.
#include "music/song_compiler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>

namespace {

constexpr int kMaxInstruments = 15;
constexpr int kMaxOrnaments = 15;
constexpr int kMaxPatterns = 128;
constexpr int kMaxPositions = 255;
constexpr std::size_t kMaxTitle = 64;
constexpr int kMaxPatternRows = 255;
constexpr std::size_t kHeaderEnd = 58;
constexpr std::size_t kMaxSongSize = 65536;
constexpr std::size_t kMaxTableTarget = 32767;  // instrument and ornament offsets are signed 16-bit
const char* const kChannelNames[3] = {"A", "B", "C"};

// A rejected source: the line it names and what is wrong there.
struct SourceError {
    int line;
    std::string message;
};

struct InstrumentRow {
    std::uint16_t word = 0;
    std::uint8_t flags = 0;
    bool hasEnvelopeOffset = false;
    std::int8_t envelopeOffset = 0;
};

struct Instrument {
    std::string name;
    int line = 0;
    std::vector<InstrumentRow> rows;
    int loopRow = -1;  // -1: the loop is the last row
};

struct Ornament {
    std::string name;
    int line = 0;
    std::vector<std::int8_t> offsets;
    int loopIndex = -1;  // -1: the loop is the whole ornament
};

struct Cell {
    enum class Kind { empty, note, noteOff } kind = Kind::empty;
    std::uint8_t note = 0;
    int instrument = 0;  // 1 to 15, 0 = keep
    int ornament = 0;    // 1 to 15, 0 = keep
};

struct PatternRow {
    int line = 0;
    int envelope = 0;  // 1 to 255, 0 = no new value
    Cell cells[3];
};

struct Pattern {
    std::string name;
    int line = 0;
    std::vector<PatternRow> rows;
};

struct Position {
    int line = 0;
    int pattern = 0;
    int speed = 0;  // in force for this position
    std::array<std::int8_t, 3> transpositions{};
};

enum class Block { none, instrument, ornament, pattern, positions };

bool isKeyword(std::string_view word) {
    static const char* const keywords[] = {"instrument", "ornament", "pattern", "positions", "loop", "speed", "vol",
                                           "env",        "envadd",   "noise",   "off",       "zero", "keep"};
    return std::any_of(std::begin(keywords), std::end(keywords), [&](const char* k) { return word == k; });
}

bool isName(std::string_view word) {
    if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) {
        return false;
    }
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

// Splits on blanks.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            ++i;
        }
        if (i > start) {
            result.push_back(text.substr(start, i - start));
        }
    }
    return result;
}

// A comment starts at a '#' that begins a word and runs to the end of the line ("C#4" is a note).
std::string_view stripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t' || line[i - 1] == '|')) {
            return line.substr(0, i);
        }
    }
    return line;
}

int parseNumber(std::string_view token, int line, const std::string& what, int low, int high) {
    std::string_view digits = token;
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
    }
    int value = 0;
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size()) {
        throw SourceError{line, what + " must be a number, not " + quoted(token)};
    }
    if (value < low || value > high) {
        throw SourceError{line, what + " " + std::string(token) + " is outside " + std::to_string(low) + " to " +
                                    std::to_string(high)};
    }
    return value;
}

// "C-0" is note 0, "C#0" note 1, ... "B-7" note 95.
std::optional<int> parseNoteName(std::string_view token) {
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() != 3) {
        return std::nullopt;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G' || (token[1] != '-' && token[1] != '#') || token[2] < '0' || token[2] > '7') {
        return std::nullopt;
    }
    int semitone = semitones[letter - 'A'];
    if (token[1] == '#') {
        if (letter == 'E' || letter == 'B') {
            return std::nullopt;
        }
        ++semitone;
    }
    return 12 * (token[2] - '0') + semitone;
}

bool isEmptyCell(std::string_view cell) {
    return !cell.empty() && std::all_of(cell.begin(), cell.end(), [](char c) { return c == '.' || c == '-'; });
}

class Compiler {
public:
    void parse(std::string_view text);
    const std::string& songTitle() const { return title; }
    std::vector<std::uint8_t> emit();

private:
    void parseLine(int line, std::string_view content);
    void parseInstrumentRow(int line, const std::vector<std::string_view>& tokens);
    void parsePatternRow(int line, std::string_view content);
    Cell parseCell(int line, std::string_view cell, int channel);
    void parsePosition(int line, const std::vector<std::string_view>& tokens);
    void declareName(int line, std::string_view name, bool sound);
    void checkSelections() const;

    std::vector<std::uint8_t> channelStream(const Pattern& pattern, int channel) const;
    std::vector<std::uint8_t> envelopeStream(const Pattern& pattern) const;
    std::vector<std::uint8_t> instrumentBytes(const Instrument& instrument, std::size_t at) const;
    std::vector<std::uint8_t> ornamentBytes(const Ornament& ornament) const;
    std::vector<std::uint8_t> positionBytes(std::size_t& loopEntry) const;

    void parseTitle(int line, std::string_view content);

    Block block = Block::none;
    int lastLine = 0;
    std::string title;
    bool titleSeen = false;
    std::vector<Instrument> instruments;
    std::vector<Ornament> ornaments;
    std::vector<Pattern> patterns;
    std::vector<Position> positions;
    bool positionsSeen = false;
    int loopPosition = -1;
    bool loopPending = false;
    int speed = 0;
    std::map<std::string, int, std::less<>> soundNames;    // instrument or ornament: index
    std::map<std::string, int, std::less<>> patternNames;  // pattern: index
};

void Compiler::parse(std::string_view text) {
    int line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++line;
        const std::string_view raw = text.substr(start, end - start);
        // Tabs and the carriage return of a "\r\n" line end are the only control bytes of a source;
        // any other (in a comment too) is a damaged or binary file, named by its line.
        const auto control = std::find_if(raw.begin(), raw.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F;
        });
        if (control != raw.end()) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(*control));
            throw SourceError{line, "a song source holds no control characters (byte " + std::string(code) +
                                        " in column " + std::to_string(control - raw.begin() + 1) + ")"};
        }
        parseLine(line, stripComment(raw));
        start = end + 1;
    }
    lastLine = line;
    if (loopPending) {
        throw SourceError{line, "'loop' in the positions is not followed by a position"};
    }
    for (const Instrument& instrument : instruments) {
        if (instrument.rows.empty()) {
            throw SourceError{instrument.line, "instrument " + quoted(instrument.name) + " has no rows"};
        }
        if (instrument.loopRow >= static_cast<int>(instrument.rows.size())) {
            throw SourceError{instrument.line,
                              "instrument " + quoted(instrument.name) + "'s 'loop' has no row after it"};
        }
        if (instrument.loopRow >= 0 && instrument.rows.size() - static_cast<std::size_t>(instrument.loopRow) > 255) {
            throw SourceError{instrument.line,
                              "instrument " + quoted(instrument.name) + "'s loop holds more than 255 rows"};
        }
    }
    for (const Ornament& ornament : ornaments) {
        if (ornament.offsets.empty()) {
            throw SourceError{ornament.line, "ornament " + quoted(ornament.name) + " has no offsets"};
        }
        if (ornament.loopIndex >= static_cast<int>(ornament.offsets.size())) {
            throw SourceError{ornament.line, "ornament " + quoted(ornament.name) + "'s 'loop' has no offset after it"};
        }
    }
    for (const Pattern& pattern : patterns) {
        if (pattern.rows.empty()) {
            throw SourceError{pattern.line, "pattern " + quoted(pattern.name) + " has no rows"};
        }
    }
    if (instruments.empty()) {
        throw SourceError{line, "the song has no instrument"};
    }
    if (ornaments.empty()) {
        throw SourceError{line, "the song has no ornament (declare one with the single offset 0)"};
    }
    if (positions.empty()) {
        throw SourceError{line, "the song has no positions"};
    }
    checkSelections();
}

// `title NAME...`: the rest of the line, without its comment and the blanks around it.
void Compiler::parseTitle(int line, std::string_view content) {
    if (titleSeen) {
        throw SourceError{line, "the song has a second 'title'"};
    }
    titleSeen = true;
    std::string_view rest = content.substr(content.find("title") + 5);
    std::size_t first = rest.find_first_not_of(" \t\r");
    std::size_t last = rest.find_last_not_of(" \t\r");
    if (first == std::string_view::npos) {
        throw SourceError{line, "'title' takes the song's name"};
    }
    rest = rest.substr(first, last - first + 1);
    if (rest.size() > kMaxTitle) {
        throw SourceError{line, "a title holds at most " + std::to_string(kMaxTitle) + " bytes"};
    }
    if (std::any_of(rest.begin(), rest.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        throw SourceError{line, "a title holds no control characters"};
    }
    title = std::string(rest);
}

void Compiler::declareName(int line, std::string_view name, bool sound) {
    if (!isName(name) || isKeyword(name) || parseNoteName(name)) {
        throw SourceError{line, quoted(name) + " cannot be a name (letters, digits and '_', not a keyword)"};
    }
    auto& names = sound ? soundNames : patternNames;
    if (names.find(name) != names.end()) {
        throw SourceError{line, quoted(name) + " is declared twice"};
    }
}

void Compiler::parseLine(int line, std::string_view content) {
    std::vector<std::string_view> tokens = words(content);
    if (tokens.empty()) {
        return;
    }
    std::string_view head = tokens[0];
    if (head == "instrument" || head == "ornament" || head == "pattern") {
        if (tokens.size() != 2) {
            throw SourceError{line, "'" + std::string(head) + "' takes one name"};
        }
        bool sound = head != "pattern";
        declareName(line, tokens[1], sound);
        std::string name(tokens[1]);
        if (head == "instrument") {
            if (static_cast<int>(instruments.size()) == kMaxInstruments) {
                throw SourceError{line, "a song holds at most 15 instruments"};
            }
            soundNames[name] = static_cast<int>(instruments.size()) + 1;
            instruments.push_back({name, line, {}, -1});
            block = Block::instrument;
        } else if (head == "ornament") {
            if (static_cast<int>(ornaments.size()) == kMaxOrnaments) {
                throw SourceError{line, "a song holds at most 15 ornaments"};
            }
            soundNames[name] = -(static_cast<int>(ornaments.size()) + 1);
            ornaments.push_back({name, line, {}, -1});
            block = Block::ornament;
        } else {
            if (static_cast<int>(patterns.size()) == kMaxPatterns) {
                throw SourceError{line, "a song holds at most 128 patterns"};
            }
            patternNames[name] = static_cast<int>(patterns.size());
            patterns.push_back({name, line, {}});
            block = Block::pattern;
        }
        return;
    }
    if (head == "title" && block == Block::none) {
        parseTitle(line, content);
        return;
    }
    if (head == "positions") {
        if (tokens.size() != 1) {
            throw SourceError{line, "'positions' stands alone on its line"};
        }
        if (positionsSeen) {
            throw SourceError{line, "the song has a second 'positions' block"};
        }
        positionsSeen = true;
        block = Block::positions;
        return;
    }
    switch (block) {
    case Block::none:
        throw SourceError{line, "expected 'instrument', 'ornament', 'pattern' or 'positions', not " + quoted(head)};
    case Block::instrument: {
        Instrument& instrument = instruments.back();
        if (head == "loop") {
            if (tokens.size() != 1 || instrument.loopRow >= 0) {
                throw SourceError{line, "an instrument has one 'loop' line, alone on its line"};
            }
            instrument.loopRow = static_cast<int>(instrument.rows.size());
            return;
        }
        parseInstrumentRow(line, tokens);
        return;
    }
    case Block::ornament: {
        Ornament& ornament = ornaments.back();
        for (std::string_view token : tokens) {
            if (token == "loop") {
                if (ornament.loopIndex >= 0) {
                    throw SourceError{line, "ornament " + quoted(ornament.name) + " has a second 'loop'"};
                }
                ornament.loopIndex = static_cast<int>(ornament.offsets.size());
                continue;
            }
            if (ornament.offsets.size() == 256) {
                throw SourceError{line, "an ornament holds at most 256 offsets"};
            }
            ornament.offsets.push_back(
                static_cast<std::int8_t>(parseNumber(token, line, "ornament offset", -128, 127)));
        }
        return;
    }
    case Block::pattern:
        parsePatternRow(line, content);
        return;
    case Block::positions:
        parsePosition(line, tokens);
        return;
    }
}

void Compiler::parseInstrumentRow(int line, const std::vector<std::string_view>& tokens) {
    Instrument& instrument = instruments.back();
    if (instrument.rows.size() == 256) {
        throw SourceError{line, "an instrument holds at most 256 rows"};
    }
    InstrumentRow row;
    std::uint16_t pitch = 0;
    if (tokens[0] == "off") {
        pitch = 0x7FF;
    } else if (tokens[0] == "zero") {
        pitch = 0x800;
    } else {
        int offset = parseNumber(tokens[0], line, "pitch offset", -2047, 2046);
        pitch = static_cast<std::uint16_t>(offset & 0xFFF);
    }
    bool level = false;
    bool envelope = false;
    bool envelopeOffset = false;
    bool noise = false;
    int level4 = 0;
    for (std::size_t i = 1; i < tokens.size(); i += 2) {
        std::string_view key = tokens[i];
        if (i + 1 >= tokens.size()) {
            throw SourceError{line, quoted(key) + " needs a value"};
        }
        std::string_view value = tokens[i + 1];
        if (key == "vol" || key == "env") {
            if (level) {
                throw SourceError{line, "a row has either 'vol' or 'env', once"};
            }
            level = true;
            envelope = key == "env";
            if (envelope && value == "keep") {
                level4 = 0;
            } else {
                level4 = envelope ? parseNumber(value, line, "envelope shape", 1, 15)
                                  : parseNumber(value, line, "volume", 0, 15);
            }
        } else if (key == "envadd") {
            if (envelopeOffset) {
                throw SourceError{line, "'envadd' given twice"};
            }
            envelopeOffset = true;
            row.envelopeOffset =
                static_cast<std::int8_t>(parseNumber(value, line, "envelope period offset", -128, 127));
        } else if (key == "noise") {
            if (noise) {
                throw SourceError{line, "'noise' given twice"};
            }
            noise = true;
            int period = parseNumber(value, line, "noise period", 0, 62);
            if (period % 2 != 0) {
                throw SourceError{line, "noise period " + std::string(value) + " is odd: periods are 0, 2, ... 62"};
            }
            row.flags |= static_cast<std::uint8_t>(0x20 | (period / 2));
        } else {
            throw SourceError{line,
                              "unknown instrument row field " + quoted(key) + " (expected vol, env, envadd or noise)"};
        }
    }
    if (!level) {
        throw SourceError{line, "an instrument row needs 'vol N' or 'env S'"};
    }
    if (envelopeOffset && !envelope) {
        throw SourceError{line, "'envadd' works only on a row with 'env'"};
    }
    if (envelope) {
        row.flags |= 0x40;
    }
    if (envelopeOffset) {
        row.flags |= 0x80;
        row.hasEnvelopeOffset = true;
    }
    row.word = static_cast<std::uint16_t>(pitch | (level4 << 12));
    instrument.rows.push_back(row);
}

Cell Compiler::parseCell(int line, std::string_view text, int channel) {
    std::vector<std::string_view> tokens = words(text);
    Cell cell;
    if (tokens.empty()) {
        throw SourceError{
            line, "channel " + std::string(kChannelNames[channel]) + "'s cell is blank: write '.' for no event"};
    }
    if (tokens.size() == 1 && isEmptyCell(tokens[0])) {
        return cell;
    }
    if (tokens[0] == "off") {
        if (tokens.size() != 1) {
            throw SourceError{line, "'off' takes no instrument or ornament"};
        }
        cell.kind = Cell::Kind::noteOff;
        return cell;
    }
    std::optional<int> note = parseNoteName(tokens[0]);
    if (!note) {
        throw SourceError{line, quoted(tokens[0]) + " is not a note (C-0 to B-7, sharps as C#4), 'off' or '.'"};
    }
    cell.kind = Cell::Kind::note;
    cell.note = static_cast<std::uint8_t>(*note);
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        auto found = soundNames.find(tokens[i]);
        if (found == soundNames.end()) {
            throw SourceError{line, "unknown instrument or ornament " + quoted(tokens[i])};
        }
        int& slot = found->second > 0 ? cell.instrument : cell.ornament;
        if (slot != 0) {
            throw SourceError{line, std::string("a note names one ") + (found->second > 0 ? "instrument" : "ornament")};
        }
        slot = found->second > 0 ? found->second : -found->second;
    }
    return cell;
}

void Compiler::parsePatternRow(int line, std::string_view content) {
    Pattern& pattern = patterns.back();
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = content.find('|', start);
        cells.push_back(content.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    if (cells.size() != 4) {
        throw SourceError{line, "a pattern row has four cells: envelope | A | B | C"};
    }
    if (static_cast<int>(pattern.rows.size()) == kMaxPatternRows) {
        throw SourceError{line, "a pattern holds at most 255 rows"};
    }
    PatternRow row;
    row.line = line;
    std::vector<std::string_view> envelope = words(cells[0]);
    if (envelope.size() != 1) {
        throw SourceError{line, "the envelope cell holds one value (1 to 255) or '.'"};
    }
    if (!isEmptyCell(envelope[0])) {
        row.envelope = parseNumber(envelope[0], line, "envelope value", 1, 255);
    }
    for (int channel = 0; channel < 3; ++channel) {
        row.cells[channel] = parseCell(line, cells[channel + 1], channel);
    }
    pattern.rows.push_back(row);
}

void Compiler::parsePosition(int line, const std::vector<std::string_view>& tokens) {
    std::size_t i = 0;
    if (tokens[0] == "loop") {
        if (tokens.size() != 1) {
            throw SourceError{line, "'loop' stands alone on its line"};
        }
        if (loopPosition >= 0 || loopPending) {
            throw SourceError{line, "the positions have a second 'loop'"};
        }
        loopPending = true;
        return;
    }
    if (tokens[0] == "speed") {
        if (tokens.size() < 2) {
            throw SourceError{line, "'speed' needs a value"};
        }
        speed = parseNumber(tokens[1], line, "speed", 1, 63);
        i = 2;
        if (tokens.size() == 2) {
            return;
        }
    }
    auto found = patternNames.find(tokens[i]);
    if (found == patternNames.end()) {
        throw SourceError{line, "unknown pattern " + quoted(tokens[i])};
    }
    if (speed == 0) {
        throw SourceError{line, "the first position needs a speed: write 'speed N' before it"};
    }
    if (static_cast<int>(positions.size()) == kMaxPositions) {
        throw SourceError{line, "a song holds at most 255 positions"};
    }
    Position position;
    position.line = line;
    position.pattern = found->second;
    position.speed = speed;
    std::size_t rest = tokens.size() - i - 1;
    if (rest != 0 && rest != 3) {
        throw SourceError{line, "a position takes three transpositions (A B C) or none"};
    }
    for (std::size_t c = 0; c < rest; ++c) {
        position.transpositions[c] =
            static_cast<std::int8_t>(parseNumber(tokens[i + 1 + c], line, "transposition", -128, 127));
    }
    if (loopPending) {
        loopPosition = static_cast<int>(positions.size());
        loopPending = false;
    }
    positions.push_back(position);
}

// The first note each channel plays must say which instrument and ornament it uses: a song
// inherits the selection of the one before it otherwise.
void Compiler::checkSelections() const {
    // A channel whose first row is empty would start with a wait and go on playing whatever the
    // song before it left sounding.
    if (!positions.empty() && !patterns[positions.front().pattern].rows.empty()) {
        const PatternRow& first = patterns[positions.front().pattern].rows.front();
        for (int channel = 0; channel < 3; ++channel) {
            if (first.cells[channel].kind == Cell::Kind::empty) {
                throw SourceError{first.line, "channel " + std::string(kChannelNames[channel]) +
                                                  " must start the song with a note or 'off'"};
            }
        }
    }
    bool instrumentKnown[3] = {};
    bool ornamentKnown[3] = {};
    bool checked[3] = {};
    for (const Position& position : positions) {
        for (const PatternRow& row : patterns[position.pattern].rows) {
            for (int channel = 0; channel < 3; ++channel) {
                const Cell& cell = row.cells[channel];
                if (checked[channel] || cell.kind != Cell::Kind::note) {
                    continue;
                }
                instrumentKnown[channel] = instrumentKnown[channel] || cell.instrument != 0;
                ornamentKnown[channel] = ornamentKnown[channel] || cell.ornament != 0;
                if (!instrumentKnown[channel] || !ornamentKnown[channel]) {
                    throw SourceError{row.line, "channel " + std::string(kChannelNames[channel]) +
                                                    "'s first note must name its " +
                                                    (instrumentKnown[channel] ? "ornament" : "instrument")};
                }
                checked[channel] = true;
            }
        }
    }
}

void appendWaits(std::vector<std::uint8_t>& out, int rows) {
    while (rows > 0) {
        int n = std::min(rows, 64);
        out.push_back(static_cast<std::uint8_t>(n <= 32 ? 0x5F + n : 0xBF + n));
        rows -= n;
    }
}

std::vector<std::uint8_t> Compiler::channelStream(const Pattern& pattern, int channel) const {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < pattern.rows.size()) {
        const Cell& cell = pattern.rows[i].cells[channel];
        if (cell.kind == Cell::Kind::empty) {
            std::size_t end = i;
            while (end < pattern.rows.size() && pattern.rows[end].cells[channel].kind == Cell::Kind::empty) {
                ++end;
            }
            appendWaits(out, static_cast<int>(end - i));
            i = end;
            continue;
        }
        if (cell.kind == Cell::Kind::noteOff) {
            out.push_back(0x80);
            out.push_back(0x00);
        } else if (cell.instrument != 0 || cell.ornament != 0) {
            out.push_back(static_cast<std::uint8_t>(0x80 + cell.note));
            out.push_back(static_cast<std::uint8_t>((cell.instrument << 4) | cell.ornament));
        } else {
            out.push_back(cell.note);
        }
        ++i;
    }
    return out;
}

std::vector<std::uint8_t> Compiler::envelopeStream(const Pattern& pattern) const {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < pattern.rows.size()) {
        if (pattern.rows[i].envelope != 0) {
            out.push_back(static_cast<std::uint8_t>(pattern.rows[i].envelope));
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pattern.rows.size() && pattern.rows[end].envelope == 0) {
            ++end;
        }
        for (std::size_t rows = end - i; rows > 0;) {
            std::size_t n = std::min<std::size_t>(rows, 256);
            out.push_back(0x00);
            out.push_back(static_cast<std::uint8_t>(n & 0xFF));
            rows -= n;
        }
        i = end;
    }
    return out;
}

std::vector<std::uint8_t> Compiler::instrumentBytes(const Instrument& instrument, std::size_t at) const {
    std::size_t rows = instrument.rows.size();
    std::size_t loopRow = instrument.loopRow >= 0 ? static_cast<std::size_t>(instrument.loopRow) : rows - 1;
    std::size_t loopOffset = at + 4;
    for (std::size_t r = 0; r < loopRow; ++r) {
        loopOffset += instrument.rows[r].hasEnvelopeOffset ? 4 : 3;
    }
    std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(rows - 1), static_cast<std::uint8_t>(loopOffset & 0xFF),
                                     static_cast<std::uint8_t>(loopOffset >> 8),
                                     static_cast<std::uint8_t>(rows - loopRow)};
    for (const InstrumentRow& row : instrument.rows) {
        out.push_back(static_cast<std::uint8_t>(row.word & 0xFF));
        out.push_back(static_cast<std::uint8_t>(row.word >> 8));
        out.push_back(row.flags);
        if (row.hasEnvelopeOffset) {
            out.push_back(static_cast<std::uint8_t>(row.envelopeOffset));
        }
    }
    return out;
}

std::vector<std::uint8_t> Compiler::ornamentBytes(const Ornament& ornament) const {
    std::size_t count = ornament.offsets.size();
    int loopIndex = ornament.loopIndex >= 0 ? ornament.loopIndex : 0;
    std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(count - 1),
                                     static_cast<std::uint8_t>((loopIndex - 1) & 0xFF),
                                     static_cast<std::uint8_t>(count - 1)};
    for (std::int8_t offset : ornament.offsets) {
        out.push_back(static_cast<std::uint8_t>(offset));
    }
    return out;
}

// The position list. A speed byte goes where the speed changes, where a pattern number needs
// one (64 and above), and at the loop position when the song ends at another speed than the one
// the loop position first played at.
std::vector<std::uint8_t> Compiler::positionBytes(std::size_t& loopEntry) const {
    std::vector<std::uint8_t> out;
    int loop = loopPosition >= 0 ? loopPosition : 0;
    int endSpeed = positions.back().speed;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Position& position = positions[i];
        if (static_cast<int>(i) == loop) {
            loopEntry = kHeaderEnd + out.size();
        }
        bool speedByte = i == 0 || position.speed != positions[i - 1].speed || position.pattern >= 64 ||
                         (static_cast<int>(i) == loop && position.speed != endSpeed);
        if (speedByte) {
            out.push_back(static_cast<std::uint8_t>(0x40 | position.speed));
        }
        bool transposed = std::any_of(position.transpositions.begin(), position.transpositions.end(),
                                      [](std::int8_t t) { return t != 0; });
        out.push_back(static_cast<std::uint8_t>(position.pattern | (transposed ? 0x80 : 0)));
        if (transposed) {
            for (std::int8_t t : position.transpositions) {
                out.push_back(static_cast<std::uint8_t>(t));
            }
        }
    }
    return out;
}

void putWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Layout: header, positions, pattern table, instrument and ornament table, then the streams
// (identical streams stored once), the instruments and the ornaments. When that would put an
// instrument or ornament beyond the reach of the table's signed offsets, they go before the
// streams instead.
std::vector<std::uint8_t> Compiler::emit() {
    std::size_t loopEntry = kHeaderEnd;
    std::vector<std::uint8_t> positionList = positionBytes(loopEntry);
    std::size_t patternTable = kHeaderEnd + positionList.size();
    std::size_t soundTable = patternTable + 9 * patterns.size();
    std::size_t bodyStart = soundTable + 64;

    std::vector<std::vector<std::uint8_t>> streams;  // distinct streams in order of first use
    std::vector<std::array<std::size_t, 4>> patternStreams;
    for (const Pattern& pattern : patterns) {
        std::array<std::size_t, 4> ids{};
        for (int s = 0; s < 4; ++s) {
            std::vector<std::uint8_t> stream = s == 0 ? envelopeStream(pattern) : channelStream(pattern, s - 1);
            auto found = std::find(streams.begin(), streams.end(), stream);
            ids[s] = static_cast<std::size_t>(found - streams.begin());
            if (found == streams.end()) {
                streams.push_back(std::move(stream));
            }
        }
        patternStreams.push_back(ids);
    }
    std::size_t streamBytes = 0;
    for (const auto& stream : streams) {
        streamBytes += stream.size();
    }

    auto laySounds = [&](std::size_t at, std::vector<std::size_t>& offsets, std::vector<std::uint8_t>& body) {
        for (const Instrument& instrument : instruments) {
            offsets.push_back(at + body.size());
            std::vector<std::uint8_t> bytes = instrumentBytes(instrument, at + body.size());
            body.insert(body.end(), bytes.begin(), bytes.end());
        }
        for (const Ornament& ornament : ornaments) {
            offsets.push_back(at + body.size());
            std::vector<std::uint8_t> bytes = ornamentBytes(ornament);
            body.insert(body.end(), bytes.begin(), bytes.end());
        }
    };
    std::vector<std::size_t> soundOffsets;
    std::vector<std::uint8_t> soundBody;
    laySounds(bodyStart + streamBytes, soundOffsets, soundBody);
    bool soundsFirst = soundOffsets.back() > kMaxTableTarget;
    if (soundsFirst) {
        soundOffsets.clear();
        soundBody.clear();
        laySounds(bodyStart, soundOffsets, soundBody);
        if (soundOffsets.back() > kMaxTableTarget) {
            throw SourceError{lastLine, "the instruments and ornaments do not fit below offset 32768"};
        }
    }
    std::size_t streamStart = soundsFirst ? bodyStart + soundBody.size() : bodyStart;
    std::size_t total = bodyStart + streamBytes + soundBody.size();
    if (total > kMaxSongSize) {
        throw SourceError{lastLine, "the song needs " + std::to_string(total) + " bytes; at most 65536 fit"};
    }

    std::vector<std::uint8_t> bytes(kHeaderEnd, 0);
    bytes[48] = static_cast<std::uint8_t>(loopPosition >= 0 ? loopPosition : 0);
    bytes[49] = static_cast<std::uint8_t>(positions.size());
    putWord(bytes, 51, loopEntry);
    putWord(bytes, 53, patternTable);
    putWord(bytes, 55, soundTable);
    bytes[57] = static_cast<std::uint8_t>(patterns.size());
    // Appended byte by byte: GCC 12 at -O3 takes a range insert after the header for a write
    // past its end (a false -Warray-bounds).
    std::copy(positionList.begin(), positionList.end(), std::back_inserter(bytes));

    std::vector<std::size_t> streamOffsets;
    for (std::size_t at = streamStart; const auto& stream : streams) {
        streamOffsets.push_back(at);
        at += stream.size();
    }
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        bytes.push_back(static_cast<std::uint8_t>(patterns[p].rows.size() - 1));
        for (std::size_t id : patternStreams[p]) {
            bytes.push_back(static_cast<std::uint8_t>(streamOffsets[id] & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(streamOffsets[id] >> 8));
        }
    }
    // Slots that no note can select point at the first instrument and the first ornament, so
    // that a note-off on a channel that never chose one still reads sound data.
    for (int slot = 0; slot < 32; ++slot) {
        std::size_t instrumentCount = instruments.size();
        std::size_t index = 0;
        if (slot < 16) {
            index = (slot >= 1 && static_cast<std::size_t>(slot) <= instrumentCount) ? slot - 1 : 0;
        } else {
            int number = slot - 16;
            index = instrumentCount +
                    ((number >= 1 && static_cast<std::size_t>(number) <= ornaments.size()) ? number - 1 : 0);
        }
        bytes.push_back(static_cast<std::uint8_t>(soundOffsets[index] & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(soundOffsets[index] >> 8));
    }
    if (soundsFirst) {
        bytes.insert(bytes.end(), soundBody.begin(), soundBody.end());
    }
    for (const auto& stream : streams) {
        bytes.insert(bytes.end(), stream.begin(), stream.end());
    }
    if (!soundsFirst) {
        bytes.insert(bytes.end(), soundBody.begin(), soundBody.end());
    }
    return bytes;
}

}  // namespace

CompiledSong compileSong(std::string_view text, std::string_view fileName) {
    CompiledSong result;
    try {
        Compiler compiler;
        compiler.parse(text);
        result.bytes = compiler.emit();
        result.title = compiler.songTitle();
    } catch (const SourceError& error) {
        result.bytes.clear();
        result.error = std::string(fileName) + ":" + std::to_string(error.line) + ": " + error.message;
    }
    return result;
}

int songTableEntryOfFileName(std::string_view name) {
    if (name.size() < 8 || !name.ends_with(".txt") || name[2] != '-' || name[0] < '0' || name[0] > '9' ||
        name[1] < '0' || name[1] > '9') {
        return 0;
    }
    return (name[0] - '0') * 10 + (name[1] - '0');
}
