#!/usr/bin/env bash
# check_layers.py finds each kind of fault: a copy of the game folders, with one fault of each
# kind put in, must give exactly these lines and fail; the copy as it is must pass.
set -u
root=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/platform"
cp -r "$root"/core "$root"/play "$root"/music "$root"/screens "$root"/engine "$root"/app "$work"/
cp "$root"/platform/*.h "$work/platform/"
status=0
if ! python3 "$here/check_layers.py" "$work" >"$work/clean.txt"; then
  echo "FAILED: the unchanged folders are refused:"; cat "$work/clean.txt"; status=1
fi

sed -i '1a #include "screens/menu_box.h"' "$work/play/records.cpp"                 # upward, and a folder circle
sed -i '1a #include "screens/played_levels.h"' "$work/screens/play_sprites.h"       # a circle of files
sed -i '1a #include "screens/play_sprites.h"' "$work/screens/played_levels.cpp"
sed -i '1a #include "platform/platform.h"' "$work/music/sequencer.cpp"              # a port music may not use
sed -i 's/target_link_libraries(screens PUBLIC core play music ports)/target_link_libraries(screens PUBLIC core music ports app)/' \
  "$work/screens/CMakeLists.txt"                                                     # a link upward, one missing
expected='screens/CMakeLists.txt: the screens library links app, which is not a layer below it
play/records.cpp:2: includes "screens/menu_box.h": the play layer may use core
music/sequencer.cpp:2: includes "platform/platform.h": the music layer reaches only platform/window_types.h'
python3 "$here/check_layers.py" "$work" >"$work/faults.txt"
verdict=$?
[ "$verdict" = 1 ] || { echo "FAILED: exit $verdict for faulty folders, expected 1"; status=1; }
while IFS= read -r line; do
  grep -qxF "$line" "$work/faults.txt" || { echo "FAILED: no line '$line'"; status=1; }
done <<<"$expected"
grep -qE '^screens/play_screen.cpp:[0-9]+: includes "play/state_line.h", but the screens library does not link play$' \
  "$work/faults.txt" || { echo "FAILED: no fault for an include of a layer the library does not link"; status=1; }
grep -qxF 'circle of folders: play -> screens' "$work/faults.txt" || { echo "FAILED: no folder circle"; status=1; }
grep -qxF 'circle of files: screens/play_sprites -> screens/played_levels' "$work/faults.txt" ||
  { echo "FAILED: no file circle"; status=1; }
[ "$status" = 0 ] || { echo "check_layers.py said:"; cat "$work/faults.txt"; }
[ "$status" = 0 ] && echo "every kind of fault is found"
exit "$status"
