# Shared steps of the native game's end-to-end tests: a private virtual X display, the game on it
# with SDL's X11 video and its disk audio, bounded waits, key presses, screenshots, and cleaning up
# everything started, also when a step fails. Sourced by the test scripts.
set -euo pipefail

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/gameapp-e2e.XXXXXX")
E2E_PIDS=()
GAME_PID=""
GAME_LOG="$E2E_WORK/stderr.txt"
GAME_AUDIO="$E2E_WORK/audio.raw"

e2e_cleanup() {
  local pid
  for pid in ${GAME_PID:+"$GAME_PID"} "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in ${GAME_PID:+"$GAME_PID"} "${E2E_PIDS[@]}"; do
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
  exit 1
}

# start_display WIDTHxHEIGHT: a private Xvfb on a display number it picks itself.
start_display() {
  local size=$1 fifo="$E2E_WORK/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >"$E2E_WORK/xvfb.txt" 2>&1 &
  E2E_PIDS+=($!)
  local number
  read -r -t 10 number <"$fifo" || fail "Xvfb did not start (see $E2E_WORK/xvfb.txt)"
  export DISPLAY=":$number"
}

# start_window_manager: openbox when it is installed (full screen needs a window manager); 1 without.
start_window_manager() {
  command -v openbox >/dev/null || return 1
  openbox --sm-disable >"$E2E_WORK/wm.txt" 2>&1 &
  E2E_PIDS+=($!)
  sleep 0.5
}

# start_game PROGRAM: the game with SDL's X11 video and the disk audio driver writing $GAME_AUDIO.
start_game() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$GAME_AUDIO" "$1" 2>"$GAME_LOG" &
  GAME_PID=$!
}

# log_lines: the game's log lines without their time stamps.
log_lines() { grep -v "^CRITICAL: " "$GAME_LOG" | sed -E "s/^\[ [0-9]{10,} mcs \]  //"; }

# wait_for_log LINE [SECONDS]: waits until the log has a line equal to LINE.
wait_for_log() {
  local line=$1 limit=${2:-10} waited=0
  until log_lines | grep -qxF -- "$line"; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before logging '$line'"
    [ "$waited" -lt $((limit * 20)) ] || fail "no log line '$line' within ${limit}s"
    sleep 0.05
    waited=$((waited + 1))
  done
}

# count_log LINE: how many log lines equal LINE.
count_log() { log_lines | grep -cxF -- "$1" || true; }

# game_window: the id of the game's window titled "test", waiting for it.
game_window() {
  local id="" waited=0
  while [ -z "$id" ]; do
    id=$(xdotool search --name '^test$' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    [ "$waited" -lt 200 ] || fail "no window titled 'test' within 10s"
    sleep 0.05
    waited=$((waited + 1))
  done
  echo "$id"
}

# focus WINDOW: gives the window the keyboard.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.2; }

# press KEYS...: presses and releases keys (xdotool names), with time for the game to see them.
press() {
  local key
  for key in "$@"; do
    xdotool key --delay 80 "$key"
    sleep 0.25
  done
}

# shot WINDOW FILE: a screenshot of a window ("root" for the whole screen).
shot() { import -window "$1" "$2"; }

# wait_for_exit SECONDS: waits for the game to end and gives its exit status in GAME_STATUS.
wait_for_exit() {
  local limit=$1 waited=0
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$waited" -lt $((limit * 20)) ] || fail "the game did not end within ${limit}s"
    sleep 0.05
    waited=$((waited + 1))
  done
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
  GAME_PID=""
}
