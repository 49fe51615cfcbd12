#!/usr/bin/env bash
# gameapp-full and its records file: under $XDG_DATA_HOME/gameapp, or ~/.local/share/gameapp when
# XDG_DATA_HOME is unset. RECORDS on the menu reads it; a damaged file is named in the log and
# renamed to records.txt.bad whole, and its good record is the new table. The story's key starts
# a played level 1, which logs no start cell. SIGTERM closes it. With --levels it plays the levels
# of that file.
# Usage: full_build_test.sh GAMEAPP_FULL FRAME_CHECK TEST_DIR
gameapp=$1 here=$3
source "$here/e2e_lib.sh"

damaged=$'250 1 KOR\nnot a record'

# level_frame_shown WINDOW: the level's white frame is in the window, at its left edge and top
# band (the menu's and the story's backgrounds are coloured there).
pixel() { import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1; }
level_frame_shown() { [ "$(pixel "$1" 2 240)" = "#FFFFFF" ] && [ "$(pixel "$1" 320 37)" = "#FFFFFF" ]; }
# runner_on WINDOW COLUMN: the runner stands in cell (COLUMN, 13), where each level waits for the
# first key: his blue shirt at column 8, row 7 from the bottom of his box.
runner_on() { [ "$(pixel "$1" $((5 + 21 * $2 + 8)) 312)" = "#3366FF" ]; }

# run_once RECORDS_FILE: a damaged table there is set aside when RECORDS is chosen.
run_once() {
  local records=$1
  mkdir -p "$(dirname "$records")"
  printf '%s\n' "$damaged" >"$records"
  start_game "$gameapp"
  wait_for_log "main window created"
  window=$(game_window)
  focus "$window"
  press Down Return
  for _ in $(seq 50); do
    [ -f "$records.bad" ] && [ "$(cat "$records" 2>/dev/null)" = $'# score level letters\n250 1 KOR' ] && break
    sleep 0.1
  done
  [ -f "$records.bad" ] || fail "no $records.bad; the log: $(log_lines | tail -3)"
  [ "$(cat "$records.bad")" = "$damaged" ] || fail "the damaged file was not kept whole: $(cat "$records.bad")"
  [ "$(cat "$records" 2>/dev/null)" = $'# score level letters\n250 1 KOR' ] ||
    fail "the good record is not the new table: $(cat "$records" 2>&1)"
  log_lines | grep -q "^records file $records is damaged (line 2: .*); kept as $records.bad, its 1 good records are the new table" ||
    fail "no log line for the damaged file: $(log_lines | tail -3)"
  # Back to the menu, and a played level 1 from the story: its white frame is drawn, and unlike
  # the level screen of the other builds it logs no start cell.
  press Escape Up Return x
  wait_until "the played level's frame" 10 level_frame_shown "$window"
  wait_until "the runner on his start cell (14,13)" 10 runner_on "$window" 14
  [ "$(count_log "x=14, y=13 ")" = 0 ] || fail "the played level logged its start cell: $(log_lines | tail -3)"
  kill -TERM "$GAME_PID"
  wait_for_exit 10
  [ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS after SIGTERM, expected 0"
}

start_display 1024x768
XDG_DATA_HOME="$E2E_WORK/data" run_once "$E2E_WORK/data/gameapp/records.txt"
(unset XDG_DATA_HOME; HOME="$E2E_WORK/home" run_once "$E2E_WORK/home/.local/share/gameapp/records.txt") || exit 1

# Level 1 of a levels file whose start lies one cell left of the built-in one (line 18: row 14).
sed -e '18s/\.\.\.\.S/...S./' "$here/../../../screens/data/levels.txt" >"$E2E_WORK/moved.txt"
XDG_DATA_HOME="$E2E_WORK/data" start_game "$gameapp" --levels "$E2E_WORK/moved.txt"
wait_for_log "main window created"
window=$(game_window)
focus "$window"
press Return x
wait_until "the runner on the file's start cell (13,13)" 10 runner_on "$window" 13
runner_on "$window" 14 && fail "the runner stands on the built-in start cell (14,13)"
kill -TERM "$GAME_PID"
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game with --levels ended with $GAME_STATUS after SIGTERM, expected 0"
echo "PASS: the full build's records file under XDG_DATA_HOME and ~/.local/share; a damaged one kept as .bad; a levels file played"
