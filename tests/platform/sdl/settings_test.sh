#!/usr/bin/env bash
# gameapp-full's settings file: written with its commented defaults on the first run; a file whose
# play keys are bound elsewhere (D right, A left) moves the runner with them and no longer with the
# Right arrow, its bad line named in the log and skipped; the recording holds the keys as mapped,
# so gamesim replays it to the live game's state lines. --config names another file, whose scale
# sets the window's size unless --scale is given.
# Usage: settings_test.sh GAMEAPP_FULL GAMESIM TEST_DIR
gameapp=$1 gamesim=$2 here=$3
source "$here/e2e_lib.sh"

start_display 1600x1200

# The first run writes the defaults, which read back without a problem.
export GAME_CONFIG_HOME="$E2E_WORK/first"
XDG_DATA_HOME="$E2E_WORK/data" start_game "$gameapp"
wait_for_log "main window created"
wait_until "the default settings file" 10 test -s "$GAME_CONFIG_HOME/gameapp/gameapp.conf"
grep -qx 'left = LEFT' "$GAME_CONFIG_HOME/gameapp/gameapp.conf" || fail "no default play keys in the written file"
kill -TERM "$GAME_PID"
wait_for_exit 10
[ "$(ls "$GAME_CONFIG_HOME/gameapp")" = gameapp.conf ] || fail "more than the settings file: $(ls "$GAME_CONFIG_HOME/gameapp")"
! grep -q 'gameapp.conf' "$GAME_LOG" || fail "the default file was not read cleanly: $(grep gameapp.conf "$GAME_LOG")"

# Remapped play keys and a bad line.
export GAME_CONFIG_HOME="$E2E_WORK/mapped"
mkdir -p "$GAME_CONFIG_HOME/gameapp"
printf '# mine\nright = D\nleft = a\ncolour = blue\n' >"$GAME_CONFIG_HOME/gameapp/gameapp.conf"
XDG_DATA_HOME="$E2E_WORK/data" start_game "$gameapp" --start-level 1 --record "$E2E_WORK/mapped.replay" \
  --state "$E2E_WORK/mapped.live"
wait_for_log "main window created"
window=$(game_window)
focus "$window"
wait_for_drawing "$window"
grep -qxF "gameapp-full: $GAME_CONFIG_HOME/gameapp/gameapp.conf:4: unknown setting 'colour'; the line is skipped" \
  "$GAME_LOG" || fail "the bad line was not named"
press d
sleep 0.5
press Right
sleep 0.5
press a
sleep 0.5
press Escape
sleep 0.3
press Escape
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0"
# D gave Right and A gave Left; the Right arrow gave nothing on the level.
keys=$(sed -n '/^keys$/,/^events$/p' "$E2E_WORK/mapped.replay" | grep -E '^[0-9]+' | sed -E 's/^[0-9]+ ?//' | uniq |
  tr '\n' '|')
[ "$keys" = "|RIGHT||LEFT||ESCAPE||ESCAPE|" ] || fail "the keys recorded were $keys"
columns=$(grep ' screen=level ' "$E2E_WORK/mapped.live" | sed -E 's/.* runner=([0-9]+),.*/\1/' | uniq | tr '\n' ' ')
[ "${columns#14 15 }" != "$columns" ] || fail "D did not move the runner right: columns $columns"
"$gamesim" --replay "$E2E_WORK/mapped.replay" --state "$E2E_WORK/mapped.sim" 2>"$E2E_WORK/gamesim.txt" ||
  fail "gamesim --replay failed: $(cat "$E2E_WORK/gamesim.txt")"
cmp "$E2E_WORK/mapped.live" "$E2E_WORK/mapped.sim" || fail "gamesim's replay differs from the live game's state lines"

# --config: its scale 2 gives a 1280x960 window; --scale 1 beats it.
printf 'scale = 2\n' >"$E2E_WORK/other.conf"
for case in "1280x960" "640x480 --scale 1"; do
  read -r size options <<<"$case"
  # shellcheck disable=SC2086
  start_game "$gameapp" --config "$E2E_WORK/other.conf" $options
  wait_for_log "main window created"
  window=$(game_window)
  sleep 0.6
  geometry=$(xdotool getwindowgeometry "$window")
  grep -q "Geometry: $size" <<<"$geometry" || fail "with --config ${options:-alone} the window is not $size: $geometry"
  kill -TERM "$GAME_PID"
  wait_for_exit 10
done
[ ! -e "$E2E_WORK/mapped/gameapp/gameapp.conf.bad" ] && [ "$(cat "$E2E_WORK/other.conf")" = "scale = 2" ] ||
  fail "a settings file was written over"
echo "ok: the settings file"
