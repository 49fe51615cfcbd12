#!/usr/bin/env bash
# SIGINT and SIGTERM in the middle of a gamesim run or a songrender render: the program ends with
# 128 + the signal (130, 143) and leaves no .partial file behind, and no output either.
# Usage: interrupt_test.sh GAMESIM SONGRENDER
set -u
gamesim=$1
songrender=$2
source "$(dirname "$0")/expect_lib.sh"

for signal in INT TERM; do
  for program in gamesim songrender songrender-flac; do
    out="$work/$program-$signal"
    mkdir "$out"
    if [ "$program" = gamesim ]; then
      "$gamesim" --frames 4000000 --log "$out/log.txt" --audio "$out/audio.wav" --trace "$out/trace.txt" &
    elif [ "$program" = songrender ]; then
      "$songrender" --song 8 --seconds 10000 -o "$out/song.wav" &
    else
      "$songrender" --song 8 --seconds 10000 -o "$out/song.flac" &
    fi
    pid=$!
    # Until the run is under way: its partial files are there and growing.
    for _ in $(seq 200); do
      [ "$(cat "$out"/*.partial 2>/dev/null | head -c 100000 | wc -c)" -ge 100000 ] && break
      sleep 0.05
    done
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    expected=$((128 + $(kill -l "$signal")))
    left=$(ls -A "$out")
    if [ "$status" -ne "$expected" ] || [ -n "$left" ]; then
      echo "FAILED: $program on SIG$signal: exit $status (expected $expected), left: ${left:-nothing}"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "an interrupted run or render leaves nothing behind"
exit "$failures"
