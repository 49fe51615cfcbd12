#!/usr/bin/env bash
# levelsolve's runs on the small levels of data/levels.txt: a win with its key script, the
# refusal without digging (exit 1), --check of a good and a bad script, a malformed file
# (FILE:LINE: message, exit 2) and bad usage (exit 2).
# Usage: levelsolve_cli_test.sh LEVELSOLVE DATA_DIR
set -u
levelsolve=$1
data=$2
levels=$data/levels.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect CODE PATTERN ARGS...: runs levelsolve, checks the exit code and that the output
# (standard output and error) holds PATTERN.
expect() {
  local code=$1 pattern=$2
  shift 2
  local status=0
  "$levelsolve" "$@" >"$work/out.txt" 2>&1 || status=$?
  [ "$status" = "$code" ] || fail "levelsolve $* ended with $status, expected $code: $(cat "$work/out.txt")"
  grep -qE -- "$pattern" "$work/out.txt" || fail "levelsolve $* did not print '$pattern': $(cat "$work/out.txt")"
}

expect 0 '^level 1: won$' "$levels" --level 1 -o "$work/dig.keys"
grep -qE '^digs: [1-9]' "$work/out.txt" || fail "the dig level was won without a dig: $(cat "$work/out.txt")"
grep -q 'LCTRL' "$work/dig.keys" || fail "the dig level's script holds no Ctrl: $(cat "$work/dig.keys")"
grep -qvE '^[0-9]+( (LEFT|RIGHT|UP|DOWN|LCTRL))*$' "$work/dig.keys" && fail "a script line is not 'N KEY...': $(cat "$work/dig.keys")"
expect 0 '^level 1: the script wins it$' "$levels" --level 1 --check "$work/dig.keys"
expect 1 'unwinnable as far as the search went' "$levels" --level 1 --no-dig
expect 1 'digs, which --no-dig forbids' "$levels" --level 1 --no-dig --check "$work/dig.keys"

expect 0 '^henchmen trapped: [1-9]' "$levels" --level 2
grep -q '^nearest henchman: 16 steps$' "$work/out.txt" || fail "level 2's henchman is not 16 steps away: $(cat "$work/out.txt")"
expect 0 '^nearest henchman: none on the level$' "$levels" --level 2 --no-henchmen --no-dig
expect 0 '^idle survival: never caught within 60 s$' "$levels" --level 2 --no-henchmen
# Level 2 needs its henchman trapped: with no trap, the search tries every move and finds no win.
expect 1 'unwinnable as far as the search went' "$levels" --level 2 --no-trap --per-place 1000000

printf '2 RIGHT UP\n' >"$work/good.keys"
printf '2 LEFT\n' >"$work/bad.keys"
printf '2 RIGHT\n30 G\n' >"$work/give_up.keys"
expect 0 '^frames: 289 ' "$levels" --level 3 --check "$work/good.keys"
expect 1 'does not complete the level within 600 frames' "$levels" --level 3 --check "$work/bad.keys" --max-frames 600
expect 1 'loses a life at frame 30' "$levels" --level 3 --check "$work/give_up.keys"

# A row one cell short, at line 4 of the file.
sed '4s/.$//' "$levels" >"$work/short_row.txt"
expect 2 "^$work/short_row.txt:4: a row must hold exactly 30 cells$" "$work/short_row.txt" --level 1
expect 2 'levelsolve: ' "$levels" --level 26
expect 2 'levelsolve: ' --level 1
expect 2 'levelsolve: --waypoints' "$levels" --level 1 --waypoints '3,9;30,1'
printf '2 NOSUCHKEY\n' >"$work/unknown.keys"
expect 2 "unknown key 'NOSUCHKEY'" "$levels" --level 3 --check "$work/unknown.keys"
expect 0 'Exit codes:' --help

[ "$failures" = 0 ] || exit 1
echo "PASS: levelsolve's runs"
