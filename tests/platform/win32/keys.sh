#!/usr/bin/env bash
# Real key presses through the screens of gameapp.exe, each screen checked against gamesim's
# picture of it; Alt+Enter there and back (full-screen fails under Xvfb) to the remembered
# position; Alt+F4 ends the game with exit code 0. A second run: closing the log window leaves
# the game running, and its QUIT GAME item ends it with exit code 0.
set -u
source "$(dirname "$0")/game_env.sh"

frames="30 37 45 52 61 74 88 99"
shift_frames() {  # shift_frames BASE: the frames above, counted from BASE
  local frame
  for frame in $frames; do
    printf '%s ' "$((frame + $1))"
  done
}

game_start
game_focus
# shellcheck disable=SC2046
game_expect_screen menu none $(shift_frames 0)

# Each key is held until its effect shows (a screen, a log line): on a busy machine a short press
# can come before the game has its keyboard or fall between two of its polls, and a held key
# counts once. The story page is animated all over, so it is told by the menu being gone.
menu=()
for frame in $frames; do
  menu+=("$E2E_TMP/menu-$frame.png")
done
menu_gone() {
  game_shows "$E2E_TMP/menu-now.png" "${menu[@]}"
  [ $? = 1 ]
}
game_hold_until Return 30 "the menu giving way to the story page" menu_gone
story=$(game_keys story "10 ENTER" "12")
# The story page's background changes with every frame; its text, and so the green channel, does not.
# shellcheck disable=SC2046
COMPARE_CHANNEL=G game_expect_screen story "$story" $(shift_frames 0)

game_hold_until a 30 "the level line 'x=14, y=13'" game_log_has ' mcs \]  x=14, y=13 $'
level1=$(game_keys level1 "10 ENTER" "12" "20 A" "22")
# shellcheck disable=SC2046
game_expect_screen level-1 "$level1" $(shift_frames 10)

game_hold_until a 30 "a second level's start cell in the log" game_log_count_at_least 2 '^x=[0-9]+, y=[0-9]+ $'
level2=$(game_keys level2 "10 ENTER" "12" "20 A" "22" "40 A" "42")
# shellcheck disable=SC2046
game_expect_screen level-2 "$level2" $(shift_frames 30)

menu=$(game_keys menu-again "10 ENTER" "12" "20 A" "22" "40 A" "42" "60 ESCAPE" "62")
# shellcheck disable=SC2046
game_hold_until_screen Escape menu-after-escape "$menu" $(shift_frames 50)

# The selection's moves show only in its pulsing bar: Down is pressed long enough to be seen.
game_press_held Down Down
credits=$(game_keys credits "10 DOWN" "12" "20 DOWN" "22" "30 ENTER" "32")
# shellcheck disable=SC2046
game_hold_until_screen Return credits "$credits" $(shift_frames 20)

back=$(game_keys credits-back "10 DOWN" "12" "20 DOWN" "22" "30 ENTER" "32" "40 A" "42")
# shellcheck disable=SC2046
game_hold_until_screen a menu-after-credits "$back" $(shift_frames 30)

# Alt+Enter: full-screen mode cannot be set under Xvfb; the second returns to windowed mode where
# the window was last moved to.
xdotool windowmove "$GAME_X11_WINDOW" 120 90
sleep 0.5
before=$(game_window_state "$GAME_MAIN_WINDOW" rect)
[ "$before" != "0 0 646 505" ] || e2e_fail "moving the main window had no effect: rect $before"
game_chord_until Alt_L Return 30 "the full-screen mode's Ok line" game_log_count_at_least 2 '^Ok: [0-9]+x[0-9]+@[0-9]+Hz$'
game_expect_log_tail "after Alt+Enter" "switching fullscreen mode" \
  "runtime error #80004001 at 0x00[0-9a-f]{6}:" " couldn't change display mode" "Ok: [0-9]+x[0-9]+@[0-9]+Hz"
game_chord_until Alt_L Return 30 "the windowed mode's Ok line" game_log_count_at_least 3 '^Ok: [0-9]+x[0-9]+@[0-9]+Hz$'
e2e_wait_for 10 "the window back at $before" game_window_at "$GAME_MAIN_WINDOW" "$before"
game_expect_log_tail "after the second Alt+Enter" "switching windowed mode" "Ok: 1024x768@60Hz"
e2e_expect_eq "client size back in windowed mode" "640 480" "$(game_window_state "$GAME_MAIN_WINDOW" client)"

game_focus
game_alt_f4_until_exit 30
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"

# Second run: the log window closed by the player, the game goes on; QUIT GAME ends it.
game_start
# The caption's close button (there is no window manager to draw it under Xvfb).
e2e_helper win_close "$GAME_LOG_WINDOW" >/dev/null || e2e_fail "could not close the log window"
e2e_wait_for 10 "the log window to close" game_log_window_gone
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended when its log window was closed"
game_main_visible || e2e_fail "the main window is gone after the log window was closed"
game_focus
game_press_held Down Down Down
quit=$(game_keys quit "10 DOWN" "12" "20 DOWN" "22" "30 DOWN" "32")
# shellcheck disable=SC2046
game_expect_screen quit-selected "$quit" $(shift_frames 20)
game_hold_until Return 30 "the game ending on QUIT GAME" game_ended
game_wait_exit 30
e2e_expect_eq "exit code after QUIT GAME" 0 "$E2E_EXIT_CODE"
e2e_log "PASS"
