#!/usr/bin/env bash
# Start-up of gameapp.exe on a machine without a sound device: the log window holds the start-up
# lines in order with increasing stamps, the first one 0; the main window's client area is
# 640x480; the sound set-up's failure is logged with its code and the game runs on, silent.
set -u
source "$(dirname "$0")/game_env.sh"
# No audio driver at all: the machine has no sound device.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv,wineoss.drv=d"

game_start
game_wait_log 30 "couldn't initialize DirectSound"
log=$(game_log)
lines=$(game_log_lines)
e2e_log "event log:"$'\n'"$log"

expected='event log created
CPU .{12} at [1-9][0-9]* MHz
initializing DirectInput\.\.\.
Ok\.
initializing DirectDraw\.\.\.
switching windowed mode
Ok: 1024x768@60Hz
main window created
initializing DirectSound\.\.\.
runtime error #[1-9a-f][0-9a-f]* at 0x00[0-9a-f]{6}:
 couldn'"'"'t initialize DirectSound'
line=0
while IFS= read -r pattern; do
  line=$((line + 1))
  seen=$(sed -n "${line}p" <<<"$lines")
  if ! grep -Eq -- "^$pattern\$" <<<"$seen"; then
    e2e_fail "log line $line: expected /$pattern/, saw '$seen' in:"$'\n'"$log"
  fi
done <<<"$expected"

# Stamps: ten digits, the first 0000000000, never decreasing, and past calibration increasing.
stamps=$(sed -nE 's/^\[ ([0-9]{10}) mcs \]  .*/\1/p' <<<"$log")
e2e_expect_eq "stamp of the first line" 0000000000 "$(head -1 <<<"$stamps")"
previous=-1
while IFS= read -r stamp; do
  value=$((10#$stamp))
  if [ "$value" -lt "$previous" ]; then
    e2e_fail "stamps go backwards ($previous, then $value) in:"$'\n'"$log"
  fi
  previous=$value
done <<<"$stamps"
if [ "$previous" -le 0 ]; then
  e2e_fail "the stamps never advance past 0 in:"$'\n'"$log"
fi

e2e_expect_eq "main window's client size" "640 480" "$(game_window_state "$GAME_MAIN_WINDOW" client)"
e2e_expect_eq "main window visible" 1 "$(game_window_state "$GAME_MAIN_WINDOW" visible)"
e2e_expect_eq "log window's title" "test log" "$(e2e_helper win_text "$GAME_LOG_WINDOW" | tr -d '\r\n')"

# Silent, but running: the menu is drawn and the game still ends as asked.
game_expect_screen startup-menu none 40 47 53 61 70 83 97 111
game_focus
game_alt_f4_until_exit 30
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"
e2e_log "PASS"
