#!/usr/bin/env bash
# gameapp-full with a gamepad: SDL's virtual game controller, attached, pressed and detached by a
# script inside the game (GAMEAPP_TEST_GAMEPAD), while the game runs. The pad plugged in after the
# start moves the runner with the stick, Start pauses (the d-pad then moves nothing) and resumes,
# the pad unplugged and plugged in again moves him with the d-pad, a dig button gives Ctrl+Left
# (no brick lies beside his start to dig), and Back is Escape (the game ends, then the menu
# quits). The recording holds the keys the pad gave, and gamesim replays it to the live game's
# state lines. Then the pad alone goes through the menu, the story page, a level, the name entry
# and the records.
# Usage: gamepad_test.sh GAMEAPP_FULL GAMESIM TEST_DIR
gameapp=$1 gamesim=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1024x768

# play_pad SCRIPT DATA_DIR ARGS...: runs the full game with ARGS, the pad script and the data folder
# given, focuses its window and waits up to 60 s for it to end (GAME_STATUS).
play_pad() {
  local script=$1 data=$2
  shift 2
  GAMEAPP_TEST_GAMEPAD="$script" XDG_DATA_HOME="$data" start_game "$gameapp" "$@"
  wait_for_log "main window created"
  focus "$(game_window)"
  wait_for_exit 60
}

# FRAME counts the keyboard polls made while the window has the focus. The play on the level is
# over before the henchmen can reach the runner.
cat >"$E2E_WORK/pad.script" <<'SCRIPT'
10 attach
20 axis leftx -32767
28 axis leftx 0
40 press start
44 release start
48 press dpright
64 release dpright
70 press start
74 release start
78 detach
86 attach
94 press dpright
102 release dpright
110 axis lefty -32767
114 axis lefty 0
118 press x
122 release x
140 press back
144 release back
170 press back
174 release back
SCRIPT
play_pad "$E2E_WORK/pad.script" "$E2E_WORK/data" --start-level 1 --record "$E2E_WORK/pad.replay" \
  --state "$E2E_WORK/pad.live"
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0 (Back on the menu quits)"

# The key snapshots the pad gave, in order (the frames they began at left out): the stick, Start,
# the d-pad while paused, Start, the d-pad after the pad was plugged in again, the stick up, the
# dig button, and Back twice.
snapshots=$(sed -n '/^keys$/,/^events$/p' "$E2E_WORK/pad.replay" | grep -E '^[0-9]+')
keys=$(echo "$snapshots" | sed -E 's/^[0-9]+ ?//' | uniq | tr '\n' '|')
[ "$keys" = "|LEFT||SPACE||RIGHT||SPACE||RIGHT||UP||LCTRL LEFT||ESCAPE||ESCAPE|" ] ||
  fail "the pad's keys were $keys"
# column FRAME: the runner's column in that drawn frame.
column() { grep -m1 "^$1 " "$E2E_WORK/pad.live" | sed -E 's/.* runner=([0-9]+),.*/\1/'; }
# begins N: the frame the Nth snapshot begins at.
begins() { echo "$snapshots" | sed -n "${1}p" | cut -d' ' -f1; }
[ "$(column "$(begins 2)")" = 14 ] || fail "the runner did not wait in column 14 for the stick"
[ "$(column "$(begins 4)")" = 13 ] || fail "the stick did not move him one cell left"
# Paused (snapshots 4 to 7): the d-pad held does not move him.
[ "$(column "$(begins 8)")" = "$(column "$(begins 4)")" ] || fail "the runner moved while paused"
# Plugged in again, the d-pad moves him right.
[ "$(column "$(begins 10)")" = 13 ] && [ "$(column "$(begins 12)")" = 14 ] ||
  fail "the pad plugged in again did not move him: column $(column "$(begins 10)") to $(column "$(begins 12)")"
tail -1 "$E2E_WORK/pad.live" | grep -q ' screen=menu ' || fail "Back did not end the game: $(tail -1 "$E2E_WORK/pad.live")"

"$gamesim" --replay "$E2E_WORK/pad.replay" --state "$E2E_WORK/pad.sim" 2>"$E2E_WORK/gamesim.txt" ||
  fail "gamesim --replay failed: $(cat "$E2E_WORK/gamesim.txt")"
cmp "$E2E_WORK/pad.live" "$E2E_WORK/pad.sim" || fail "gamesim's replay differs from the live game's state lines"

# The screens with the pad alone: Start runs START GAME and leaves the story page; on level 1 (a
# crystal put beside the runner's start) the d-pad takes it, Back ends the game and its 250 make
# the records: Up changes a letter, Right moves, Start ends the entry (as Enter) and leaves the
# records for the menu, whose Back quits.
levels="$E2E_WORK/levels.txt"
awk '/^level 1$/ { level = 1; row = -1 } level == 1 && row == 13 { $0 = substr($0, 1, 15) "o" substr($0, 17) }
     level == 1 { row++ } /^level 2$/ { level = 2 } { print }' "$here/../../../screens/data/levels.txt" >"$levels"
cat >"$E2E_WORK/screens.script" <<'SCRIPT'
10 attach
20 press start
24 release start
50 press start
54 release start
80 press dpright
86 release dpright
110 press back
114 release back
140 press dpup
144 release dpup
150 press dpright
154 release dpright
160 press dpup
164 release dpup
180 press start
184 release start
210 press start
214 release start
240 press back
244 release back
SCRIPT
play_pad "$E2E_WORK/screens.script" "$E2E_WORK/screens-data" --levels "$levels" --state "$E2E_WORK/screens.live"
[ "$GAME_STATUS" = 0 ] || fail "the game on the screens ended with $GAME_STATUS, expected 0"
screens=$(sed -E 's/^[0-9]+ screen=([a-z]+) .*/\1/' "$E2E_WORK/screens.live" | uniq | tr '\n' ' ')
[ "$screens" = "menu story level entry records menu " ] || fail "the pad went through the screens $screens"
grep -q ' screen=level .* score=250 ' "$E2E_WORK/screens.live" || fail "the runner took no crystal"
grep -qx '250 1 BBA' "$E2E_WORK/screens-data/gameapp/records.txt" ||
  fail "the record entered is not 250 1 BBA: $(cat "$E2E_WORK/screens-data/gameapp/records.txt" 2>&1)"
echo "ok: the gamepad plugged in, pressed, unplugged and plugged in again; the screens worked with it"
