#!/usr/bin/env bash
# gameapp-full --record: a game played with real key presses, a focus loss with a key held and a
# switch to full screen and back, replayed by gamesim --replay and by gameapp-full --replay to the
# same state lines as the live game's --state, at the display's rate (none under Xvfb: 60) and at
# --refresh 75. Any key ends a replay in the window; a foreign or damaged recording is refused in
# one line with exit 2, and so is a recording that cannot be written, before a window opens.
# Usage: replay_test.sh GAMEAPP_FULL GAMESIM TEST_DIR
gameapp=$1 gamesim=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1024x768
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

# hold KEY SECONDS: KEY down for that long.
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.2
}
# alt_enter: the mode switch, and its log line COUNT times.
alt_enter() {
  xdotool keydown Alt_L
  press Return
  xdotool keyup Alt_L
  wait_for_log "$1" "$2"
}

# record NAME [OPTION...]: plays a short game with --record and --state into $E2E_WORK/NAME.*.
record() {
  local name=$1
  shift
  XDG_DATA_HOME="$E2E_WORK/data-$name" start_game "$gameapp" "$@" --record "$E2E_WORK/$name.replay" \
    --state "$E2E_WORK/$name.live"
  wait_for_log "main window created"
  window=$(game_window)
  focus "$window"
  wait_for_drawing "$window"
  press Return x
  sleep 0.3
  hold Left 0.6
  hold Right 0.5
  xdotool keydown ctrl
  press Left
  xdotool keyup ctrl
  # Right held while the window loses the focus: the game keeps the keys of its last poll.
  xdotool keydown Right
  sleep 0.3
  xdotool windowfocus "$root"
  sleep 0.5
  xdotool keyup Right
  focus "$window"
  alt_enter "switching fullscreen mode" 1
  hold Up 0.4
  alt_enter "switching windowed mode" 1
  hold Left 0.4
  kill -TERM "$GAME_PID"
  wait_for_exit 10
  [ "$GAME_STATUS" = 0 ] || fail "$name: the recorded game ended with $GAME_STATUS, expected 0"
  [ ! -e "$E2E_WORK/$name.replay.partial" ] && [ ! -e "$E2E_WORK/$name.live.partial" ] ||
    fail "$name: a .partial file was left behind"
  local event
  for event in focus-lost focus-regained full-screen windowed; do
    grep -qE "^[0-9]+ $event\$" "$E2E_WORK/$name.replay" || fail "$name: no $event event in the recording"
  done
  grep -q ' screen=level ' "$E2E_WORK/$name.live" || fail "$name: the game never reached the level"
  [ "$(grep ' screen=level ' "$E2E_WORK/$name.live" | grep -vc ' runner=14,13,')" -gt 0 ] ||
    fail "$name: the runner never left his start cell"
  "$gamesim" --replay "$E2E_WORK/$name.replay" --state "$E2E_WORK/$name.sim" 2>"$E2E_WORK/$name.gamesim.txt" ||
    fail "$name: gamesim --replay failed: $(cat "$E2E_WORK/$name.gamesim.txt")"
  cmp "$E2E_WORK/$name.live" "$E2E_WORK/$name.sim" ||
    fail "$name: gamesim's replay differs from the live game's state lines (kept in $E2E_WORK)"
}

record at60
grep -qx 'refresh 60' "$E2E_WORK/at60.replay" || fail "at60: $(sed -n 3p "$E2E_WORK/at60.replay"), expected refresh 60"
record at75 --refresh 75
grep -qx 'refresh 75' "$E2E_WORK/at75.replay" || fail "at75: $(sed -n 3p "$E2E_WORK/at75.replay"), expected refresh 75"
log_lines | grep -qx 'Ok: 1024x768@75Hz' || fail "at75: the display was not reported at 75 Hz"

# The recording in the window: to its end by itself, the same state lines again.
start_game "$gameapp" --replay "$E2E_WORK/at75.replay" --state "$E2E_WORK/at75.window"
wait_for_exit 60
[ "$GAME_STATUS" = 0 ] || fail "the replay in the window ended with $GAME_STATUS"
cmp "$E2E_WORK/at75.live" "$E2E_WORK/at75.window" || fail "the replay in the window differs from the live game"
! grep -q "differed" "$GAME_LOG" || fail "the replay in the window reported a difference"

# Any key ends it.
start_game "$gameapp" --replay "$E2E_WORK/at75.replay" --state "$E2E_WORK/ended.window"
window=$(game_window)
focus "$window"
wait_for_drawing "$window"
press a
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the replay ended by a key exited with $GAME_STATUS"
[ "$(wc -l <"$E2E_WORK/ended.window")" -lt "$(wc -l <"$E2E_WORK/at75.live")" ] ||
  fail "a key did not end the replay early"

# Refusals: one line naming the file, exit 2, no window.
printf 'level 1\n' >"$E2E_WORK/foreign.txt"
head -c 2000 "$E2E_WORK/at60.replay" >"$E2E_WORK/cut.replay"
sed 's/^frames /frames 1/' "$E2E_WORK/at60.replay" >"$E2E_WORK/changed.replay"
for file in foreign.txt cut.replay changed.replay; do
  for program in "$gameapp" "$gamesim"; do
    status=0
    "$program" --replay "$E2E_WORK/$file" 2>"$E2E_WORK/refusal.txt" >/dev/null || status=$?
    [ "$status" = 2 ] && [ "$(wc -l <"$E2E_WORK/refusal.txt")" = 1 ] && grep -qF "$E2E_WORK/$file: " "$E2E_WORK/refusal.txt" ||
      fail "$(basename "$program") --replay $file: exit $status and $(cat "$E2E_WORK/refusal.txt")"
  done
done
status=0
"$gameapp" --record "$E2E_WORK/no such folder/game.replay" 2>"$E2E_WORK/refusal.txt" || status=$?
[ "$status" = 2 ] && grep -q "no such folder" "$E2E_WORK/refusal.txt" ||
  fail "--record into a missing folder: exit $status and $(cat "$E2E_WORK/refusal.txt")"
status=0
"$gamesim" --replay "$E2E_WORK/at60.replay" --build full 2>"$E2E_WORK/refusal.txt" || status=$?
[ "$status" = 2 ] && grep -q "takes --build from the recording" "$E2E_WORK/refusal.txt" ||
  fail "gamesim --replay with --build: exit $status and $(cat "$E2E_WORK/refusal.txt")"
echo "PASS: games recorded at 60 and 75 Hz replay to the live state lines in gamesim and in the window"
