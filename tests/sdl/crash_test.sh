#!/usr/bin/env bash
# The crash report: a fault on the frame thread puts the crash text on standard error and ends the
# process by the fault's signal. On a bare display (no window manager, where no box can be shown)
# that happens at once. With a window manager (openbox, when installed) the game's window is
# hidden, the box captioned "test" is in front with the text, and closing it ends the process;
# so in the C locale (a fresh machine's) and in a UTF-8 one, in which the box's title is stored
# differently. Where the box cannot be shown (no font for it), the report ends at once as well.
# Usage: crash_test.sh GAMEAPP THREAD_SIGNAL
gameapp=$1 thread_signal=$2
source "$(dirname "$0")/e2e_lib.sh"

# crash_and_check: faults the frame thread and checks the crash text.
crash_and_check() {
  wait_for_log "main window created"
  game=$(game_window)
  wait_for_drawing "$game"
  wait_until "frame thread to fault" 10 "$thread_signal" "$GAME_PID" gameapp:frame 11 2>/dev/null
  wait_until "crash text on standard error" 10 grep -q '^execution failure #C0000005 at [0-9A-F]\{8\}:$' "$GAME_LOG"
  grep -q '^test:$' "$GAME_LOG" || fail "the crash text is not captioned 'test'"
  grep -qE '^eax=[0-9A-F]{8}  ecx=[0-9A-F]{8}  edx=[0-9A-F]{8}  ebx=[0-9A-F]{8}$' "$GAME_LOG" || fail "no register line"
  grep -qE '^esp=[0-9A-F]{8}  ebp=[0-9A-F]{8}  esi=[0-9A-F]{8}  edi=[0-9A-F]{8}$' "$GAME_LOG" || fail "no second register line"
  [ "$(grep -c '^execution failure' "$GAME_LOG")" = 1 ] || fail "the crash text is there more than once"
}

# box_in_front: the active window is another one than the game's, titled "test" (the box), and
# the game's own window is not on the screen.
box_in_front() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || return 1
  [ "$active" != "$game" ] && [ "$(xdotool getwindowname "$active" 2>/dev/null)" = test ] &&
    ! xwininfo -id "$game" 2>/dev/null | grep -q "Map State: IsViewable"
}

start_display 1024x768
start_game "$gameapp"
crash_and_check
wait_for_exit 10
[ "$GAME_STATUS" = $((128 + 11)) ] || fail "the game ended with $GAME_STATUS, expected the fault's signal (139)"
echo "PASS: crash report without a window manager"

start_window_manager || { echo "SKIP: no window manager (openbox) for the message box"; exit 0; }
for locale in C C.UTF-8; do
  : >"$GAME_LOG"
  LC_ALL=$locale start_game "$gameapp"
  crash_and_check
  wait_until "message box in front with the game's window hidden ($locale locale)" 10 box_in_front
  shot root "$E2E_WORK/box-$locale.png"
  kill -0 "$GAME_PID" || fail "the game ended before its box was closed"
  xdotool key Return
  wait_for_exit 10
  [ "$GAME_STATUS" = $((128 + 11)) ] || fail "the game ended with $GAME_STATUS after the box, expected 139"
  echo "PASS: crash report with its message box ($locale locale)"
done

# A display whose only fonts are the server's built-in two has none for SDL's box.
start_display 1024x768 -fp built-ins
start_window_manager || fail "no window manager on the second display"
: >"$GAME_LOG"
start_game "$gameapp"
crash_and_check
wait_for_exit 10
[ "$GAME_STATUS" = $((128 + 11)) ] || fail "the game ended with $GAME_STATUS without its box, expected 139"
grep -q '^sdl: cannot show the message box' "$GAME_LOG" || fail "no line saying that the box could not be shown"
echo "PASS: crash report where the box cannot be shown"
