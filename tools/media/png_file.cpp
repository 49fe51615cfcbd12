// Writing a PNG to a named file, for both PNG writers (libpng's and the stored one of the browser
// build).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/media/png_image.h"

namespace media {

bool writePngFile(const std::string& path, const PixelView& picture, const PngOptions& options, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = writePng(file, picture, options, error);
    if (std::fclose(file) != 0 && written) {
        error = std::strerror(errno);
        return false;
    }
    return written;
}

}  // namespace media
