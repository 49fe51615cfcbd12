#!/usr/bin/env bash
# gameapp-full and its records file: under $XDG_DATA_HOME/gameapp, or ~/.local/share/gameapp when
# XDG_DATA_HOME is unset. RECORDS on the menu reads it; a damaged file is named in the log and
# renamed to records.txt.bad whole. The story's key starts a played level 1, which logs no start
# cell. SIGTERM closes it.
# Usage: full_build_test.sh GAMEAPP_FULL FRAME_CHECK TEST_DIR
gameapp=$1 here=$3
source "$here/e2e_lib.sh"

damaged=$'250 1 KOR\nnot a record'

# level_frame_shown WINDOW: the level's white frame is in the window, at its left edge and top
# band (the menu's and the story's backgrounds are coloured there).
pixel() { import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1; }
level_frame_shown() { [ "$(pixel "$1" 2 240)" = "#FFFFFF" ] && [ "$(pixel "$1" 320 37)" = "#FFFFFF" ]; }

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
    [ -f "$records.bad" ] && break
    sleep 0.1
  done
  [ -f "$records.bad" ] || fail "no $records.bad; the log: $(log_lines | tail -3)"
  [ "$(cat "$records.bad")" = "$damaged" ] || fail "the damaged file was not kept whole: $(cat "$records.bad")"
  [ ! -e "$records" ] || fail "$records is still there"
  log_lines | grep -q "^records file $records is damaged (line 2: .*); kept as $records.bad, a new table begun" ||
    fail "no log line for the damaged file: $(log_lines | tail -3)"
  # Back to the menu, and a played level 1 from the story: its white frame is drawn, and unlike
  # the level screen of the other builds it logs no start cell.
  press Escape Up Return x
  wait_until "the played level's frame" 10 level_frame_shown "$window"
  [ "$(count_log "x=14, y=13 ")" = 0 ] || fail "the played level logged its start cell: $(log_lines | tail -3)"
  kill -TERM "$GAME_PID"
  wait_for_exit 10
  [ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS after SIGTERM, expected 0"
}

start_display 1024x768
XDG_DATA_HOME="$E2E_WORK/data" run_once "$E2E_WORK/data/gameapp/records.txt"
(unset XDG_DATA_HOME; HOME="$E2E_WORK/home" run_once "$E2E_WORK/home/.local/share/gameapp/records.txt") || exit 1
echo "PASS: the full build's records file under XDG_DATA_HOME and ~/.local/share; a damaged one kept as .bad"
