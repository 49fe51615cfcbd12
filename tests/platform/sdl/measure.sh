#!/usr/bin/env bash
# Measures the native game under Xvfb: the CPU time it uses per second of play on the main menu
# and on the level screen (all its threads, user and system time, each thread's share, and the
# share of the private X server that shows it), its threads, its peak memory, and the time from
# its start to the first drawn frame on the screen
# (polled every millisecond by first_frame). Not a ctest test.
# Usage: tests/platform/sdl/measure.sh [GAMEAPP [FIRST_FRAME]]
#   (defaults build/native/platform/sdl/gameapp and build/native/tests/platform/sdl/first_frame);
#   MEASURE_SECONDS sets the time on each screen (default 10).
here=$(cd "$(dirname "$0")" && pwd)
gameapp=${1:-$here/../../../build/native/platform/sdl/gameapp}
first_frame=${2:-$here/../../../build/native/tests/platform/sdl/first_frame}
source "$here/e2e_lib.sh"
seconds=${MEASURE_SECONDS:-10}
hz=$(getconf CLK_TCK)

# thread_ticks: one line per thread of the game: its id, its name and its user + system ticks.
thread_ticks() {
  local stat line
  for stat in /proc/"$GAME_PID"/task/*/stat; do
    line=$(cat "$stat" 2>/dev/null) || continue
    # The name stands in parentheses and may hold spaces; the fields after it are fixed.
    local id=${line%% *} name=${line#*(} rest=${line##*) }
    name=${name%)*}
    [ "$id" != "$GAME_PID" ] || name="main:$name"
    set -- $rest
    echo "$id ${name// /_} $((${12} + ${13}))"
  done
}

# cpu_share: the share of one core the game used over $seconds seconds, in all and by thread
# name (threads of one name, or numbered in one pool, added up), in percent.
cpu_share() {
  local before after total_before total_after x_before x_after
  total_before=$(awk '{print $14 + $15}' "/proc/$GAME_PID/stat")
  x_before=$(awk '{print $14 + $15}' "/proc/$x_server/stat")
  before=$(thread_ticks)
  sleep "$seconds"
  total_after=$(awk '{print $14 + $15}' "/proc/$GAME_PID/stat")
  x_after=$(awk '{print $14 + $15}' "/proc/$x_server/stat")
  after=$(thread_ticks)
  awk -v t=$((total_after - total_before)) -v x=$((x_after - x_before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.1f%% of one core (and the X server for it: %.1f%%)\n", 100 * t / hz / s, 100 * x / hz / s }'
  awk -v hz="$hz" -v s="$seconds" '
    FNR == NR { before[$1] = $3; next }
    {
      name = $2
      sub(/[0-9]+$/, "*", name)  # numbered threads of one pool together
      used[name] += $3 - before[$1]
      count[name]++
    }
    END {
      for (name in used) {
        printf "  %-18s %5.1f%%%s\n", name, 100 * used[name] / hz / s, (count[name] > 1 ? " (" count[name] " threads)" : "")
      }
    }' <(echo "$before") <(echo "$after") | sort -k2,2 -g -r
}

threads() { ls "/proc/$GAME_PID/task" | wc -l; }
memory() { awk -v key="$1:" '$1 == key { print $2 / 1024 " MB" }' "/proc/$GAME_PID/status"; }

start_display 1024x768
x_server=${E2E_PIDS[-1]}  # the game's own Xvfb: what it does for the game is the game's cost too

# Start-up: from the launch until the window's centre shows something other than black (the
# first presented frame is the undrawn back buffer; the first drawn one is the menu).
start=$(date +%s%N)
start_game "$gameapp"
first=$("$first_frame" "$start" test 320 400 10) || fail "no drawn frame"

sleep 1
menu=$(cpu_share)
menu_threads=$(threads)
window=$(game_window)
focus "$window"
press Return x
wait_for_log "x=14, y=13 "
sleep 1
level=$(cpu_share)
level_threads=$(threads)
peak=$(memory VmHWM)
resident=$(memory VmRSS)
press alt+F4
wait_for_exit 10

echo "start-up to the first drawn frame: ${first} ms"
echo "CPU time on the main menu: $menu"
echo "CPU time on the level screen: $level"
echo "threads on the menu: $menu_threads, on the level screen: $level_threads"
echo "peak memory (VmHWM): $peak, resident at the end: $resident"
