#!/usr/bin/env bash
# Installs the Debian packages the project needs, in sets: what building and playing the game
# needs, what the Windows build adds, and what building and running the tests adds.
#   scripts/setup.sh play           the packages for the game, gamesim and songrender
#   scripts/setup.sh windows        those and the Windows cross build with Wine (play.sh --windows)
#   scripts/setup.sh web            the play set and the browser build's compiler (play.sh --web)
#   scripts/setup.sh package        the play set and what cpack --preset deb needs (dpkg-shlibdeps, file)
#   scripts/setup.sh test           the play set and every package of the tests (the default)
#   scripts/setup.sh --check SET    exit 0 when SET is installed, 1 otherwise; installs nothing
#   scripts/setup.sh --list SET     print the packages of SET, one a line
# As root it installs what is missing with apt-get; otherwise it prints the exact command to run
# and stops with exit code 1.
set -euo pipefail

usage() {
  sed -n '2,12s/^# \{0,1\}//p' "$0"
}

# The compiler, the build tools and the libraries that gameapp, gamesim and songrender link
# (libpng and libsndfile through tools/media).
play_packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libpng-dev libsndfile1-dev libcli11-dev
)

# What the browser build adds: emscripten, and node that its compiler and the game's tests run on.
web_packages=(emscripten nodejs)

# What making the Debian package adds: dpkg-shlibdeps (the package's dependencies) and file, which
# CPack's DEB generator uses to find the programs among the files.
package_packages=(dpkg-dev file)

# What the 32-bit Windows build and running it under Wine add.
windows_packages=(g++-mingw-w64-i686 wine wine32:i386)

# What the tests, the benchmarks, the sanitized build, the Windows build and the end-to-end runs
# add: GoogleTest, Google Benchmark, FFTW (tools/audiomatch), clang's fuzzer
# runtime, clang-format (the style check), MinGW-w64 and Wine, and the virtual display, window manager and tools of the
# end-to-end scripts, and headless chromium driven over the DevTools protocol (python3-websocket);
# the installed tree's checks (desktop-file-validate, man, appstreamcli) and the Debian package's
# (lintian, and debootstrap for the fresh Debian it is installed into).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-utils openbox imagemagick sox zip pulseaudio pulseaudio-utils
  desktop-file-utils man-db groff-base appstream lintian debootstrap
  chromium python3-websocket
)

check_only=no
list_only=no
case "${1:-}" in
  --check) check_only=yes; shift ;;
  --list) list_only=yes; shift ;;
  -h|--help) usage; exit 0 ;;
esac
set_name=${1:-test}
case "$set_name" in
  play) packages=("${play_packages[@]}") ;;
  windows) packages=("${play_packages[@]}" "${windows_packages[@]}") ;;
  web) packages=("${play_packages[@]}" "${web_packages[@]}") ;;
  package) packages=("${play_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "setup.sh: unknown package set '$set_name' (play, windows, web, package or test)" >&2
    usage >&2
    exit 2
    ;;
esac

if [ "$list_only" = yes ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$check_only" = yes ]; then
  exit 1
fi

need_i386=no
for package in "${missing[@]}"; do
  case "$package" in *:i386) need_i386=yes ;; esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages ($set_name): ${missing[*]}" >&2
  echo "Install them with:" >&2
  if [ "$need_i386" = yes ]; then
    echo "  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  else
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  fi
  exit 1
fi

if [ "$need_i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
