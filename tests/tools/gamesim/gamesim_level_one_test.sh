#!/usr/bin/env bash
# Level 1 of the full build played to its end with a key script: every crystal taken (the one in
# the pocket at (0,3) through the brick dug beside it), out through the top row, and level 2 begun
# with the score it should have and no life lost. Checked from gamesim's state lines.
set -u
gamesim=$1
keys=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

if ! "$gamesim" --build full --start-level 1 --frames 3600 --keys "$keys" --state "$work/state.txt" >"$work/out.txt" 2>&1; then
  fail "gamesim did not exit 0: $(cat "$work/out.txt")"
fi
state=$work/state.txt

# Never a death, never a life less on level 1.
if grep -q 'runner=[0-9]*,[0-9]*,dead' "$state"; then
  fail "the runner died: $(grep -m1 'runner=[0-9]*,[0-9]*,dead' "$state")"
fi
if grep 'level=1 ' "$state" | grep -qv 'lives=1[01] '; then
  fail "a life was lost: $(grep 'level=1 ' "$state" | grep -v -m1 'lives=1[01] ')"
fi
# The pocket's crystal at (0,3) is taken through the brick dug beside it at (1,3).
if ! grep -qE 'level=1 .*runner=0,3,.* crystals=0 .*holes=(.*;)?1,3( |;|$)' "$state"; then
  fail "the runner did not reach the pocket at (0,3) through a hole at (1,3)"
fi
# All 16 crystals (16 x 250) and the henchmen trapped and buried on the way (775), then the
# way out on the top row: +1000 and a life.
last=$(grep 'level=1 .*crystals=0 ' "$state" | grep -m1 'lives=10 ')
if ! grep -q 'score=4775 lives=10 ' <<<"$last"; then
  fail "the last crystal: expected score 4775 with 10 lives, got: $last"
fi
out=$(grep -m1 'level=1 .*lives=11 ' "$state")
if ! grep -q 'score=5775 lives=11 runner=[0-9]*,0,' <<<"$out"; then
  fail "the way out: expected score 5775, 11 lives on row 0, got: $out"
fi
begun=$(grep -m1 'level=2 ' "$state")
if ! grep -q '^[0-9]* screen=level level=2 score=5775 lives=11 runner=11,18,stand crystals=8 ' <<<"$begun"; then
  fail "level 2 as it begins: got: $begun"
fi
[ "$failures" -eq 0 ] && echo "level 1 is played to its end and level 2 begins"
exit "$failures"
