#!/usr/bin/env bash
# Measures the native game under Xvfb against the floor program (idle_floor: the least an SDL2
# program doing the game's work costs): the CPU time each uses per second (all threads, from the
# scheduler's run times in /proc/PID/task/*/schedstat) on the main menu and on the level screen
# (reached with Return, then Space), in rounds alternating game and floor under the same
# conditions (one Xvfb 1024x768x24, SDL_AUDIODRIVER=disk writing to /dev/null, MEASURE_SETTLE
# seconds to settle before MEASURE_SECONDS are counted). Prints each round, game/floor per screen,
# the medians, the load average before and after, each of the game's threads' share, its peak
# memory, and the time from its start to its first drawn frame on the screen (polled every
# millisecond by first_frame). Not a ctest test.
# Usage: tests/platform/sdl/measure.sh [GAMEAPP [FIRST_FRAME [IDLE_FLOOR]]]
#   (defaults build/native/platform/sdl/gameapp, build/native/tests/platform/sdl/first_frame and
#   build/native/tests/platform/sdl/idle_floor); MEASURE_ROUNDS (default 3), MEASURE_SETTLE
#   (default 3.5) and MEASURE_SECONDS (default 15).
here=$(cd "$(dirname "$0")" && pwd)
gameapp=${1:-$here/../../../build/native/platform/sdl/gameapp}
first_frame=${2:-$here/../../../build/native/tests/platform/sdl/first_frame}
idle_floor=${3:-$here/../../../build/native/tests/platform/sdl/idle_floor}
source "$here/e2e_lib.sh"
rounds=${MEASURE_ROUNDS:-3}
settle=${MEASURE_SETTLE:-3.5}
seconds=${MEASURE_SECONDS:-15}
GAME_AUDIO=/dev/null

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

# count PID: settles, then counts $seconds seconds of the process's threads and of the X server.
# Sets SHARE (percent of one core, all threads present at both ends), X_SHARE (the X server's) and
# THREADS (each thread's share by name, threads of one numbered pool added up).
count() {
  sleep "$settle"
  local before after x_before x_after
  before=$(thread_times "$1")
  x_before=$(thread_times "$x_server")
  sleep "$seconds"
  after=$(thread_times "$1")
  x_after=$(thread_times "$x_server")
  spent() { awk 'FNR == NR { before[$1] = $3; next } ($1 in before) { t += $3 - before[$1] } END { print t + 0 }' <(echo "$1") <(echo "$2"); }
  SHARE=$(awk -v t="$(spent "$before" "$after")" -v s="$seconds" 'BEGIN { printf "%.2f", t / 1e7 / s }')
  X_SHARE=$(awk -v t="$(spent "$x_before" "$x_after")" -v s="$seconds" 'BEGIN { printf "%.2f", t / 1e7 / s }')
  THREADS=$(awk -v s="$seconds" '
    FNR == NR { before[$1] = $3; next }
    ($1 in before) {
      name = $2
      sub(/[0-9]+$/, "*", name)
      used[name] += $3 - before[$1]
      count[name]++
    }
    END {
      for (name in used) {
        printf "  %-18s %5.2f%%%s\n", name, used[name] / 1e7 / s, (count[name] > 1 ? " (" count[name] " threads)" : "")
      }
    }' <(echo "$before") <(echo "$after") | sort -k2,2 -g -r)
}

memory() { awk -v key="$1:" '$1 == key { print $2 / 1024 " MB" }' "/proc/$GAME_PID/status"; }
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

start_display 1024x768
x_server=${E2E_PIDS[-1]}  # the private Xvfb: what it does for the program is not counted in its share
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

menus="" levels="" floors="" menu_ratios="" level_ratios=""
for ((round = 1; round <= rounds; ++round)); do
  # The floor program first, then the game: each round alternates them.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$idle_floor" 2>"$E2E_WORK/floor.txt" &
  floor_pid=$!
  E2E_PIDS+=("$floor_pid")
  count "$floor_pid"
  floor=$SHARE floor_x=$X_SHARE floor_threads=$THREADS
  kill "$floor_pid"
  wait "$floor_pid" || true

  start=$(date +%s%N)
  start_game "$gameapp"
  first=$("$first_frame" "$start" test 320 400 10) || fail "no drawn frame"
  count "$GAME_PID"
  menu=$SHARE menu_x=$X_SHARE menu_threads=$THREADS
  window=$(game_window)
  focus "$window"
  press Return space
  wait_for_log "x=14, y=13 "
  count "$GAME_PID"
  level=$SHARE level_x=$X_SHARE level_threads=$THREADS
  peak=$(memory VmHWM)
  press alt+F4
  wait_for_exit 10

  menus+=" $menu" levels+=" $level" floors+=" $floor"
  menu_ratios+=" $(ratio "$menu" "$floor")" level_ratios+=" $(ratio "$level" "$floor")"
  echo "round $round: floor $floor% (X $floor_x%), menu $menu% (X $menu_x%) = $(ratio "$menu" "$floor")x," \
    "level $level% (X $level_x%) = $(ratio "$level" "$floor")x; first frame ${first} ms, peak memory $peak"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo "load average before: $load_before, after: $load_after ($(nproc) cores)"
echo "medians of $rounds rounds, % of one core: floor $(median <<<"$floors"), menu $(median <<<"$menus")," \
  "level $(median <<<"$levels")"
echo "game/floor, medians of the rounds' ratios: menu $(median <<<"$menu_ratios")x, level $(median <<<"$level_ratios")x"
echo "threads of the last round: floor"
echo "$floor_threads"
echo "game on the menu"
echo "$menu_threads"
echo "game on the level screen"
echo "$level_threads"
