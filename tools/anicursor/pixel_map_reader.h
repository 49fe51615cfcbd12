// readPixelMap: parses the text pixel map of an animated cursor, with file and line on errors.
#pragma once

#include "cursor_art.h"

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>

namespace anicursor {

// A fault in a pixel map; what() reads "file:line: what is wrong".
class PixelMapError : public std::runtime_error {
public:
    PixelMapError(const std::string& fileName, int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// The format, one statement a line ('#' starts a comment line, blank lines are ignored):
//   name TEXT            optional; any text up to the end of the line
//   artist TEXT          optional
//   size WIDTH HEIGHT    1 to 256 each
//   hotspot X Y          optional, 0 0 by default; inside the picture
//   rate JIFFIES         1 to 65535: how long every frame shows, in 1/60 s
//   colour SYMBOL RRGGBB a legend entry; SYMBOL is one printable character but '.' and '#'
//   frame                followed by exactly HEIGHT rows of WIDTH symbols; '.' is transparent
// size, rate and the colours come before the first frame; at least one frame is needed.
CursorArt readPixelMap(std::istream& input, const std::string& fileName);

// Reads the file; a file that cannot be opened is a PixelMapError at line 0.
CursorArt readPixelMapFile(const std::filesystem::path& path);

}  // namespace anicursor
