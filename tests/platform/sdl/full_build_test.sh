#!/usr/bin/env bash
# gameapp-full and its records file: under $XDG_DATA_HOME/gameapp, or ~/.local/share/gameapp when
# XDG_DATA_HOME is unset. RECORDS on the menu reads it; a damaged file is named in the log and
# renamed to records.txt.bad whole, and its good record is the new table. The story's key starts a played level 1. SIGTERM closes it.
# With --levels it plays the levels of that file.
# Usage: full_build_test.sh GAMEAPP_FULL FRAME_CHECK TEST_DIR
gameapp=$1 here=$3
source "$here/e2e_lib.sh"

damaged=$'250 1 KOR\nnot a record'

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
  # Back to the menu, and a played level 1 from the story.
  press Escape Up Return x
  wait_for_log "x=14, y=13 "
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
focus "$(game_window)"
press Return x
wait_for_log "x=13, y=13 "
kill -TERM "$GAME_PID"
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game with --levels ended with $GAME_STATUS after SIGTERM, expected 0"
echo "PASS: the full build's records file under XDG_DATA_HOME and ~/.local/share; a damaged one kept as .bad; a levels file played"
