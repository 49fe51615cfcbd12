#!/usr/bin/env bash
# The include check of platform/sdl names each X11 or POSIX header it finds, also one included
# in quotes, and passes SDL's, the C++ library's and the project's own headers.
# Usage: check_sdl_includes_test.sh CHECK_SCRIPT
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform/sdl" "$tree/platform/x11"
touch "$tree/platform/x11/direct_present.h"
cat >"$tree/platform/sdl/clean.cpp" <<'CODE'
#include <SDL.h>
#include <SDL_syswm.h>
#include <string_view>
#include "game_version.h"
#include "platform/x11/direct_present.h"
CODE
"$check" "$tree" || { echo "FAIL: a clean folder was refused"; exit 1; }
cat >"$tree/platform/sdl/faulty.cpp" <<'CODE'
#include <SDL.h>
#include <unistd.h>
  #  include <X11/Xlib.h>
#include <sys/mman.h>
#include "X11/Xutil.h"
CODE
output=$("$check" "$tree") && { echo "FAIL: the faulty file passed"; exit 1; }
status=0
for expected in "faulty.cpp:2: includes <unistd.h>" "faulty.cpp:3: includes <X11/Xlib.h>" \
                "faulty.cpp:4: includes <sys/mman.h>" "faulty.cpp:5: includes \"X11/Xutil.h\""; do
  grep -qF "$expected" <<<"$output" || { echo "FAIL: no line with '$expected' in:"; echo "$output"; status=1; }
done
[[ $(grep -c . <<<"$output") == 4 ]] || { echo "FAIL: more than the four faults named:"; echo "$output"; status=1; }
exit $status
