#!/usr/bin/env bash
# The native game under a virtual X display: the start-up lines on standard error, a window
# "test" with a 640x480 client area whose pictures equal the simulated game's, real key presses
# through the menu, the story page and the level screen and back, and Alt+F4 ending with code 0.
# Usage: start_up_and_keys_test.sh GAMEAPP FRAME_CHECK TEST_DIR
gameapp=$1 frame_check=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1024x768
start_game "$gameapp"
wait_for_log "initializing DirectSound..."
window=$(game_window)

# Start-up, in order.
sleep 0.5
expected=(
  "event log created"
  "CPU * at * MHz"
  "initializing DirectInput..."
  "Ok."
  "initializing DirectDraw..."
  "switching windowed mode"
  "Ok: 1024x768@*Hz"
  "main window created"
  "initializing DirectSound..."
  "Ok."
)
mapfile -t lines < <(log_lines)
for i in "${!expected[@]}"; do
  # shellcheck disable=SC2053  # the expected lines are patterns
  [[ "${lines[$i]:-}" == ${expected[$i]} ]] || fail "start-up line $((i + 1)) is '${lines[$i]:-}', expected '${expected[$i]}'"
done
head -1 "$GAME_LOG" | grep -q '^\[ 0000000000 mcs \]  event log created$' || fail "the first line is not stamped 0"

geometry=$(xdotool getwindowgeometry "$window")
grep -q "Geometry: 640x480" <<<"$geometry" || fail "the window is not 640x480: $geometry"

# The menu as drawn so far: one of the simulated game's first frames, pixel for pixel. The title
# letters take their colours from the processor's clock, so the rows below them are compared.
shot "$window" "$E2E_WORK/menu.png"
menu_time=$(date +%s%N)
menu_frame=$("$frame_check" exact "$E2E_WORK/menu.png" --frames 1-150 --rows 320-479) ||
  fail "the menu does not match the simulated game"
menu_frame=${menu_frame#the screenshot shows simulated frame }
menu_frame=${menu_frame%% *}

# The story page moves with the frame clock alone: it equals the simulated page at the frame the
# game has reached, about 60 frames a second after the menu's.
focus "$window"
press Return
sleep 0.3
shot "$window" "$E2E_WORK/story.png"
estimate=$((menu_frame + ($(date +%s%N) - menu_time) * 60 / 1000000000))
first=$((estimate - 40 > 11 ? estimate - 40 : 12))
"$frame_check" exact "$E2E_WORK/story.png" --keys "$here/story.keys" --frames "$first-$((estimate + 60))" ||
  fail "the story page does not match the simulated game"

press x
wait_for_log "x=14, y=13 "
sleep 0.3
shot "$window" "$E2E_WORK/level.png"
"$frame_check" stable "$E2E_WORK/level.png" --keys "$here/level_one.keys" --frames 50,80,110 ||
  fail "level 1 does not match the simulated game"

# Space held on the level screen keeps the level; another key steps to the next one.
xdotool keydown space
sleep 0.4
xdotool keyup space
sleep 0.2
[ "$(count_log "x=14, y=13 ")" = 1 ] && [ "$(log_lines | grep -c '^x=')" = 1 ] || fail "Space stepped the level"
press Right
wait_for_log "x=11, y=18 "

# Escape goes back to the menu, from which the game starts again at level 1.
press Escape Return x
sleep 0.3
[ "$(count_log "x=14, y=13 ")" = 2 ] || fail "Escape, Enter and a key did not lead to level 1 again"

press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS after Alt+F4, expected 0"
echo "PASS: start-up, pictures, keys through the screens, Alt+F4"
