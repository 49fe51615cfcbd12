#!/usr/bin/env bash
# Replays one level's solution from the start of that level in the full build and requires, within
# 12,000 frames, the next level (for level 25 the victory credits) with no life lost on the way.
set -u
gamesim=$1
level=$((10#$2))
keys=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -f "$keys" ]; then
  echo "FAILED: level $level has no solution $keys"
  exit 1
fi
if ! "$gamesim" --build full --start-level "$level" --frames 12000 --keys "$keys" --state "$work/state.txt" \
  >"$work/out.txt" 2>&1; then
  echo "FAILED: gamesim did not exit 0: $(cat "$work/out.txt")"
  exit 1
fi
if [ "$level" -eq 25 ]; then
  target='screen=credits '
else
  target="screen=level level=$((level + 1)) "
fi
won=$(grep -n -m1 -- "$target" "$work/state.txt" | cut -d: -f1)
if [ -z "$won" ]; then
  echo "FAILED: level $level is not won within 12000 frames; the last state: $(tail -n1 "$work/state.txt")"
  exit 1
fi
played=$(head -n "$((won - 1))" "$work/state.txt")
if grep -q 'runner=[0-9]*,[0-9]*,dead' <<<"$played"; then
  echo "FAILED: the runner died: $(grep -m1 'runner=[0-9]*,[0-9]*,dead' <<<"$played")"
  exit 1
fi
if grep -v -q -E 'lives=1[01] ' <<<"$played"; then
  echo "FAILED: a life was lost: $(grep -v -m1 -E 'lives=1[01] ' <<<"$played")"
  exit 1
fi
echo "level $level won: $(sed -n "${won}p" "$work/state.txt")"
