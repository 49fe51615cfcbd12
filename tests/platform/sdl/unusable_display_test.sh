#!/usr/bin/env bash
# A display on which the game's window or its renderer cannot be made (8 bits a pixel: no renderer
# matches): each build ends with one line saying so and exit code 1, instead of waiting for ever
# for a window that does not exist.
# Usage: unusable_display_test.sh GAMEAPP GAMEAPP_FULL
source "$(dirname "$0")/e2e_lib.sh"

DISPLAY_DEPTH=8 start_display 1024x768
for program in "$@"; do
  start_game "$program"
  wait_for_exit 20
  [ "$GAME_STATUS" = 1 ] || fail "$(basename "$program") ended with $GAME_STATUS on an 8-bit display, expected 1"
  grep -q "^$(basename "$program"): the game's window cannot be opened on this display; the game ends$" "$GAME_LOG" ||
    fail "$(basename "$program") did not say why it ended"
done
echo "PASS: a display without a usable window ends the game with 1 and one line"
