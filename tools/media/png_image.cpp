// Writing PNG pictures with libpng's own writer, reading them with its simplified reader.
#include "tools/media/png_image.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace media {

bool writePng(std::FILE* file, const PixelView& picture, const PngOptions& options, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot make a PNG writer";
        return false;
    }
    const std::size_t channels = options.alpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "write failed";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 options.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (options.srgb) {
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    }
    png_write_info(png, info);
    const auto* rows = reinterpret_cast<const std::uint8_t*>(picture.pixels);
    for (int y = 0; y < picture.height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::size_t>(y) * picture.pitch);
        png_byte* out = row.data();
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = pixels[x];
            *out++ = static_cast<png_byte>(pixel >> 16);
            *out++ = static_cast<png_byte>(pixel >> 8);
            *out++ = static_cast<png_byte>(pixel);
            if (options.alpha) {
                *out++ = static_cast<png_byte>(pixel >> 24);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readPngFile(const std::string& path, Image& image, std::string& error) {
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&reader, path.c_str()) == 0) {
        error = reader.message;
        return false;
    }
    // Bytes B, G, R, A are the pixel 0xAARRGGBB on a little-endian machine.
    reader.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(reader.width) * reader.height);
    if (png_image_finish_read(&reader, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = reader.message;
        png_image_free(&reader);
        return false;
    }
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.pixels = std::move(pixels);
    return true;
}

}  // namespace media
