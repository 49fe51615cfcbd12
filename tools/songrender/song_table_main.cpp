// songtable: writes music/built_in_songs.cpp from the song sources (the update_songs target).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/songrender/song_table_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: songtable SONGS_FOLDER OUTPUT.cpp\n");
        return 2;
    }
    std::string error;
    std::string source = songTableSource(argv[1], error);
    if (source.empty()) {
        std::fprintf(stderr, "songtable: %s\n", error.c_str());
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << source;
    if (!out.flush()) {
        std::fprintf(stderr, "songtable: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
