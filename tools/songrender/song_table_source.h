// Writes the C++ source of the built-in song table from the song sources of a folder.
#pragma once

#include <filesystem>
#include <string>

// Compiles the sources of songsFolder (NN-name.txt for entry NN, placeholder.txt for entries
// without one; each needs a title line) and returns the text of music/built_in_songs.cpp. On a bad or missing source it
// returns "" and sets error to a one-line message naming the file (and line).
std::string songTableSource(const std::filesystem::path& songsFolder, std::string& error);
