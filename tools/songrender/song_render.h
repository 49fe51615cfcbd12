// songrender's work, callable in-process: parses the options, renders or describes the song.
#pragma once

#include <ostream>

// Returns the exit code: 0 on success, 2 with a one-line message on err for bad options or a
// bad song file.
int songRenderMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
