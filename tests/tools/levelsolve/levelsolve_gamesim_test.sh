#!/usr/bin/env bash
# levelsolve plays a level frame for frame as gamesim does: its state lines for a key script
# equal gamesim's --state lines of the same frames, for a hand-made script on built-in level 1
# (walks, climbs, a dig, the henchmen's chase and a death) and for every built-in level the
# search wins within a small budget.
# Usage: levelsolve_gamesim_test.sh LEVELSOLVE GAMESIM LEVELS_FILE KEYS
set -u
levelsolve=$1
gamesim=$2
levels=$3
keys=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# same_as_gamesim LEVEL KEYS: levelsolve --check's state lines against gamesim's.
same_as_gamesim() {
  local level=$1 script=$2
  "$levelsolve" "$levels" --level "$level" --check "$script" --state "$work/mine.txt" >/dev/null
  local frames
  frames=$(wc -l <"$work/mine.txt")
  [ "$frames" -gt 1 ] || { fail "level $level: levelsolve wrote no state lines"; return; }
  "$gamesim" --build full --start-level "$level" --frames "$frames" --keys "$script" --state "$work/theirs.txt" \
    >"$work/out.txt" 2>&1 || { fail "level $level: gamesim failed: $(cat "$work/out.txt")"; return; }
  if ! diff "$work/theirs.txt" "$work/mine.txt" >"$work/diff.txt"; then
    fail "level $level: the state lines differ from gamesim's: $(head -4 "$work/diff.txt")"
  fi
}

same_as_gamesim 1 "$keys"
grep -q 'runner=[0-9]*,[0-9]*,dig ' "$work/mine.txt" || fail "the level 1 script never digs"
grep -q 'runner=[0-9]*,[0-9]*,dead ' "$work/mine.txt" || fail "the level 1 script never dies"

# A found solution, where the search wins a built-in level quickly.
found=0
for level in $(seq 1 25); do
  if "$levelsolve" "$levels" --level "$level" --budget 20000 -o "$work/found.keys" >/dev/null; then
    same_as_gamesim "$level" "$work/found.keys"
    grep -q 'screen=level level='"$level"' .*crystals=0 ' "$work/mine.txt" || fail "level $level: not every crystal taken"
    found=$((found + 1))
  fi
done
echo "built-in levels won within the small budget: $found"

[ "$failures" = 0 ] || exit 1
echo "PASS: levelsolve replays as gamesim"
