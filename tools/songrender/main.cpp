// songrender: renders a built-in song or a song file to a WAV, FLAC or Ogg Vorbis file, or plays it aloud.
#include <iostream>

#include "tools/songrender/song_render.h"

int main(int argc, char** argv) {
    return songRenderMain(argc, argv, std::cout, std::cerr);
}
