#!/usr/bin/env bash
# Installs the Debian packages the project needs: with apt-get when running as root, otherwise it
# prints the exact command to run and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libcli11-dev libsdl2-dev libfftw3-dev libsndfile1-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-i686 wine wine32:i386
  xvfb xauth xdotool x11-utils openbox imagemagick sox zip pulseaudio pulseaudio-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

need_i386=no
for package in "${missing[@]}"; do
  case "$package" in *:i386) need_i386=yes ;; esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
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
