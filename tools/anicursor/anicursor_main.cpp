// anicursor: reads a text pixel map and writes the animated cursor file made from it.
#include "ani_writer.h"
#include "pixel_map_reader.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

// Writes next to the target and renames, so a failed run never leaves a half-written file.
bool writeFile(const std::filesystem::path& path, const anicursor::Bytes& bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << "anicursor: cannot write " << partial.string() << "\n";
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::cerr << "anicursor: cannot replace " << path.string() << ": " << error.message() << "\n";
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Turns a text pixel map into an animated cursor file (.ani)."};
    std::filesystem::path input;
    std::filesystem::path output;
    app.add_option("pixel-map", input, "the text pixel map to read")->required();
    app.add_option("-o,--output", output, "the .ani file to write")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        anicursor::CursorArt art = anicursor::readPixelMapFile(input);
        return writeFile(output, anicursor::encodeAnimatedCursor(art)) ? 0 : 1;
    } catch (const anicursor::PixelMapError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
