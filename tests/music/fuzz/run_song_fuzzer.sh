#!/usr/bin/env bash
# Runs the song fuzzer for a bounded time on the seed corpus, keeping what it finds in a scratch
# corpus that is removed afterwards. Usage: run_song_fuzzer.sh FUZZER SEED_FOLDER SECONDS
set -eu
fuzzer=$1
seeds=$2
seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$scratch" "$seeds"
