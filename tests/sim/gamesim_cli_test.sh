#!/usr/bin/env bash
# gamesim's command line: bad options and bad script lines exit 2 with a one-line message that
# names the file and line; a normal run exits 0 and writes what was asked for.
set -u
gamesim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect STATUS PATTERN -- ARGS...
  local status=$1 pattern=$2
  shift 3
  local out
  out=$("$gamesim" "$@" 2>&1 >/dev/null)
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAILED: gamesim $*: expected exit $status and '$pattern', got exit $got and: $out"
    failures=$((failures + 1))
  fi
}

printf '5 ENTER\n7 NOSUCHKEY\n' >"$work/bad.keys"
printf '# comment\n3 lock-fail\n4 melt-down\n' >"$work/bad.faults"
printf '3 lock-fail 0\n' >"$work/zero.faults"
printf '10 LALT\n5 ENTER\n' >"$work/backwards.keys"

expect 2 "unknown key 'NOSUCHKEY'" -- --keys "$work/bad.keys"
expect 2 "bad.keys:2:" -- --keys "$work/bad.keys"
expect 2 "bad.faults:3: unknown fault 'melt-down'" -- --faults "$work/bad.faults"
expect 2 "zero.faults:1: expected a positive count" -- --faults "$work/zero.faults"
expect 2 "backwards.keys:2:" -- --keys "$work/backwards.keys"
expect 2 "desktop" -- --desktop 1024x768
expect 2 "build" -- --build late
expect 2 "snap" -- --snap nothing.png
expect 2 "frames" -- --frames 0
expect 2 "" -- --no-such-option

"$gamesim" --frames 5 --snap 2:"$work/two.png" --log "$work/log.txt" --audio "$work/a.wav" || {
  echo "FAILED: a normal run did not exit 0"; failures=$((failures + 1)); }
for file in two.png log.txt a.wav; do
  [ -s "$work/$file" ] || [ "$file" = a.wav -a -f "$work/$file" ] || { echo "FAILED: $file not written"; failures=$((failures + 1)); }
done
"$gamesim" --help | grep -q "fullscreen-mode-fail" || { echo "FAILED: --help lists no faults"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "gamesim command line: all checks passed"
exit "$failures"
