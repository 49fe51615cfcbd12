#!/usr/bin/env bash
# Measures the native game under Xvfb: the CPU time it uses per second of play on the main menu
# and on the level screen (all its threads, user and system time), and the time from its start to
# the first drawn frame on the screen (polled, to within a few milliseconds). Not a ctest test.
# Usage: tests/platform/sdl/measure.sh [GAMEAPP]  (default build/native/platform/sdl/gameapp)
here=$(cd "$(dirname "$0")" && pwd)
gameapp=${1:-$here/../../../build/native/platform/sdl/gameapp}
source "$here/e2e_lib.sh"
seconds=10

cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

# cpu_share: the share of one core the game used over $seconds seconds, in percent.
cpu_share() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f%%", 100 * t / hz / s }'
}

start_display 1024x768

# Start-up: from the launch until the window's centre shows something other than black (the
# first presented frame is the undrawn back buffer; the first drawn one is the menu).
start=$(date +%s%N)
start_game "$gameapp"
window=$(game_window)
until [ "$(import -window "$window" -crop 1x1+320+400 -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1)" != "#000000" ]; do
  sleep 0.002
done
first_frame=$((($(date +%s%N) - start) / 1000000))

sleep 1
menu=$(cpu_share)
focus "$window"
press Return x
wait_for_log "x=14, y=13 "
sleep 1
level=$(cpu_share)
press alt+F4
wait_for_exit 10

echo "start-up to the first drawn frame: ${first_frame} ms"
echo "CPU time on the main menu: $menu of one core"
echo "CPU time on the level screen: $level of one core"
