// A WAV file of 44100 Hz 16-bit stereo PCM, written block by block.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

class WavFile {
public:
    // Opens the file and writes a header for an empty stream; false when it cannot be created.
    bool open(const std::string& path);
    void write(const void* bytes, std::uint32_t count);
    // Fills in the sizes; false when anything failed to be written.
    bool close();

private:
    std::ofstream out;
    std::uint32_t dataBytes = 0;
};
