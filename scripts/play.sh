#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it: the native Linux game in a window with
# sound, or, with no display to show a window on, the game on the simulated machine.
#   scripts/play.sh              the native game (gameapp); gamesim when there is no display
#   scripts/play.sh --early      the native early build (gameapp-early)
#   scripts/play.sh --full       the full game, in which the runner is played (gameapp-full)
#   scripts/play.sh --sim ARGS   the simulated machine: gamesim with the given options
#   scripts/play.sh --windows    the 32-bit Windows build under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

mode=native
program=gameapp
case "${1:-}" in
  --early) program=gameapp-early; shift ;;
  --full) program=gameapp-full; shift; set -- --build full "$@" ;;  # gamesim too, without a display
  --sim) mode=sim; shift ;;
  --windows) mode=windows; shift ;;
esac

scripts/setup.sh

run_gamesim() {
  cmake --preset native >/dev/null
  cmake --build --preset native -j "$(nproc)" --target gamesim
  # Ten seconds of play, written as pictures, log and sound.
  mkdir -p out
  build/native/tools/gamesim/gamesim --frames 600 --snap 1:out/frame-0001.png --snap 300:out/frame-0300.png \
    --snap 600:out/frame-0600.png --log out/event-log.txt --audio out/music.wav "$@"
  echo "The game ran on the simulated machine: frames in out/frame-*.png, the event log in out/event-log.txt,"
  echo "the music in out/music.wav."
}

case "$mode" in
  sim)
    run_gamesim "$@"
    ;;
  windows)
    cmake --preset win32 >/dev/null
    cmake --build --preset win32 -j "$(nproc)"
    exe=$(find build/win32 -name gameapp.exe -print -quit)
    if [ -z "$exe" ]; then
      echo "The Windows build has no gameapp.exe yet." >&2
      exit 1
    fi
    exec wine "$exe"
    ;;
  native)
    display_ok=no
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
      display_ok=yes
    elif [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
      display_ok=yes
    fi
    if [ "$display_ok" = no ]; then
      echo "No display to open a window on (DISPLAY='${DISPLAY:-}', WAYLAND_DISPLAY='${WAYLAND_DISPLAY:-}'):" >&2
      echo "running the game on the simulated machine instead." >&2
      run_gamesim "$@"
      exit 0
    fi
    cmake --preset native >/dev/null
    cmake --build --preset native -j "$(nproc)" --target "$program"
    # The event log goes to standard error; Alt+Enter switches to full screen, Alt+F4 or Escape
    # on the menu ends the game.
    exec "build/native/platform/sdl/$program"
    ;;
esac
