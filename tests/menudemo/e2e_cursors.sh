#!/bin/bash
# The animated cursors: the class cursor is the one loaded from a_run.ani; every left-button
# press loads b_run.ani anew and shows it, the cursor of the press before is destroyed (so
# presses do not pile up cursor objects), and the class cursor stays as it was.
set -u
source "$(dirname "$0")/menudemo_e2e_lib.sh"

A_RUN="frames 8 rate 6 hotspot 16 16 size 32 32"
B_RUN="frames 8 rate 6 hotspot 15 16 size 32 32"

md_start
class=$(e2e_helper win_class "$MD_WINDOW") || e2e_fail "win_class failed: $class"
class_line=$(echo "$class" | grep '^cursor ')
class_cursor=$(echo "$class_line" | awk '{print $2}')
e2e_expect_eq "class cursor (a_run.ani)" "cursor $class_cursor $A_RUN" "$class_line"

current_is() { # current_is HANDLE: the cursor shown now is HANDLE
  local out
  out=$(e2e_helper win_cursor) || { echo "$out"; return 1; }
  echo "$out"
  [ "$(echo "$out" | awk '{print $2}')" = "$1" ]
}
current_is_not() {
  local out
  out=$(e2e_helper win_cursor) || { echo "$out"; return 1; }
  echo "$out"
  [ "$(echo "$out" | awk '{print $2}')" != "$1" ]
}

md_focus
xdotool mousemove --window "$MD_X11" 200 200
e2e_wait_for 10 "the class cursor over the client area" current_is "$class_cursor"

previous=""
for press in 1 2 3 4; do
  xdotool mousedown 1
  e2e_wait_for 10 "the cursor of press $press (b_run.ani)" current_is_not "$class_cursor"
  cursor=$(echo "$E2E_OUTPUT" | awk '{print $2}')
  e2e_expect_eq "press $press: the cursor shown" "cursor $cursor $B_RUN" \
    "$(e2e_helper win_cursor "$MD_WINDOW" "$cursor")"
  if [ -n "$previous" ]; then
    if [ "$cursor" = "$previous" ]; then
      e2e_fail "press $press showed the same cursor $cursor as the press before: not loaded anew"
    fi
    e2e_expect_eq "press $press: the cursor of press $((press - 1))" "cursor $previous invalid" \
      "$(e2e_helper win_cursor "$MD_WINDOW" "$previous")"
  fi
  xdotool mouseup 1
  # The release moves no mouse, but its WM_SETCURSOR brings the class cursor back.
  e2e_wait_for 10 "the class cursor after release $press" current_is "$class_cursor"
  previous=$cursor
done

class_after=$(e2e_helper win_class "$MD_WINDOW" | grep '^cursor ')
e2e_expect_eq "class cursor after the presses" "$class_line" "$class_after"

e2e_helper win_command "$MD_WINDOW" 4 >/dev/null || e2e_fail "could not send E&xit"
md_expect_exit
e2e_log "passed"
