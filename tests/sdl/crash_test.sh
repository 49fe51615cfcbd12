#!/usr/bin/env bash
# The crash report: a fault on the frame thread puts the crash text on standard error and ends the
# process by the fault's signal. On a bare display (no window manager, where no box can be shown)
# that happens at once; with a window manager (openbox, when installed) the game's window is
# hidden, the box captioned "test" shows the text, and closing it ends the process.
# Usage: crash_test.sh GAMEAPP THREAD_SIGNAL
gameapp=$1 thread_signal=$2
source "$(dirname "$0")/e2e_lib.sh"

# crash_and_check: faults the frame thread and checks the crash text.
crash_and_check() {
  wait_for_log "main window created"
  game_window >/dev/null
  sleep 1
  "$thread_signal" "$GAME_PID" gameapp:frame 11 || fail "could not reach the frame thread"
  local waited=0
  until grep -q '^execution failure #C0000005 at [0-9A-F]\{8\}:$' "$GAME_LOG"; do
    [ "$waited" -lt 100 ] || fail "no crash text on standard error"
    sleep 0.05
    waited=$((waited + 1))
  done
  grep -q '^test:$' "$GAME_LOG" || fail "the crash text is not captioned 'test'"
  grep -qE '^eax=[0-9A-F]{8}  ecx=[0-9A-F]{8}  edx=[0-9A-F]{8}  ebx=[0-9A-F]{8}$' "$GAME_LOG" || fail "no register line"
  grep -qE '^esp=[0-9A-F]{8}  ebp=[0-9A-F]{8}  esi=[0-9A-F]{8}  edi=[0-9A-F]{8}$' "$GAME_LOG" || fail "no second register line"
}

start_display 1024x768
start_game "$gameapp"
crash_and_check
wait_for_exit 10
[ "$GAME_STATUS" = $((128 + 11)) ] || fail "the game ended with $GAME_STATUS, expected the fault's signal (139)"
echo "PASS: crash report without a window manager"

start_window_manager || { echo "SKIP: no window manager (openbox) for the message box"; exit 0; }
: >"$GAME_LOG"
start_game "$gameapp"
crash_and_check
waited=0
until [ "$(xdotool getactivewindow getwindowname 2>/dev/null || true)" = test ] &&
      ! xdotool search --onlyvisible --name '^test$' >/dev/null 2>&1; do
  [ "$waited" -lt 100 ] || fail "no message box in front with the game's window hidden"
  sleep 0.05
  waited=$((waited + 1))
done
sleep 0.3
shot root "$E2E_WORK/box.png"
kill -0 "$GAME_PID" || fail "the game ended before its box was closed"
xdotool key Return
wait_for_exit 10
[ "$GAME_STATUS" = $((128 + 11)) ] || fail "the game ended with $GAME_STATUS after the box, expected 139"
echo "PASS: crash report with its message box"
