#!/usr/bin/env bash
# Sets up what is missing, builds everything (native, sanitized, 32-bit Windows, the browser, the
# release build's Debian package) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
cmake --preset native -DGAME_TESTS=ON >/dev/null
cmake --build --preset native -j "$jobs"
cmake --preset sanitize -DGAME_TESTS=ON >/dev/null
cmake --build --preset sanitize -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build/release/package/*.deb
cpack --preset deb

echo "== tests (native)"
ctest --preset native -j "$jobs" --label-exclude e2e
# The end-to-end runs (Wine, Xvfb, SDL, chromium) go last and alone: they measure against real time.
echo "== end-to-end tests (Windows programs under Wine, the Linux game under Xvfb, the browser build)"
ctest --preset native -j "$jobs" --label-regex e2e
echo "== the Debian package (lintian; apt installs it into a fresh Debian, the full game under Xvfb)"
tests/packaging/deb_test.sh build/release/package/gameapp_*.deb || [ $? = 77 ]
echo "== tests (address and undefined-behaviour sanitizers)"
ctest --preset sanitize -j "$jobs" --label-exclude "e2e|long"
