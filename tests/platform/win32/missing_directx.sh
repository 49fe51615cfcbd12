#!/usr/bin/env bash
# gameapp.exe with a DirectX library missing (WINEDLLOVERRIDES removes it): the failure is logged
# as "runtime error #0 ... DirectX 7 or later not installed" and the game goes on as far as it can.
# Without dsound it runs silent; without ddraw the window is still shown and Alt+F4 still ends the
# game; without dinput the menu is drawn, keys do nothing, and the close button ends the game.
set -u
source "$(dirname "$0")/game_env.sh"
overrides=$WINEDLLOVERRIDES
not_installed=("runtime error #0 at 0x00[0-9a-f]{6}:" " DirectX 7 or later not installed")
menu_frames="30 37 45 52 61 74 88 99"

# --- no dsound: silent, everything else as usual
export WINEDLLOVERRIDES="$overrides;dsound="
game_start
game_wait_log 30 "DirectX 7 or later not installed"
game_expect_log_sequence "without dsound" "main window created" "initializing DirectSound\.\.\." "${not_installed[@]}"
game_focus
# shellcheck disable=SC2086
game_expect_screen no-dsound-menu none $menu_frames
game_alt_f4_until_exit 30
e2e_expect_eq "without dsound: exit code after Alt+F4" 0 "$E2E_EXIT_CODE"

# --- no ddraw: the window, the log and the hot keys, nothing drawn
export WINEDLLOVERRIDES="$overrides;ddraw="
game_start
game_expect_log_sequence "without ddraw" "initializing DirectDraw\.\.\." "${not_installed[@]}" \
  "switching windowed mode" "main window created"
if game_log_lines | grep -Eq '^Ok: [0-9]+x'; then
  e2e_fail "without ddraw a display mode was reported:"$'\n'"$(game_log)"
fi
game_main_visible || e2e_fail "without ddraw the main window is not shown"
e2e_expect_eq "without ddraw: client size" "640 480" "$(game_window_state "$GAME_MAIN_WINDOW" client)"
game_focus
game_alt_f4_until_exit 30
e2e_expect_eq "without ddraw: exit code after Alt+F4" 0 "$E2E_EXIT_CODE"

# --- no dinput: the menu is drawn, keys do nothing, the close button ends the game
export WINEDLLOVERRIDES="$overrides;dinput="
game_start
game_expect_log_sequence "without dinput" "initializing DirectInput\.\.\." "${not_installed[@]}" \
  "initializing DirectDraw\.\.\." "switching windowed mode" "Ok: 1024x768@60Hz" "main window created"
game_focus
game_press_held Return Return
# shellcheck disable=SC2086
game_expect_screen no-dinput-still-menu none $menu_frames
e2e_helper win_close "$GAME_MAIN_WINDOW" >/dev/null || e2e_fail "could not close the main window"
game_wait_exit 30
e2e_expect_eq "without dinput: exit code after the close button" 0 "$E2E_EXIT_CODE"
e2e_log "PASS"
