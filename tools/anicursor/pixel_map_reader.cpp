// readPixelMap: parses the text pixel map of an animated cursor, with file and line on errors.
#include "pixel_map_reader.h"

#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace anicursor {

PixelMapError::PixelMapError(const std::string& fileName, int line, const std::string& message)
    : std::runtime_error(fileName + ":" + std::to_string(line) + ": " + message), line_(line) {}

namespace {

constexpr int maxSide = 256;
constexpr int maxRate = 65535;
constexpr std::size_t maxColours = 255;

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<int> parseInt(const std::string& word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

class Reader {
public:
    Reader(std::istream& input, const std::string& fileName) : input_(input), fileName_(fileName) {
        symbolIndex_.fill(-1);
        symbolIndex_[static_cast<unsigned char>('.')] = transparentIndex;
    }

    CursorArt read() {
        std::string raw;
        while (nextLine(raw)) {
            std::string line = trimmed(raw);
            if (line.empty() || line[0] == '#') {
                continue;
            }
            statement(line);
        }
        if (art_.frames.empty()) {
            fail(lineNumber_, "no frame: the cursor needs at least one 'frame'");
        }
        return art_;
    }

private:
    bool nextLine(std::string& line) {
        if (!std::getline(input_, line)) {
            return false;
        }
        ++lineNumber_;
        return true;
    }

    [[noreturn]] void fail(int line, const std::string& message) const {
        throw PixelMapError(fileName_, line, message);
    }

    void statement(const std::string& line) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        std::string rest = trimmed(line.substr(keyword.size()));
        if (keyword == "name") {
            art_.name = rest;
        } else if (keyword == "artist") {
            art_.artist = rest;
        } else if (keyword == "size") {
            beforeFrames(keyword);
            auto numbers = integers(rest, 2, "size WIDTH HEIGHT");
            for (int side : numbers) {
                if (side < 1 || side > maxSide) {
                    fail(lineNumber_, "size " + std::to_string(side) + " is outside 1 to " + std::to_string(maxSide));
                }
            }
            art_.width = numbers[0];
            art_.height = numbers[1];
            haveSize_ = true;
        } else if (keyword == "hotspot") {
            beforeFrames(keyword);
            auto numbers = integers(rest, 2, "hotspot X Y");
            art_.hotspotX = numbers[0];
            art_.hotspotY = numbers[1];
            hotspotLine_ = lineNumber_;
        } else if (keyword == "rate") {
            beforeFrames(keyword);
            int rate = integers(rest, 1, "rate JIFFIES")[0];
            if (rate < 1 || rate > maxRate) {
                fail(lineNumber_, "rate " + std::to_string(rate) + " is outside 1 to " + std::to_string(maxRate));
            }
            art_.rateJiffies = rate;
        } else if (keyword == "colour") {
            beforeFrames(keyword);
            colour(rest);
        } else if (keyword == "frame") {
            if (!rest.empty()) {
                fail(lineNumber_, "'frame' takes nothing after it, found '" + rest + "'");
            }
            frame();
        } else {
            fail(lineNumber_,
                 "unknown statement '" + keyword + "' (expected name, artist, size, hotspot, rate, colour or frame)");
        }
    }

    void beforeFrames(const std::string& keyword) const {
        if (!art_.frames.empty()) {
            fail(lineNumber_, "'" + keyword + "' must come before the first frame");
        }
    }

    std::vector<int> integers(const std::string& text, std::size_t count, const char* form) const {
        std::istringstream words(text);
        std::vector<int> numbers;
        std::string word;
        while (words >> word) {
            auto value = parseInt(word);
            if (!value) {
                fail(lineNumber_, "'" + word + "' is not a whole number (expected " + form + ")");
            }
            numbers.push_back(*value);
        }
        if (numbers.size() != count) {
            fail(lineNumber_, "expected " + std::string(form));
        }
        return numbers;
    }

    void colour(const std::string& text) {
        std::istringstream words(text);
        std::string symbol;
        std::string hex;
        std::string extra;
        words >> symbol >> hex >> extra;
        if (symbol.size() != 1 || hex.empty() || !extra.empty()) {
            fail(lineNumber_, "expected colour SYMBOL RRGGBB");
        }
        unsigned char c = static_cast<unsigned char>(symbol[0]);
        if (c == '.' || c == '#' || c < 0x21 || c > 0x7E) {
            fail(lineNumber_, "'" + symbol +
                                  "' cannot be a colour symbol ('.' is transparent, "
                                  "'#' starts a comment)");
        }
        if (symbolIndex_[c] >= 0) {
            fail(lineNumber_, "colour symbol '" + symbol + "' is defined twice");
        }
        std::uint32_t rgb = 0;
        auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
        if (hex.size() != 6 || error != std::errc() || end != hex.data() + hex.size()) {
            fail(lineNumber_, "'" + hex + "' is not a colour of six hex digits RRGGBB");
        }
        if (art_.palette.size() == maxColours) {
            fail(lineNumber_, "more than " + std::to_string(maxColours) + " colours");
        }
        art_.palette.push_back({static_cast<char>(c), rgb});
        symbolIndex_[c] = static_cast<int>(art_.palette.size());
    }

    void frame() {
        int frameLine = lineNumber_;
        if (!haveSize_) {
            fail(frameLine, "'frame' before 'size'");
        }
        if (art_.rateJiffies == 0) {
            fail(frameLine, "'frame' before 'rate'");
        }
        if (art_.hotspotX < 0 || art_.hotspotX >= art_.width || art_.hotspotY < 0 || art_.hotspotY >= art_.height) {
            fail(hotspotLine_, "hotspot " + std::to_string(art_.hotspotX) + " " + std::to_string(art_.hotspotY) +
                                   " lies outside the " + std::to_string(art_.width) + "x" +
                                   std::to_string(art_.height) + " picture");
        }
        std::size_t frameNumber = art_.frames.size() + 1;
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(art_.width * art_.height));
        std::string raw;
        for (int row = 1; row <= art_.height; ++row) {
            if (!nextLine(raw)) {
                fail(lineNumber_, "frame " + std::to_string(frameNumber) + " (line " + std::to_string(frameLine) +
                                      ") ends after " + std::to_string(row - 1) + " of " + std::to_string(art_.height) +
                                      " rows");
            }
            std::string line = trimmed(raw);
            if (static_cast<int>(line.size()) != art_.width) {
                fail(lineNumber_, "row " + std::to_string(row) + " of frame " + std::to_string(frameNumber) + " has " +
                                      std::to_string(line.size()) + " symbols, expected " + std::to_string(art_.width));
            }
            for (std::size_t column = 0; column < line.size(); ++column) {
                int index = symbolIndex_[static_cast<unsigned char>(line[column])];
                if (index < 0) {
                    fail(lineNumber_, "unknown colour symbol '" + std::string(1, line[column]) + "' in column " +
                                          std::to_string(column + 1) +
                                          " (define it with a colour line before the frames)");
                }
                pixels.push_back(static_cast<std::uint8_t>(index));
            }
        }
        art_.frames.push_back(std::move(pixels));
    }

    std::istream& input_;
    const std::string& fileName_;
    int lineNumber_ = 0;
    int hotspotLine_ = 0;
    bool haveSize_ = false;
    std::array<int, 256> symbolIndex_{};
    CursorArt art_;
};

}  // namespace

CursorArt readPixelMap(std::istream& input, const std::string& fileName) {
    return Reader(input, fileName).read();
}

CursorArt readPixelMapFile(const std::filesystem::path& path) {
    std::ifstream input(path);
    if (!input) {
        throw PixelMapError(path.string(), 0, "cannot open the file");
    }
    return readPixelMap(input, path.string());
}

}  // namespace anicursor
