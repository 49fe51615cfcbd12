#!/usr/bin/env bash
# gameapp-full: the story's key starts a played level 1; the keyboard walks the runner to a
# crystal, Escape ends the game, three letters and Enter make a record, and the records file
# appears under $XDG_DATA_HOME/gameapp, written whole.
# Usage: full_build_test.sh GAMEAPP_FULL FRAME_CHECK TEST_DIR
gameapp=$1 here=$3
source "$here/e2e_lib.sh"

export XDG_DATA_HOME="$E2E_WORK/data"
records="$XDG_DATA_HOME/gameapp/records.txt"

hold() {  # hold KEY SECONDS
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

start_display 1024x768
start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
focus "$window"
press Return x
wait_for_log "x=14, y=13 "
# Right onto the bar, down it and the ladder below, left to the crystal at 14,18.
hold Right 0.7
hold Down 1.6
hold Left 0.8
press Escape K O R Return
for _ in $(seq 50); do
  [ -f "$records" ] && break
  sleep 0.1
done
[ -f "$records" ] || fail "no records file at $records; the log: $(log_lines | tail -5)"
grep -qx '250 1 KOR' "$records" || fail "the records file holds: $(cat "$records")"
[ ! -e "$records.tmp" ] || fail "the temporary file was left behind"
kill -TERM "$GAME_PID"
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS after SIGTERM, expected 0"
echo "PASS: the full build plays level 1 from the keyboard and keeps the record in $records"
