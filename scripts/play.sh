#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"

# The game on the simulated machine: ten seconds of play, written as pictures, log and sound.
mkdir -p out
build/native/tools/gamesim/gamesim --frames 600 --snap 1:out/frame-0001.png --snap 300:out/frame-0300.png \
  --snap 600:out/frame-0600.png --log out/event-log.txt --audio out/music.wav "$@"
echo "The game ran on the simulated machine: frames in out/frame-*.png, the event log in out/event-log.txt,"
echo "the music in out/music.wav."
