#!/usr/bin/env bash
# Alt+Enter: full screen at the desktop's size (the virtual display has no 640x480 mode) with the
# picture scaled by 2 and centred on black, equal to a simulated frame; Alt+Enter again back to
# the 640x480 window at the place the player had moved it to; each switch logs its two lines. Full
# screen needs a window manager: without openbox the test is skipped.
# Usage: full_screen_test.sh GAMEAPP FRAME_CHECK TEST_DIR
gameapp=$1 frame_check=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1280x1024
start_window_manager || { echo "SKIP: no window manager (openbox) for full screen"; exit 77; }
start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
focus "$window"
xdotool windowmove "$window" 200 150
sleep 0.5
moved=$(xdotool getwindowgeometry "$window" | grep Position)

press alt+Return
wait_for_log "switching fullscreen mode"
wait_for_log "Ok: 1280x1024@0Hz"
sleep 0.6
shot root "$E2E_WORK/full.png"
# 1280x1024 takes the 640x480 picture twice over, 32 lines of black above and below.
"$frame_check" exact "$E2E_WORK/full.png" --x 0 --y 32 --scale 2 --black-around --frames 1-240 --rows 320-479 ||
  fail "the full-screen picture is not the simulated frame scaled by 2 and centred"

press alt+Return
wait_for_log "switching windowed mode"
[ "$(count_log "Ok: 1280x1024@0Hz")" = 3 ] || fail "expected the windowed mode's line after the switch back"
sleep 0.5
geometry=$(xdotool getwindowgeometry "$window")
grep -q "Geometry: 640x480" <<<"$geometry" || fail "back in windowed mode the window is not 640x480: $geometry"
grep -qF "$moved" <<<"$geometry" || fail "back in windowed mode the window is not where it was moved ($moved): $geometry"

press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0"
echo "PASS: Alt+Enter to full screen and back"
