#!/usr/bin/env bash
# An X server without shared memory (a display across the network is one): the frames go through
# the main thread instead of straight into the window, the menu equals the simulated game's, no X
# error is logged, and Alt+F4 ends the game with 0.
# Usage: no_shared_memory_test.sh GAMEAPP FRAME_CHECK TEST_DIR
gameapp=$1 frame_check=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1024x768 -extension MIT-SHM
start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
menu_shown() {
  shot "$window" "$E2E_WORK/menu.png"
  "$frame_check" exact "$E2E_WORK/menu.png" --frames "1-$(frames_since_start)" --rows 320-479 >"$E2E_WORK/menu.txt" 2>&1
}
wait_until "menu equal to the simulated game's (see $E2E_WORK/menu.txt)" 20 menu_shown
! grep -q "X error" "$GAME_LOG" || fail "an X error was logged"
focus "$window"
press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS after Alt+F4, expected 0"
echo "PASS: without shared memory, the menu through the main thread"
