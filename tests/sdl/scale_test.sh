#!/usr/bin/env bash
# --scale 2: a 1280x960 window showing the simulated frame twice over, the game's log unchanged;
# with a window manager, Alt+Enter to full screen and back gives the 1280x960 window again.
# Usage: scale_test.sh GAMEAPP FRAME_CHECK TEST_DIR
gameapp=$1 frame_check=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1600x1200
have_window_manager=no
start_window_manager && have_window_manager=yes
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$GAME_AUDIO" "$gameapp" --scale 2 2>"$GAME_LOG" &
GAME_PID=$!
wait_for_log "main window created"
window=$(game_window)
focus "$window"
sleep 0.6
geometry=$(xdotool getwindowgeometry "$window")
grep -q "Geometry: 1280x960" <<<"$geometry" || fail "at --scale 2 the window is not 1280x960: $geometry"
shot "$window" "$E2E_WORK/window.png"
"$frame_check" exact "$E2E_WORK/window.png" --x 0 --y 0 --scale 2 --frames 1-240 --rows 320-479 ||
  fail "the window's picture is not the simulated frame scaled by 2"

if [ "$have_window_manager" = yes ]; then
  press alt+Return
  wait_for_log "switching fullscreen mode"
  sleep 0.6
  shot root "$E2E_WORK/full.png"
  # 1600x1200 takes the picture twice over, centred on black.
  "$frame_check" exact "$E2E_WORK/full.png" --x 160 --y 120 --scale 2 --black-around --frames 1-900 --rows 320-479 ||
    fail "the full-screen picture is not the simulated frame scaled by 2 and centred"
  press alt+Return
  wait_for_log "switching windowed mode"
  sleep 0.5
  geometry=$(xdotool getwindowgeometry "$window")
  grep -q "Geometry: 1280x960" <<<"$geometry" || fail "back in windowed mode the window is not 1280x960: $geometry"
fi

press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0"
echo "PASS: the window at --scale 2 (full screen and back: $have_window_manager)"
