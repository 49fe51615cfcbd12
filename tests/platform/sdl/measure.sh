#!/usr/bin/env bash
# Measures the native game under Xvfb: the CPU time it uses per second of play on the main menu
# and on the level screen (all its threads, each thread's share, and the share of the private X
# server that shows it, from the scheduler's run times), its threads, its peak memory, and the time from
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

# thread_times PID: one line per thread of the process: its id, its name and the time it has run,
# in nanoseconds (the scheduler's own count, finer than the clock ticks of /proc/PID/stat).
thread_times() {
  local task name
  for task in /proc/"$1"/task/*; do
    name=$(cat "$task/comm" 2>/dev/null) || continue
    [ "${task##*/}" != "$1" ] || name="main:$name"
    echo "${task##*/} ${name// /_} $(awk '{ print $1 }' "$task/schedstat" 2>/dev/null || echo 0)"
  done
}

# cpu_share: the share of one core the game used over $seconds seconds, in all and by thread
# name (threads of one name, or numbered in one pool, added up), in percent, and the share of its
# X server.
cpu_share() {
  local before after x_before x_after
  before=$(thread_times "$GAME_PID")
  x_before=$(thread_times "$x_server")
  sleep "$seconds"
  after=$(thread_times "$GAME_PID")
  x_after=$(thread_times "$x_server")
  # Threads present at both ends are counted.
  spent() { awk 'FNR == NR { before[$1] = $3; next } ($1 in before) { t += $3 - before[$1] } END { print t + 0 }' <(echo "$1") <(echo "$2"); }
  awk -v t="$(spent "$before" "$after")" -v x="$(spent "$x_before" "$x_after")" -v s="$seconds" \
    'BEGIN { printf "%.2f%% of one core (and the X server for it: %.2f%%)\n", t / 1e7 / s, x / 1e7 / s }'
  awk -v s="$seconds" '
    FNR == NR { before[$1] = $3; next }
    ($1 in before) {
      name = $2
      sub(/[0-9]+$/, "*", name)  # numbered threads of one pool together
      used[name] += $3 - before[$1]
      count[name]++
    }
    END {
      for (name in used) {
        printf "  %-18s %5.2f%%%s\n", name, used[name] / 1e7 / s, (count[name] > 1 ? " (" count[name] " threads)" : "")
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
