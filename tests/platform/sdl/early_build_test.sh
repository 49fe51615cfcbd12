#!/usr/bin/env bash
# gameapp-early: the same game, except that on the level screen Space steps the level like any key.
# It is ended from outside (SIGTERM, as a session ending sends it), which closes the window
# as its close button does: the normal shut-down with exit code 0.
# Usage: early_build_test.sh GAMEAPP_EARLY FRAME_CHECK TEST_DIR
gameapp=$1 here=$3
source "$here/e2e_lib.sh"

start_display 1024x768
start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
focus "$window"
press Return x
wait_for_log "x=14, y=13 "
press space
wait_for_log "x=11, y=18 "
kill -TERM "$GAME_PID"
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS after SIGTERM, expected 0"
echo "PASS: the early build steps the level on Space; SIGTERM closes it"
