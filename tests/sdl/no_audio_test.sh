#!/usr/bin/env bash
# No audio device: the game logs the failed set-up, says in one plain line after it that it runs
# silent, shows its screens, and ends with 0. alsa-lib's own messages ("ALSA lib ...") stay off
# the terminal. The device is one ALSA does not know, whatever sound cards the machine has.
# Usage: no_audio_test.sh GAMEAPP
gameapp=$1
source "$(dirname "$0")/e2e_lib.sh"

start_display 1024x768
GAME_AUDIODRIVER=alsa AUDIODEV=gameapp_test_no_such_device start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
wait_for_drawing "$window"
after=$(log_lines | grep -A2 '^runtime error #[0-9a-f]* at 0x[0-9a-f]\{8\}:$' | tail -n +2 | tr '\n' '|')
[ "$after" = " couldn't create sound buffer|no audio device: the game runs silent|" ] ||
  fail "expected the runtime error line and then 'no audio device: the game runs silent', not: $after"
! grep -q '^ALSA lib' "$GAME_LOG" || fail "alsa-lib's messages reach the terminal"
kill -TERM "$GAME_PID"
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0"
echo "PASS: no audio device, said in one line; the game runs silent"
