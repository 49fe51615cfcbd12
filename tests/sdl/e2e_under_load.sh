#!/usr/bin/env bash
# The native game's end-to-end tests on a busy machine: BUSY processes that spin on the processor
# (one fewer than the cores by default) while ctest runs every SDL end-to-end test at once, ROUNDS
# times. Prints each round's result and how many rounds passed; the failing rounds' ctest output
# is kept. The busy loops are ended on every way out.
# Usage: tests/sdl/e2e_under_load.sh [BUILD_DIR] [ROUNDS] [BUSY]
set -uo pipefail
build=${1:-build/native} rounds=${2:-5} busy=${3:-$(($(nproc) - 1))}
[ -f "$build/CTestTestfile.cmake" ] || { echo "no ctest build in $build" >&2; exit 2; }
out=$(mktemp -d "${TMPDIR:-/tmp}/e2e-under-load.XXXXXX")

spinners=()
stop_spinners() {
  local pid
  for pid in "${spinners[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${spinners[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  spinners=()
}
trap stop_spinners EXIT
trap 'exit 130' INT TERM

for _ in $(seq "$busy"); do
  (while :; do :; done) &
  spinners+=($!)
done

passed=0 streak=0 best=0
for round in $(seq "$rounds"); do
  if ctest --test-dir "$build" -L e2e -R '^sdl_e2e_' -j18 --output-on-failure >"$out/round$round.txt" 2>&1; then
    passed=$((passed + 1)) streak=$((streak + 1))
    echo "round $round: passed"
    rm -f "$out/round$round.txt"
  else
    streak=0
    echo "round $round: FAILED: $(grep -E '\(Failed\)|\(Timeout\)' "$out/round$round.txt" | sed -E 's/.* - //' | tr '\n' ' ')"
  fi
  [ "$streak" -gt "$best" ] && best=$streak
done
echo "$passed of $rounds rounds passed ($best in a row) with $busy busy processes; failures in $out"
[ "$passed" = "$rounds" ]
