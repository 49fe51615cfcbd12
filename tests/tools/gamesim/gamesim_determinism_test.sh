#!/usr/bin/env bash
# Two runs with the same arguments give byte-identical pictures, log and audio.
set -eu
gamesim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '20 DOWN\n22\n40 ENTER\n42\n' >"$work/keys"
printf '30 lock-fail 2\n50 blit-fail\n' >"$work/faults"
for run in 1 2; do
  "$gamesim" --frames 90 --keys "$work/keys" --faults "$work/faults" --snap 1:"$work/$run-1.png" \
    --snap 89:"$work/$run-89.png" --log "$work/$run.log" --audio "$work/$run.wav"
done
for file in 1.png 89.png .log .wav; do
  cmp "$work/1$( [ "${file#.}" = "$file" ] && echo - )$file" "$work/2$( [ "${file#.}" = "$file" ] && echo - )$file"
done
echo "gamesim: two runs are identical"
