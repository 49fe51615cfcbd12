#!/usr/bin/env bash
# Runs the Windows end-to-end tests round after round while 14 processes keep the processors busy,
# and counts the rounds in which every test passed. Not a test of its own: a check that the
# end-to-end tests hold on a busy machine.
#
#   tests/platform/win32/under_load.sh [ROUNDS [JOBS]]    (default 5 rounds, ctest -j18)
#
# Needs the native and the win32 presets built. Each round's ctest output goes to
# build/native/under-load/round-N.log.
set -u
rounds=${1:-5}
jobs=${2:-18}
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
for _ in $(seq 14); do
  (while :; do :; done) &
  busy+=("$!")
done

passed=0
for round in $(seq "$rounds"); do
  log=$logs/round-$round.log
  if ctest --test-dir "$build_dir" -L e2e -R '^win32\.' -j"$jobs" --output-on-failure >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "round $round: passed"
  else
    echo "round $round: FAILED: $(grep -E '^\s+[0-9]+ - ' "$log" | sed -E 's/^\s+[0-9]+ - //' | tr '\n' ' ')"
  fi
done
echo "$passed of $rounds rounds passed under load"
[ "$passed" = "$rounds" ]
