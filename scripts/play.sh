#!/usr/bin/env bash
# Sets up what playing needs, builds the game and its tools and starts the game: the native Linux
# game in a window with sound, or, with no display to show a window on, the game on the
# simulated machine. Run scripts/play.sh --help for the options.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
Usage: scripts/play.sh [MODE] [ARGUMENTS...]

Installs the packages that building and playing need (scripts/setup.sh play; as root with
apt-get, otherwise it prints the command), builds the native game with its tools (gameapp,
gameapp-early, gameapp-full, gamesim, songrender in build/native) and starts it.

Modes:
  (none)      the Linux game (gameapp) in a window with sound; ARGUMENTS go to gameapp
              (gameapp --help lists them, e.g. --scale 2). Without a display the game runs on
              the simulated machine instead, as with --sim.
  --early     the early build (gameapp-early), ARGUMENTS as for gameapp
  --full      the full game, in which the runner is played (gameapp-full), ARGUMENTS as for
              gameapp; without a display it runs on the simulated machine with --build full
  --sim       the game on the simulated machine: gamesim plays ten seconds and writes pictures,
              the event log and the music into out/; ARGUMENTS go to gamesim after those
              (gamesim --help lists them)
  --windows   the 32-bit Windows build under Wine (installs MinGW-w64 and Wine: scripts/setup.sh
              windows); ARGUMENTS are not used, the Windows game ignores its command line
  --web [PORT]  the game in a browser: installs emscripten (scripts/setup.sh web), builds the web
              preset (build/web/gameapp, gameapp-early, gameapp-full) and serves build/web on
              127.0.0.1:PORT (default 8000) with Python's http.server; open the address it prints
  -h, --help  this text

Keys in the game: arrows and Enter on the menu, any key on the story page and the credits,
any key steps the level, Escape back to the menu (and on the menu quits), 1 to 0 change the
music on the menu, Alt+Enter full screen, Alt+F4 ends the game. In the full game the arrows move
the runner, Ctrl with Left or Right digs, Space pauses and Escape ends the game.
EOF
}

mode=native
program=gameapp
case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  --early) program=gameapp-early; shift ;;
  --full) program=gameapp-full; shift ;;
  --sim) mode=sim; shift ;;
  --windows) mode=windows; shift ;;
  --web) mode=web; shift ;;
  --*)
    # Anything else is an option of the game itself (gameapp --help).
    ;;
esac

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# The native build; its tests only when their packages are there, so that playing never needs them.
configure_native() {
  local tests=OFF
  if scripts/setup.sh --check test; then
    tests=ON
  fi
  cmake --preset native -DGAME_TESTS="$tests" >/dev/null
}

build_native() {
  configure_native
  cmake --build --preset native -j "$jobs" --target gameapp gameapp-early gameapp-full gamesim songrender
}

run_gamesim() {
  # Ten seconds of play, written as pictures, log and sound.
  mkdir -p out
  local build=()
  [ "$program" = gameapp-full ] && build=(--build full)
  build/native/tools/gamesim/gamesim "${build[@]}" --frames 600 --snap 1:out/frame-0001.png --snap 300:out/frame-0300.png \
    --snap 600:out/frame-0600.png --log out/event-log.txt --audio out/music.wav "$@"
  echo "The game ran on the simulated machine: frames in out/frame-*.png, the event log in out/event-log.txt,"
  echo "the music in out/music.wav."
}

has_display() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    return 0
  fi
  if [ -z "${DISPLAY:-}" ]; then
    return 1
  fi
  # xdpyinfo (x11-utils) tells whether the X display answers; without it the game finds out.
  if command -v xdpyinfo >/dev/null 2>&1; then
    xdpyinfo >/dev/null 2>&1
  fi
}

case "$mode" in
  web)
    port=${1:-8000}
    scripts/setup.sh web
    export NODE_PATH=/usr/share/nodejs
    cmake --preset web >/dev/null
    cmake --build --preset web -j "$jobs" --target gameapp gameapp-early gameapp-full
    echo "Serving build/web: open http://127.0.0.1:$port/gameapp-full/ (the full game),"
    echo "http://127.0.0.1:$port/gameapp/ or http://127.0.0.1:$port/gameapp-early/. Ctrl+C stops the server."
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
    ;;
  sim)
    scripts/setup.sh play
    build_native
    run_gamesim "$@"
    ;;
  windows)
    scripts/setup.sh windows
    cmake --preset win32 >/dev/null
    cmake --build --preset win32 -j "$jobs"
    exe=build/win32/package/gameapp.exe
    if [ ! -f "$exe" ]; then
      echo "The Windows build has no gameapp.exe yet." >&2
      exit 1
    fi
    cd build/win32/package
    exec wine gameapp.exe
    ;;
  native)
    scripts/setup.sh play
    build_native
    if ! has_display; then
      echo "No display to open a window on (DISPLAY='${DISPLAY:-}', WAYLAND_DISPLAY='${WAYLAND_DISPLAY:-}'):" >&2
      echo "running the game on the simulated machine instead (scripts/play.sh --sim)." >&2
      if [ $# -gt 0 ]; then
        echo "The arguments '$*' are for $program and are not used there." >&2
      fi
      run_gamesim
      exit 0
    fi
    # The event log goes to standard error.
    exec "build/native/platform/sdl/$program" "$@"
    ;;
esac
