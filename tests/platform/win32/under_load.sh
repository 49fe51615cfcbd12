#!/usr/bin/env bash
# Runs the end-to-end tests (the Windows ones and the SDL ones) round after round while busy
# processes keep the processors busy, and counts the rounds in which every test passed. Not a test
# of its own: a check that the end-to-end tests hold on a busy machine.
#
#   tests/platform/win32/under_load.sh [ROUNDS [JOBS [BUSY]]]
#       (default 3 rounds of ctest -L e2e -j18 beside 28 busy processes)
#
# Needs the native and the win32 presets built. Each round's ctest output goes to
# build/native/under-load/round-N.log.
set -u
rounds=${1:-3}
jobs=${2:-18}
busy_count=${3:-28}
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
build_dir=$source_dir/build/native
logs=$build_dir/under-load
mkdir -p "$logs"

busy=()
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null
  done
  wait "${busy[@]}" 2>/dev/null
}
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in $(seq "$busy_count"); do
  (while :; do :; done) &
  busy+=("$!")
done

passed=0
for round in $(seq "$rounds"); do
  log=$logs/round-$round.log
  if ctest --test-dir "$build_dir" -L e2e -j"$jobs" --output-on-failure >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "round $round: passed"
  else
    echo "round $round: FAILED: $(grep -E '^\s+[0-9]+ - ' "$log" | sed -E 's/^\s+[0-9]+ - //' | tr '\n' ' ')"
  fi
done
echo "$passed of $rounds rounds passed beside $busy_count busy processes"
[ "$passed" = "$rounds" ]
