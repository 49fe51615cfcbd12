#!/usr/bin/env bash
# cmake --install into a temporary prefix: the six programs tell their version, the games their
# usage (the full game its own keys); both desktop entries pass desktop-file-validate, are named
# by a title and start their game, the full game's AppStream metainfo passes appstreamcli validate
# and names its desktop entry, the icons are PNGs of their folder's size, every manual page
# formats without a warning and lists every option of its tool, and gameapp-early(6) and
# gameapp-full(6) are gameapp(6) with the full game's keys.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/gameapp-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

for program in gameapp gameapp-early gameapp-full gamesim songrender levelsolve; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  version=$("$prefix/bin/$program" --version) || fail "$program --version failed"
  [[ "$version" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version printed '$version'"
done

# The games answer --help on standard output and refuse an unknown option with the usage on
# standard error and exit code 2, without a display either.
for program in gameapp gameapp-early gameapp-full; do
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --help) || fail "$program --help failed"
  for option in --scale --fullscreen; do
    grep -q -- "$option" <<<"$help" || fail "$program --help does not list $option: $help"
  done
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --no-such-option >"$prefix/out.txt" 2>"$prefix/err.txt" || status=$?
  [ "$status" = 2 ] || fail "$program --no-such-option ended with $status, expected 2"
  [ ! -s "$prefix/out.txt" ] || fail "$program --no-such-option wrote to standard output"
  grep -q "^Usage: $program" "$prefix/err.txt" || fail "$program --no-such-option gave no usage on standard error"
  rm -f "$prefix/out.txt" "$prefix/err.txt"
done

# The full game's help speaks of it and of its keys, the standard game's does not.
full_help=$("$prefix/bin/gameapp-full" --help)
for part in "Usage: gameapp-full" crystal Ctrl+Left "give up" RECORDS; do
  grep -qF -- "$part" <<<"$full_help" || fail "gameapp-full --help does not mention '$part'"
done
standard_help=$("$prefix/bin/gameapp" --help)
! grep -qF "give up" <<<"$standard_help" || fail "gameapp --help lists the full game's keys"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (package desktop-file-utils: scripts/setup.sh test)"
for program in gameapp gameapp-full; do
  desktop=$prefix/share/applications/$program.desktop
  [ -f "$desktop" ] || fail "share/applications/$program.desktop is missing"
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate: $report"
  grep -qx "Exec=$program" "$desktop" || fail "$program.desktop does not start $program"
  # The name a menu shows is a title, not the program's file name.
  name=$(sed -n 's/^Name=//p' "$desktop")
  [[ "$name" =~ ^[A-Z] ]] && [[ "$name" != *gameapp* ]] || fail "$program.desktop is named '$name', not by a title"
  [ -x "$prefix/bin/$(sed -n 's/^Exec=//p' "$desktop")" ] || fail "$program.desktop starts no installed program"
done

command -v appstreamcli >/dev/null || fail "appstreamcli is missing (package appstream: scripts/setup.sh test)"
metainfo=$prefix/share/metainfo/org.gameapp.noondecree.metainfo.xml
[ -f "$metainfo" ] || fail "share/metainfo/org.gameapp.noondecree.metainfo.xml is missing"
# No error, no warning, no remark: a clean report ends in its one line of success.
# C.UTF-8: in a plain C locale the tool marks its verdict with "?" in place of "✔".
report=$(LC_ALL=C.UTF-8 appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
[ "$report" = "✔ Validation was successful." ] || fail "appstreamcli validate: $report"
grep -qF '<launchable type="desktop-id">gameapp-full.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name gameapp-full.desktop"
grep -q '@GAME' "$metainfo" && fail "the metainfo still holds a @GAME...@ placeholder"
grep -qF "<release version=\"$("$prefix/bin/gameapp-full" --version | cut -d' ' -f2)\"" "$metainfo" ||
  fail "the metainfo's release is not the programs' version"

for size in 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/gameapp.png
  [ -f "$icon" ] || fail "the ${size}x${size} icon is missing"
  # The PNG signature, then the IHDR chunk with the width and height as big-endian words.
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  printf -v expected '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
  [ "$header" = "$expected" ] || fail "$icon is not a ${size}x${size} PNG"
done

for page in man6/gameapp.6 man1/gamesim.1 man1/songrender.1 man1/levelsolve.1; do
  path=$prefix/share/man/$page
  [ -f "$path" ] || fail "share/man/$page is missing"
  warnings=$(groff -ww -man -z "$path" 2>&1) || fail "groff failed on $page: $warnings"
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$path" 2>&1 >/dev/null) || fail "man -l failed on $page: $warnings"
    [ -z "$warnings" ] || fail "man warns on $page: $warnings"
  fi
  grep -q '@GAME_VERSION@' "$path" && fail "$page still holds @GAME_VERSION@"
done
# gameapp-early(6) and gameapp-full(6) bring in gameapp(6), whose full game section names its keys.
for program in gameapp-early gameapp-full; do
  alias_page=$prefix/share/man/man6/$program.6
  [ -f "$alias_page" ] || fail "share/man/man6/$program.6 is missing"
  grep -qx '.so man6/gameapp.6' "$alias_page" || fail "$program.6 does not include gameapp.6"
done
full_page=$prefix/share/man/man6/gameapp.6
for part in 'gameapp-full' 'THE FULL GAME' 'Ctrl+Left, Ctrl+Right' 'Give up' 'RECORDS' 'records.txt'; do
  grep -qF -- "$part" "$full_page" || fail "gameapp(6) does not mention '$part'"
done
if command -v man >/dev/null; then
  for program in gameapp-early gameapp-full; do
    shown=$(MANWIDTH=80 man --warnings -M "$prefix/share/man" 6 "$program" 2>&1) || fail "man $program failed: $shown"
    grep -q "THE FULL GAME" <<<"$shown" || fail "man $program does not show gameapp(6)"
  done
  grep -qF -- '\-\-fullscreen' "$full_page" || fail "gameapp(6) does not list --fullscreen"
fi
# Every option of each tool's --help is on its page.
for tool in gamesim songrender levelsolve; do
  page=$prefix/share/man/man1/$tool.1
  for option in $("$prefix/bin/$tool" --help | grep -oE '^  (-[a-z],)?--[a-z-]+' | sed -E 's/.*--/--/'); do
    grep -qF -- "\\-\\${option#-}" "$page" || fail "$tool's option $option is not in its manual page"
  done
done
echo "PASS: the install into $prefix"
