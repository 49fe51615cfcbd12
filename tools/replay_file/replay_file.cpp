// Writing and reading the text of a played game's recording.
#include "tools/replay_file/replay_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/key_names.h"
#include "core/level_text.h"
#include "tools/level_file/level_file.h"

namespace replay {

namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;
constexpr std::size_t kMostBytes = 256u << 20;  // about 40 hours of keys changing every frame
constexpr std::string_view kDigestWord = "digest ";

struct EventName {
    EventKind kind;
    std::string_view name;
};
constexpr EventName kEventNames[] = {
    {EventKind::focusLost, "focus-lost"},   {EventKind::focusRegained, "focus-regained"},
    {EventKind::minimized, "minimized"},    {EventKind::restored, "restored"},
    {EventKind::fullScreen, "full-screen"}, {EventKind::windowed, "windowed"},
    {EventKind::refreshRate, "rate"},
};

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t value = 0xcbf29ce484222325ull) {
    for (const char c : bytes) {
        value = (value ^ static_cast<unsigned char>(c)) * kFnvPrime;
    }
    return value;
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t begin = line.find_first_not_of(' ', at);
        if (begin == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find(' ', begin), line.size());
        result.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return result;
}

// A decimal of digits only within [minimum, maximum].
std::optional<std::uint64_t> number(std::string_view text, std::uint64_t minimum, std::uint64_t maximum) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> hexNumber(std::string_view text) {
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoull(std::string(text), nullptr, 16);
}

// The line-by-line reader of the body: each fault throws the "NAME:LINE: ..." text.
class BodyReader {
public:
    BodyReader(std::string_view body, const std::string& name) : body_(body), name_(name) {}

    bool atEnd() const { return at_ >= body_.size(); }
    std::string_view next() {
        const std::size_t end = std::min(body_.find('\n', at_), body_.size());
        const std::string_view line = body_.substr(at_, end - at_);
        at_ = end + 1;
        ++line_;
        return line;
    }
    std::string_view peek() const {
        const std::size_t end = std::min(body_.find('\n', at_), body_.size());
        return body_.substr(at_, end - at_);
    }
    int line() const { return line_; }
    const std::string& name() const { return name_; }
    [[noreturn]] void fail(const std::string& message) const {
        throw name_ + ":" + std::to_string(line_) + ": " + message;
    }
    // The value of a "WORD VALUE" line that must come next.
    std::uint64_t field(std::string_view word, std::uint64_t minimum, std::uint64_t maximum) {
        const std::vector<std::string_view> parts = words(next());
        if (parts.size() != 2 || parts[0] != word) {
            fail("expected '" + std::string(word) + " N'");
        }
        const auto value = number(parts[1], minimum, maximum);
        if (!value) {
            fail("expected '" + std::string(word) + " N' with N from " + std::to_string(minimum) + " to " +
                 std::to_string(maximum));
        }
        return *value;
    }

private:
    std::string_view body_;
    const std::string& name_;
    std::size_t at_ = 0;
    int line_ = 1;  // the magic line is line 1
};

// A key by its name in the key table, or 0xNN for a code no key name has.
std::string keyText(std::uint8_t code) {
    const std::string_view name = keyNameOfCode(code);
    if (!name.empty()) {
        return std::string(name);
    }
    char text[5];
    std::snprintf(text, sizeof text, "0x%02x", code);
    return text;
}

std::optional<std::uint8_t> keyOfText(std::string_view text) {
    if (text.size() == 4 && text.substr(0, 2) == "0x" &&
        text.substr(2).find_first_not_of("0123456789abcdef") == std::string_view::npos) {
        const auto code = static_cast<std::uint8_t>(std::stoul(std::string(text.substr(2)), nullptr, 16));
        if (code != 0 && keyNameOfCode(code).empty()) {
            return code;
        }
        return std::nullopt;
    }
    return keyCodeOfName(text);
}

std::string levelsText(const std::array<LevelData, kLevelCount>& levels) {
    std::string text;
    for (int level = 0; level < kLevelCount; ++level) {
        text += "level " + std::to_string(level + 1) + "\n";
        const std::string cells = levelCellCharacters(levels[static_cast<std::size_t>(level)]);
        for (int row = 0; row < 20; ++row) {
            text.append(cells, static_cast<std::size_t>(row) * 30, 30);
            text += '\n';
        }
    }
    return text;
}

Recording parseBody(BodyReader& reader) {
    Recording recording;
    {
        const std::vector<std::string_view> parts = words(reader.next());
        if (parts.size() != 2 || parts[0] != "build" ||
            (parts[1] != "standard" && parts[1] != "early" && parts[1] != "full")) {
            reader.fail("expected 'build standard', 'build early' or 'build full'");
        }
        recording.build = std::string(parts[1]);
    }
    recording.refreshRate = static_cast<std::uint32_t>(reader.field("refresh", 1, 1000));
    recording.startLevel = static_cast<std::uint32_t>(reader.field("start-level", 0, kLevelCount));
    recording.frames = static_cast<std::uint32_t>(reader.field("frames", 1, 0xFFFFFFFF));
    {
        const std::vector<std::string_view> parts = words(reader.next());
        const auto digest = parts.size() == 2 && parts[0] == "state-digest" ? hexNumber(parts[1]) : std::nullopt;
        if (!digest) {
            reader.fail("expected 'state-digest' and 16 hexadecimal digits");
        }
        recording.stateDigest = *digest;
    }
    if (reader.next() != "levels") {
        reader.fail("expected 'levels'");
    }
    const int levelsLine = reader.line();
    std::string levels;
    while (!reader.atEnd() && reader.peek() != "keys") {
        levels += reader.next();
        levels += '\n';
    }
    const LevelTextResult packed = packLevelText(levels);
    if (packed.problem != LevelTextProblem::none) {
        throw reader.name() + ":" + std::to_string(levelsLine + std::max(packed.line, 1)) +
            ": levels: " + describe(packed.problem);
    }
    recording.levels = packed.levels;
    if (reader.atEnd()) {
        reader.fail("expected 'keys'");
    }
    reader.next();
    std::uint32_t lastFrame = 0;
    while (!reader.atEnd() && reader.peek() != "events") {
        const std::vector<std::string_view> parts = words(reader.next());
        const auto frame = parts.empty() ? std::nullopt : number(parts[0], 1, recording.frames);
        if (!frame) {
            reader.fail("expected a key line 'FRAME KEY...' with FRAME from 1 to " + std::to_string(recording.frames));
        }
        if (*frame <= lastFrame) {
            reader.fail("frame " + std::string(parts[0]) + " does not come after the previous key line's");
        }
        lastFrame = static_cast<std::uint32_t>(*frame);
        KeySnapshot snapshot{lastFrame, {}};
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const auto code = keyOfText(parts[i]);
            if (!code) {
                reader.fail("unknown key '" + std::string(parts[i]) + "'");
            }
            snapshot.down.push_back(*code);
        }
        recording.keys.push_back(std::move(snapshot));
    }
    if (!reader.atEnd()) {
        reader.next();
    }
    std::uint32_t lastEvent = 0;
    while (!reader.atEnd()) {
        const std::vector<std::string_view> parts = words(reader.next());
        const auto frame = parts.size() < 2 ? std::nullopt : number(parts[0], 1, std::uint64_t{recording.frames} + 1);
        if (!frame || *frame < lastEvent) {
            reader.fail("expected an event line 'FRAME EVENT', frames in order");
        }
        lastEvent = static_cast<std::uint32_t>(*frame);
        const EventName* named = nullptr;
        for (const EventName& candidate : kEventNames) {
            if (candidate.name == parts[1]) {
                named = &candidate;
            }
        }
        if (named == nullptr) {
            reader.fail("unknown event '" + std::string(parts[1]) + "'");
        }
        Event event{lastEvent, named->kind, 0};
        const std::size_t count = named->kind == EventKind::refreshRate ? 3 : 2;
        if (parts.size() != count) {
            reader.fail(named->kind == EventKind::refreshRate ? "expected 'FRAME rate HZ'"
                                                              : "unexpected '" + std::string(parts[2]) + "'");
        }
        if (named->kind == EventKind::refreshRate) {
            const auto rate = number(parts[2], 1, 1000);
            if (!rate) {
                reader.fail("expected 'FRAME rate HZ' with HZ from 1 to 1000");
            }
            event.rate = static_cast<std::uint32_t>(*rate);
        }
        recording.events.push_back(event);
    }
    return recording;
}

}  // namespace

void StateDigest::add(std::string_view line) {
    value_ = fnv1a(line, value_);
    value_ = fnv1a("\n", value_);
}

std::string_view eventName(EventKind kind) {
    for (const EventName& event : kEventNames) {
        if (event.kind == kind) {
            return event.name;
        }
    }
    return {};
}

std::string formatRecording(const Recording& recording) {
    std::string text = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
    text += "build " + recording.build + "\n";
    text += "refresh " + std::to_string(recording.refreshRate) + "\n";
    text += "start-level " + std::to_string(recording.startLevel) + "\n";
    text += "frames " + std::to_string(recording.frames) + "\n";
    text += "state-digest " + hex(recording.stateDigest) + "\n";
    text += "levels\n";
    text += levelsText(recording.levels);
    text += "keys\n";
    for (const KeySnapshot& snapshot : recording.keys) {
        text += std::to_string(snapshot.frame);
        for (const std::uint8_t code : snapshot.down) {
            text += ' ';
            text += keyText(code);
        }
        text += '\n';
    }
    if (!recording.events.empty()) {
        text += "events\n";
        for (const Event& event : recording.events) {
            text += std::to_string(event.frame);
            text += ' ';
            text += eventName(event.kind);
            if (event.kind == EventKind::refreshRate) {
                text += ' ';
                text += std::to_string(event.rate);
            }
            text += '\n';
        }
    }
    return sealRecordingText(std::move(text));
}

std::string sealRecordingText(std::string text) {
    text += std::string(kDigestWord) + hex(fnv1a(text)) + "\n";
    return text;
}

ReadResult parseRecording(std::string_view text, const std::string& name) {
    ReadResult result;
    const std::size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    const std::string magic = std::string(kMagic) + " ";
    if (first.substr(0, magic.size()) != magic) {
        result.error =
            name + ": not a gameapp replay (it does not begin with '" + magic + std::to_string(kFormatVersion) + "')";
        return result;
    }
    const auto version = number(first.substr(magic.size()), 0, 999999);
    if (!version) {
        result.error = name + ": not a gameapp replay (its first line has no format version)";
        return result;
    }
    if (*version != kFormatVersion) {
        result.error = name + ": a replay of format version " + std::to_string(*version) +
                       "; this build reads version " + std::to_string(kFormatVersion);
        return result;
    }
    // The last line holds the digest of everything before it: a file cut short or changed in
    // any byte is refused as a whole.
    const std::size_t lastStart =
        text.size() >= 2 && text.back() == '\n' ? text.rfind('\n', text.size() - 2) : std::string_view::npos;
    const std::string_view last = lastStart == std::string_view::npos
                                      ? std::string_view()
                                      : text.substr(lastStart + 1, text.size() - lastStart - 2);
    const auto digest =
        last.substr(0, kDigestWord.size()) == kDigestWord ? hexNumber(last.substr(kDigestWord.size())) : std::nullopt;
    if (!digest) {
        result.error = name + ": damaged: it does not end with its digest line (cut short?)";
        return result;
    }
    const std::string_view body = text.substr(0, lastStart + 1);
    if (fnv1a(body) != *digest) {
        result.error = name + ": damaged: its contents do not match its digest line";
        return result;
    }
    BodyReader reader(body.substr(firstEnd + 1, body.size() - firstEnd - 2), name);
    try {
        result.recording = parseBody(reader);
    } catch (const std::string& error) {
        result.error = error;
    }
    return result;
}

ReadResult readRecording(const std::string& path) {
    ReadResult result;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        result.error = path + ": cannot be read";
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.error = path + ": not a regular file";
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.error = path + ": cannot be read";
        return result;
    }
    std::string text;
    char buffer[65536];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMostBytes) {
            result.error = path + ": too long for a replay (more than " + std::to_string(kMostBytes >> 20) + " MB)";
            return result;
        }
    }
    if (file.bad()) {
        result.error = path + ": cannot be read";
        return result;
    }
    return parseRecording(text, path);
}

std::string replayObstacle(const Recording& recording, const std::string& name) {
    for (const Event& event : recording.events) {
        if (event.kind == EventKind::refreshRate && event.rate != recording.refreshRate) {
            return name + ": the refresh rate changed from " + std::to_string(recording.refreshRate) + " to " +
                   std::to_string(event.rate) + " Hz before frame " + std::to_string(event.frame) +
                   " (the display mode switched), so the game cannot be replayed exactly; record with --refresh HZ";
        }
    }
    return {};
}

}  // namespace replay
