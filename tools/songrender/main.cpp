// songrender: renders a built-in song or a song file in the built-in format to a WAV file.
#include <iostream>

#include "tools/songrender/song_render.h"

int main(int argc, char** argv) { return songRenderMain(argc, argv, std::cout, std::cerr); }
