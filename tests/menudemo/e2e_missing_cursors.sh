#!/bin/bash
# Without a_run.ani and b_run.ani beside it the program still runs, with null cursors: as the
# class cursor and on a left-button press.
set -u
source "$(dirname "$0")/menudemo_e2e_lib.sh"

md_start --without-cursors
e2e_expect_eq "class cursor without a_run.ani" "cursor none" \
  "$(e2e_helper win_class "$MD_WINDOW" | grep '^cursor ')"

md_focus
xdotool mousemove --window "$MD_X11" 200 200
xdotool mousedown 1
null_cursor() {
  local out
  out=$(e2e_helper win_cursor) || { echo "$out"; return 1; }
  echo "$out"
  echo "$out" | grep -q '^current 0x00000000 '
}
e2e_wait_for 10 "no cursor while the button is down" null_cursor
xdotool mouseup 1

md_menu_keys f n
md_expect_box "You selected 'New'."
md_close_box

md_menu_keys f x
md_expect_exit
e2e_log "passed"
