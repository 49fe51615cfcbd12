#!/bin/bash
# File, New / Open and Help, About show their boxes and the program goes on; a command with any
# other identifier closes the window and the program ends with exit code 0.
set -u
source "$(dirname "$0")/menudemo_e2e_lib.sh"

md_start

md_menu_keys f n
md_expect_box "You selected 'New'."
e2e_screenshot box_new >/dev/null
md_close_box

# "Open" has no mnemonic: the second item of the File menu.
md_menu_keys f Down
xdotool key Return
md_expect_box "You selected 'Open'."
md_close_box

md_menu_keys h a
md_expect_box "You selected 'About'."
md_close_box

# The same commands sent by another program, not by the menu.
e2e_helper win_command "$MD_WINDOW" 1 >/dev/null || e2e_fail "could not send command 1"
md_expect_box "You selected 'New'."
md_close_box

state=$(md_state) || e2e_fail "the window is gone after the boxes: $state"
e2e_expect_match "still shown after the boxes" '^visible 1$' "$state"

e2e_helper win_command "$MD_WINDOW" 99 >/dev/null || e2e_fail "could not send command 99"
md_expect_exit
e2e_log "passed"
