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
wait_for_log "Ok." 2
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

# The menu: one of the simulated game's frames since its start, pixel for pixel. The title
# letters take their colours from the processor's clock, so the rows below them are compared.
menu_shown() {
  shot "$window" "$E2E_WORK/menu.png"
  "$frame_check" exact "$E2E_WORK/menu.png" --frames "1-$(frames_since_start)" --rows 320-479 >"$E2E_WORK/menu.txt" 2>&1
}
wait_until "menu equal to the simulated game's (see $E2E_WORK/menu.txt)" 20 menu_shown
menu_time=$(date +%s%N)
menu_frame=$(sed -E 's/^the screenshot shows simulated frame ([0-9]+) .*/\1/' "$E2E_WORK/menu.txt")

# The story page moves with the frame clock alone: it equals the simulated page at the frame the
# game has reached, after the menu's and no further than 60 frames a second can bring it.
story_shown() {
  shot "$window" "$E2E_WORK/story.png"
  local last=$((menu_frame + ($(date +%s%N) - menu_time) * 60 / 1000000000 + 10))
  "$frame_check" exact "$E2E_WORK/story.png" --keys "$here/story.keys" --frames "$((menu_frame + 1))-$last" >"$E2E_WORK/story.txt" 2>&1
}
focus "$window"
press Return
wait_until "story page equal to the simulated game's (see $E2E_WORK/story.txt)" 20 story_shown

press x
wait_for_log "x=14, y=13 "
level_drawn() {
  shot "$window" "$E2E_WORK/level.png"
  "$frame_check" stable "$E2E_WORK/level.png" --keys "$here/level_one.keys" --frames 50,80,110 >"$E2E_WORK/level.txt" 2>&1
}
wait_until "level 1 equal to the simulated game's (see $E2E_WORK/level.txt)" 20 level_drawn

# Space held on the level screen keeps the level; another key steps to the next one. Escape goes
# back to the menu, from which the game starts again at level 1. The levels logged on the way are
# those two and level 1 again, in this order.
xdotool keydown space
sleep "$(awk -v s="$E2E_SCALE" 'BEGIN { print 0.4 * s }')"
xdotool keyup space
press Right
wait_for_log "x=11, y=18 "
press Escape Return x
wait_for_log "x=14, y=13 " 2
levels=$(log_lines | grep '^x=' | tr '\n' '|')
[ "$levels" = "x=14, y=13 |x=11, y=18 |x=14, y=13 |" ] || fail "Space stepped the level, or a key was lost: $levels"

press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS after Alt+F4, expected 0"
echo "PASS: start-up, pictures, keys through the screens, Alt+F4"
