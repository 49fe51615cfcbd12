#!/usr/bin/env bash
# Sets up what playing needs, builds the game and its tools and starts the game: the native Linux
# game in a window with sound, or, with no display to show a window on, the game on the
# simulated machine. Run scripts/play.sh --help for the options.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
Usage: scripts/play.sh [BUILD] [MODE] [ARGUMENTS...]

Installs the packages that building and playing need (scripts/setup.sh play; as root with
apt-get, otherwise it prints the command), builds the native game with its tools (gameapp,
gameapp-early, gameapp-full, gamesim, songrender in build/native) and starts the full game, in
which the runner is played (gameapp-full).

Builds (the full game unless one is named):
  --standard  the standard build (gameapp), whose level screen shows the 25 levels one by one
  --early     the early build (gameapp-early)
  --full      the full game (gameapp-full): the default, still accepted

Modes:
  (none)      the Linux game in a window with sound; ARGUMENTS go to the game (gameapp-full
              --help lists them, e.g. --scale 2). Without a display the game runs on the
              simulated machine instead, as with --sim.
  --sim       the game on the simulated machine: gamesim plays ten seconds of the chosen build
              (--build full unless ARGUMENTS give a --build) and writes pictures, the event log
              and the music into out/; ARGUMENTS go to gamesim after those (gamesim --help)
  --windows   the chosen build of the 32-bit Windows game under Wine (gameapp-full.exe unless a
              build is named; installs MinGW-w64 and Wine: scripts/setup.sh windows); ARGUMENTS
              are not used, the Windows game ignores its command line
  --web [PORT]  the game in a browser: installs emscripten (scripts/setup.sh web), builds the web
              preset (build/web/gameapp-full, gameapp, gameapp-early) and serves build/web on
              127.0.0.1:PORT (default 8000) with Python's http.server; open the address it prints
  -h, --help  this text

A build and a mode may come in either order: scripts/play.sh --standard --sim, --sim --early.

Keys in the full game: on a level the arrows (or keypad 4, 6, 8, 2) walk, climb and go hand
over hand on bars, Down drops from a bar; Ctrl+Left and Ctrl+Right dig the brick diagonally
below on that side; Space pauses; G gives up (a life lost, the level again: the way out when
walled in); Escape ends the game. Each level waits, with nothing moving, for the first arrow,
keypad or Ctrl key. Collect every crystal, then climb to the top row. On the main menu Up, Down
and Enter choose (RECORDS lists the ten best scores), Escape quits, 1 to 0 change the music.
Everywhere Alt+Enter switches to full screen and back, Alt+F4 ends the game.
In the standard and early builds any key steps the level screen and Escape goes back to the menu.
EOF
}

mode=native
build=full
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --standard) build=standard; shift ;;
    --early) build=early; shift ;;
    --full) build=full; shift ;;
    --sim) mode=sim; shift ;;
    --windows) mode=windows; shift ;;
    --web) mode=web; shift ;;
    *)
      # Anything else is an argument of the game itself (gameapp-full --help) or of gamesim.
      break
      ;;
  esac
done
case "$build" in
  standard) program=gameapp ;;
  early) program=gameapp-early ;;
  full) program=gameapp-full ;;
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
  # Ten seconds of play, written as pictures, log and sound; a --build among the arguments wins.
  mkdir -p out
  local chosen=(--build "$build") argument
  for argument in "$@"; do
    case "$argument" in
      --build|--build=*) chosen=() ;;
    esac
  done
  build/native/tools/gamesim/gamesim "${chosen[@]}" --frames 600 --snap 1:out/frame-0001.png --snap 300:out/frame-0300.png \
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
    echo "Serving build/web: open http://127.0.0.1:$port/$program/ ($build build; the others are"
    echo "in build/web/gameapp-full, gameapp and gameapp-early beside it). Ctrl+C stops the server."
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
    exe=build/win32/package/$program.exe
    if [ ! -f "$exe" ]; then
      echo "The Windows build has no $program.exe yet." >&2
      exit 1
    fi
    cd build/win32/package
    exec wine "$program.exe"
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
