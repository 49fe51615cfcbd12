#!/usr/bin/env bash
# Alt+Enter: full screen at the desktop's size (the virtual display has no 640x480 mode) with the
# picture scaled by 2 and centred on black, equal to a simulated frame; Alt+Enter again back to
# the 640x480 window at the place the player had moved it to; each switch logs its two lines.
# --fullscreen: the same switch, logged the same, without a key; Alt+Enter goes to the 640x480
# window. Full screen needs a window manager: without openbox the test is skipped.
# Usage: full_screen_test.sh GAMEAPP FRAME_CHECK TEST_DIR
gameapp=$1 frame_check=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1280x1024
start_window_manager || { echo "SKIP: no window manager (openbox) for full screen"; exit 77; }
start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
focus "$window"
xdotool windowmove --sync "$window" 200 150 2>/dev/null || xdotool windowmove "$window" 200 150
moved=$(xdotool getwindowgeometry "$window" | grep Position)

press alt+Return
wait_for_log "switching fullscreen mode"
wait_for_log "Ok: 1280x1024@0Hz" 2
# 1280x1024 takes the 640x480 picture twice over, 32 lines of black above and below.
full_screen_shown() {
  shot root "$E2E_WORK/full.png"
  "$frame_check" exact "$E2E_WORK/full.png" --x 0 --y 32 --scale 2 --black-around --frames "1-$(frames_since_start)" \
    --rows 320-479 >"$E2E_WORK/full.txt" 2>&1
}
wait_until "full-screen picture equal to the simulated frame scaled by 2 and centred (see $E2E_WORK/full.txt)" 20 \
  full_screen_shown

press alt+Return
wait_for_log "switching windowed mode"
wait_for_log "Ok: 1280x1024@0Hz" 3
back_in_place() {
  xdotool getwindowgeometry "$window" >"$E2E_WORK/geometry.txt"
  grep -q "Geometry: 640x480" "$E2E_WORK/geometry.txt" && grep -qF "$moved" "$E2E_WORK/geometry.txt"
}
wait_until "640x480 window back where it was moved, $moved (see $E2E_WORK/geometry.txt)" 10 back_in_place

press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0"
# The mode switches' lines of the run, up to and with the first switch to full screen.
mode_lines() { log_lines | grep -E '^(switching|Ok: )' | sed '/^switching fullscreen mode$/,$!b;n;q'; }
mode_lines >"$E2E_WORK/alt_enter_modes.txt"

# --fullscreen: what Alt+Enter did, from the start.
start_game "$gameapp" --fullscreen
wait_for_log "switching fullscreen mode"
wait_for_log "Ok: 1280x1024@0Hz" 2
mode_lines >"$E2E_WORK/option_modes.txt"
cmp -s "$E2E_WORK/alt_enter_modes.txt" "$E2E_WORK/option_modes.txt" ||
  fail "--fullscreen logs its switch unlike Alt+Enter: $(diff "$E2E_WORK/alt_enter_modes.txt" "$E2E_WORK/option_modes.txt")"
wait_until "full-screen picture at --fullscreen equal to the simulated frame scaled by 2 and centred (see $E2E_WORK/full.txt)" \
  20 full_screen_shown
window=$(game_window)
focus "$window"
press alt+Return
wait_for_log "switching windowed mode" 2
window_back() {
  xdotool getwindowgeometry "$window" >"$E2E_WORK/geometry.txt"
  grep -q "Geometry: 640x480" "$E2E_WORK/geometry.txt"
}
wait_until "640x480 window after Alt+Enter at --fullscreen (see $E2E_WORK/geometry.txt)" 10 window_back
press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game at --fullscreen ended with $GAME_STATUS, expected 0"
echo "PASS: Alt+Enter to full screen and back; --fullscreen the same from the start"
