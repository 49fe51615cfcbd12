# Shared steps of the native game's end-to-end tests: a private virtual X display, the game on it
# with SDL's X11 video and its disk audio, waits for states with bounds, key presses, screenshots,
# and cleaning up everything started, also when a step fails. Sourced by the test scripts.
#
# The tests wait for what they look for (a log line, a window, a picture), never a fixed time, so
# a busy machine only makes them slower. Every bound is generous and scales with the machine's
# load: E2E_SCALE is 1 plus the load average per core (E2E_SCALE set beforehand wins).
set -euo pipefail

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/gameapp-e2e.XXXXXX")
E2E_PIDS=()
GAME_PID=""
GAME_LOG="$E2E_WORK/stderr.txt"
GAME_AUDIO="$E2E_WORK/audio.raw"
E2E_SCALE=${E2E_SCALE:-$(awk -v cores="$(nproc)" '{ printf "%d", 1 + $1 / cores + 0.999 }' /proc/loadavg)}

# scaled SECONDS: the bound for a wait of SECONDS on an idle machine.
scaled() { echo $(($1 * E2E_SCALE)); }

e2e_cleanup() {
  local pid waited
  for pid in ${GAME_PID:+"$GAME_PID"} "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  # A game that does not end on SIGTERM within the bound is killed.
  for pid in ${GAME_PID:+"$GAME_PID"} "${E2E_PIDS[@]}"; do
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
      sleep 0.05
      waited=$((waited + 1))
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ "${E2E_KEEP:-0}" = 1 ] || [ "${E2E_FAILED:-0}" = 1 ]; then
    echo "e2e: outputs kept in $E2E_WORK" >&2
  else
    rm -rf "$E2E_WORK"
  fi
}
trap 'E2E_FAILED=1' ERR
trap e2e_cleanup EXIT

fail() {
  E2E_FAILED=1
  echo "FAIL: $*" >&2
  if [ -f "$GAME_LOG" ]; then
    echo "--- the game's standard error:" >&2
    cat "$GAME_LOG" >&2
  fi
  # Where the game's threads wait, the windows on the display and the window manager's words.
  if [ -n "$GAME_PID" ] && [ -d "/proc/$GAME_PID" ]; then
    echo "--- the game's threads (name, state, wait channel):" >&2
    for task in /proc/"$GAME_PID"/task/*; do
      echo "$(cat "$task/comm" 2>/dev/null) $(awk '{print $3}' "$task/stat" 2>/dev/null) $(cat "$task/wchan" 2>/dev/null)" >&2
    done
  fi
  if [ -n "${DISPLAY:-}" ]; then
    echo "--- the windows on $DISPLAY:" >&2
    xwininfo -root -tree 2>&1 | grep -v '^ *$' | head -40 >&2 || true
  fi
  [ ! -s "$E2E_WORK/wm.txt" ] || { echo "--- the window manager:" >&2; cat "$E2E_WORK/wm.txt" >&2; }
  exit 1
}

# start_display WIDTHxHEIGHT [XVFB_OPTION...]: a private Xvfb on a display number it picks itself,
# at 24 bits a pixel (DISPLAY_DEPTH names another).
start_display() {
  local size=$1 fifo="$E2E_WORK/displayfd.$RANDOM"
  shift
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x${DISPLAY_DEPTH:-24}" -nolisten tcp "$@" 3>"$fifo" >>"$E2E_WORK/xvfb.txt" 2>&1 &
  E2E_PIDS+=($!)
  local number
  read -r -t "$(scaled 10)" number <"$fifo" || fail "Xvfb did not start (see $E2E_WORK/xvfb.txt)"
  export DISPLAY=":$number"
}

# start_window_manager: openbox when it is installed (full screen needs a window manager), once it
# runs its event loop; 1 without. Openbox names its check window on the root early in its start,
# before it has loaded its theme and fonts (long on a machine whose font cache is not built yet);
# its start-up command runs when it is ready.
start_window_manager() {
  command -v openbox >/dev/null || return 1
  local ready="$E2E_WORK/wm-ready.$RANDOM"
  openbox --sm-disable --startup "touch $ready" >"$E2E_WORK/wm.txt" 2>&1 &
  E2E_PIDS+=($!)
  wait_until "window manager running (see $E2E_WORK/wm.txt)" 30 test -e "$ready"
}

# start_game PROGRAM [ARGUMENTS...]: the game with SDL's X11 video and the disk audio driver writing
# $GAME_AUDIO (GAME_AUDIODRIVER names another). The full game's settings are the test's own
# ($E2E_WORK/config, or the folder GAME_CONFIG_HOME names), never the user's.
start_game() {
  GAME_START=$(date +%s%N)
  XDG_CONFIG_HOME=${GAME_CONFIG_HOME:-$E2E_WORK/config} SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${GAME_AUDIODRIVER:-disk} SDL_DISKAUDIOFILE="$GAME_AUDIO" "$@" 2>"$GAME_LOG" &
  GAME_PID=$!
}

# log_lines: the game's log lines without their time stamps.
log_lines() { grep -v "^CRITICAL: " "$GAME_LOG" | sed -E "s/^\[ [0-9]{10,} mcs \]  //"; }

# wait_until WHAT SECONDS COMMAND...: runs COMMAND until it succeeds; fails naming WHAT when it has
# not within the scaled bound, or when the game has ended meanwhile.
wait_until() {
  local what=$1 limit
  limit=$(scaled "$2")
  local deadline=$((SECONDS + limit))
  shift 2
  until "$@"; do
    [ -z "$GAME_PID" ] || kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before $what"
    [ "$SECONDS" -lt "$deadline" ] || fail "no $what within ${limit}s"
    sleep 0.05
  done
}

# count_log LINE: how many log lines equal LINE.
count_log() { log_lines | grep -cxF -- "$1" || true; }

# wait_for_log LINE [COUNT]: waits until the log has COUNT (default 1) lines equal to LINE.
log_has() { [ "$(count_log "$1")" -ge "$2" ]; }
wait_for_log() { wait_until "log line '$1' (${2:-1} of them)" 10 log_has "$1" "${2:-1}"; }

# game_window: the id of the game's window titled "test", waiting for it.
find_game_window() { xdotool search --name '^test$' 2>/dev/null | head -1 | grep .; }
game_window() {
  wait_until "window titled 'test'" 10 find_game_window >/dev/null
  find_game_window
}

# wait_for_drawing WINDOW: waits until the game draws into its window (the first frame shown is
# the undrawn back buffer, black; the menu's lower half is not).
drawing() {
  local colour
  colour=$(import -window "$1" -crop 1x1+320+400 -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1)
  [ -n "$colour" ] && [ "$colour" != "#000000" ]
}
wait_for_drawing() { wait_until "picture in the game's window" 10 drawing "$1"; }

# focus WINDOW: gives the window the keyboard.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.2; }

# press KEYS...: presses and releases keys (xdotool names), each held long enough for the game's
# keyboard poll of every pass to see it down, and released as long before the next.
press() {
  local key hold
  hold=$(awk -v s="$E2E_SCALE" 'BEGIN { h = 0.15 * s; print h < 0.4 ? h : 0.4 }')
  for key in "$@"; do
    xdotool keydown "$key"
    sleep "$hold"
    xdotool keyup "$key"
    sleep "$hold"
  done
}

# shot WINDOW FILE: a screenshot of a window ("root" for the whole screen).
shot() { import -window "$1" "$2"; }

# wait_for_exit SECONDS: waits for the game to end and gives its exit status in GAME_STATUS.
wait_for_exit() {
  local limit
  limit=$(scaled "$1")
  local deadline=$((SECONDS + limit))
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end within ${limit}s"
    sleep 0.05
  done
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
  GAME_PID=""
}

# frames_since_start: the most frames the game can have drawn since it was started (it draws at
# most one per refresh, 60 a second here), with a few to spare.
frames_since_start() { echo $((($(date +%s%N) - GAME_START) * 60 / 1000000000 + 10)); }
