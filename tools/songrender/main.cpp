// songrender: renders a built-in song or a song file to a WAV, FLAC or Ogg Vorbis file, or plays it aloud.
#include <iostream>

#include "tools/media/output_file.h"
#include "tools/songrender/song_render.h"

int main(int argc, char** argv) {
    // Ctrl+C or a SIGTERM mid-render leaves no partial output behind.
    media::removePartialFilesOnInterrupt();
    return songRenderMain(argc, argv, std::cout, std::cerr);
}
