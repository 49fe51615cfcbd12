#!/bin/bash
# The menudemo window under Wine: title, styles, show state, class record and menu bar.
set -u
source "$(dirname "$0")/menudemo_e2e_lib.sh"

md_start

e2e_expect_eq "window title bytes" "$MD_TITLE_HEX" "$(e2e_helper win_text "$MD_WINDOW" --hex)"
e2e_expect_eq "window found by its title" "$MD_WINDOW" \
  "$(e2e_helper win_find --title-hex "$MD_TITLE_HEX")"

state=$(md_state) || e2e_fail "win_state failed: $state"
e2e_expect_match "shown" '^visible 1$' "$state"
e2e_expect_match "not minimised" '^iconic 0$' "$state"
e2e_expect_match "not maximised" '^zoomed 0$' "$state"
# WS_OVERLAPPEDWINDOW and WS_VISIBLE, plus WS_CLIPSIBLINGS, which the system adds to every
# overlapped window; WS_EX_CLIENTEDGE plus the WS_EX_WINDOWEDGE that comes with a caption.
e2e_expect_match "window style" '^style 0x14CF0000$' "$state"
e2e_expect_match "extended window style" '^exstyle 0x00000300$' "$state"
e2e_expect_match "a client area" '^client [1-9][0-9]+ [1-9][0-9]+$' "$state"

expected_class="name MainWinClass
style 0x00000003
class-extra 0
window-extra 0
instance program
icon standard-application
brush 7
menu-name none
cursor frames 8 rate 6 hotspot 16 16 size 32 32"
class=$(e2e_helper win_class "$MD_WINDOW") || e2e_fail "win_class failed: $class"
# The handles themselves differ from run to run; keep what they are, not their values.
seen_class=$(echo "$class" | sed -E 's/^(instance|icon|cursor) 0x[0-9A-F]{8}/\1/')
e2e_expect_eq "class record" "$expected_class" "$seen_class"

expected_menu="0 popup id=0 type=0x00000000 state=0x00000000 text=&File
0.0 string id=1 type=0x00000000 state=0x00000000 text=&New
0.1 string id=2 type=0x00000000 state=0x00000000 text=Open
0.2 separator id=0 type=0x00000800 state=0x00000000 text=
0.3 string id=4 type=0x00000000 state=0x00000000 text=E&xit
1 popup id=0 type=0x00000000 state=0x00000000 text=&Help
1.0 string id=3 type=0x00000000 state=0x00000000 text=&About"
menu=$(e2e_helper win_menu "$MD_WINDOW") || e2e_fail "win_menu failed: $menu"
e2e_expect_eq "menu bar" "$expected_menu" "$menu"

e2e_screenshot window >/dev/null
e2e_helper win_command "$MD_WINDOW" 4 >/dev/null || e2e_fail "could not send E&xit"
md_expect_exit
e2e_log "passed"
