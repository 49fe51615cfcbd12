#!/usr/bin/env bash
# gameapp.exe in a folder that also holds a ddraw.dll, a dinput.dll and a dsound.dll of its own
# (as an unzipped download could): the game loads the system's DirectX libraries, never those.
# Each look-alike answers its entry point with 0x8bad000N, so a line "runtime error #8bad000N"
# would show that it was loaded. Wine is told to prefer a library found beside the program over
# its own (n,b), as Windows' search order does for these names.
set -u
source "$(dirname "$0")/game_env.sh"

fakes=$E2E_WINHELPERS/fake_directx
folder=$E2E_TMP/unzipped
mkdir -p "$folder"
cp "$GAME_PACKAGE/gameapp.exe" "$fakes/ddraw.dll" "$fakes/dinput.dll" "$fakes/dsound.dll" "$folder/" ||
  e2e_fail "cannot make the folder with the look-alike libraries (build the win32 preset)"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;ddraw,dinput,dsound=n,b"
GAME_PACKAGE=$folder

# The sound set-up has ended: a line follows "initializing DirectSound...".
sound_set_up_done() {
  game_log_lines | sed -n '/^initializing DirectSound\.\.\.$/,$p' | sed -n '2p' | grep -q .
}

game_start
e2e_wait_for 60 "a line after \"initializing DirectSound...\"" sound_set_up_done
if game_log | grep -q "runtime error #8bad000"; then
  e2e_fail "a look-alike library beside the program was loaded:"$'\n'"$(game_log)"
fi
game_expect_log_sequence "the system's dinput and ddraw" "initializing DirectInput\.\.\." "Ok\." \
  "initializing DirectDraw\.\.\." "switching windowed mode" "Ok: 1024x768@60Hz"
game_focus
game_alt_f4_until_exit 60
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"
e2e_log "PASS"
