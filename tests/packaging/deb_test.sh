#!/usr/bin/env bash
# The Debian package: lintian finds nothing but the two warnings it is told about (the package's
# overrides, README "The Debian package"); the package holds what a player and a software centre
# need; apt installs it in a fresh minimal Debian, pulling the libraries it depends on, and the
# installed full game, started as its desktop entry says, opens its window under Xvfb and ends
# with exit code 0 on SIGTERM; purging it leaves none of its files behind.
# Usage: deb_test.sh DEB
# The install needs root and debootstrap (scripts/setup.sh test) and reaches the Debian archive of
# /etc/apt/sources.list.d/debian.sources; a minimal base system (about 200 MB) is made once and
# kept in $TMPDIR/gameapp-deb-cache, or taken from the fresh-machine cache where there is one.
set -euo pipefail
deb=$(realpath "$1")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -f "$deb" ] || fail "no package at $1"

# lintian: no error, no warning (the overridden ones are named with O:, and must stay only those).
command -v lintian >/dev/null || fail "lintian is missing (scripts/setup.sh test)"
# (lintian leaves a file of its own in TMPDIR: it gets a folder of its own.)
lintian_tmp=$(mktemp -d "${TMPDIR:-/tmp}/gameapp-lintian.XXXXXX")
report=$(TMPDIR=$lintian_tmp lintian --show-overrides "$deb" 2>&1 | grep -v '^running with root privileges' || true)
rm -rf "$lintian_tmp"
problems=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$problems" ] || fail "lintian: $problems"
overridden=$(grep -E '^O: ' <<<"$report" | sed -E 's/^O: gameapp: ([a-z0-9-]+).*/\1/' | sort -u | tr '\n' ' ')
[ "$overridden" = "initial-upload-closes-no-bugs package-section-games-but-has-usr-bin " ] ||
  fail "lintian's overridden warnings are '$overridden', not the two the README justifies"

# What the package holds.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for path in /usr/games/gameapp /usr/games/gameapp-early /usr/games/gameapp-full /usr/bin/gamesim \
  /usr/bin/songrender /usr/bin/levelsolve /usr/share/applications/gameapp.desktop \
  /usr/share/applications/gameapp-full.desktop /usr/share/metainfo/org.gameapp.noondecree.metainfo.xml \
  /usr/share/doc/gameapp/copyright /usr/share/doc/gameapp/changelog.Debian.gz \
  /usr/share/man/man6/gameapp.6.gz /usr/share/man/man6/gameapp-early.6.gz /usr/share/man/man6/gameapp-full.6.gz \
  /usr/share/man/man1/gamesim.1.gz /usr/share/man/man1/songrender.1.gz /usr/share/man/man1/levelsolve.1.gz; do
  grep -qx -- "$path" <<<"$contents" || fail "the package has no $path"
done
for size in 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/gameapp.png" <<<"$contents" ||
    fail "the package has no ${size}x${size} icon"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsndfile1 libpng16-16 libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the package into a fresh Debian needs root (lintian and the contents passed)"
  exit 77
fi
command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/setup.sh test)"

# The base system: a minimal Debian bookworm from the machine's own archive.
tmp=${TMPDIR:-/tmp}
base=$tmp/gameapp-deb-cache/base.tar
if [ ! -f "$base" ] && [ -f "$tmp/fresh-cache/base.tar" ]; then
  base=$tmp/fresh-cache/base.tar
fi
if [ ! -f "$base" ]; then
  uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  mkdir -p "$tmp/gameapp-deb-cache"
  made=$(mktemp -d "$tmp/gameapp-deb-cache/root.XXXXXX")
  debootstrap --variant=minbase bookworm "$made" "${uri:-http://deb.debian.org/debian}" \
    >"$tmp/gameapp-deb-cache/debootstrap.log" 2>&1 ||
    { rm -rf --one-file-system "$made"; fail "debootstrap failed (see $tmp/gameapp-deb-cache/debootstrap.log)"; }
  tar -C "$made" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf --one-file-system "$made"
fi

root=$(mktemp -d "$tmp/gameapp-deb-root.XXXXXX")
cleanup() {
  # The game and Xvfb inside the chroot end with it: everything there runs from its tree.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null || true
  done
  for m in dev/pts dev proc sys tmp; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
rm -f "$root/etc/apt/sources.list"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
else
  cp /etc/apt/sources.list "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount -t sysfs sys "$root/sys"
mount -t tmpfs tmp "$root/tmp"
cp "$deb" "$root/tmp/"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$1"
}

echo "== apt installs $(basename "$deb") and Xvfb into a fresh Debian"
in_root "apt-get update -q >/tmp/apt.log 2>&1 && apt-get install -y -q --no-install-recommends /tmp/$(basename "$deb") xvfb x11-utils x11-apps >>/tmp/apt.log 2>&1" ||
  fail "apt-get could not install the package: $(tail -20 "$root/tmp/apt.log")"
for package in gameapp libsdl2-2.0-0 libsndfile1; do
  in_root "dpkg-query -W -f='\${Status}' $package | grep -q 'install ok installed'" || fail "$package is not installed"
done

echo "== the installed full game under Xvfb"
in_root '
  fail() { echo "FAIL: $*" >&2; [ -f /tmp/game.log ] && { echo "--- the game'"'"'s standard error:" >&2; cat /tmp/game.log >&2; }; exit 1; }
  wait_for() { # wait_for WHAT SECONDS COMMAND...
    local what=$1 deadline=$((SECONDS + $2)); shift 2
    until "$@" >/dev/null 2>&1; do
      [ "$SECONDS" -lt "$deadline" ] || fail "no $what within the time"
      kill -0 "$game" 2>/dev/null || [ -z "${game:-}" ] || fail "the game ended before $what"
      sleep 0.1
    done
  }
  game=""
  Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
  xvfb=$!
  trap "kill \$xvfb 2>/dev/null || true" EXIT
  export DISPLAY=:7
  wait_for "X display :7" 20 xdpyinfo
  command=$(sed -n "s/^Exec=//p" /usr/share/applications/gameapp-full.desktop)
  [ "$(command -v "$command")" = /usr/games/gameapp-full ] || fail "the desktop entry starts \"$command\", not /usr/games/gameapp-full"
  "$command" 2>/tmp/game.log &
  game=$!
  wait_for "log line \"main window created\"" 30 grep -q "main window created" /tmp/game.log
  window_shown() { xwininfo -name test | grep -q "Width: 640" && xwininfo -name test | grep -q "Map State: IsViewable"; }
  wait_for "640x480 window titled \"test\"" 30 window_shown
  # The main menu is drawn: most of the picture is not black (xwd: a header, then 4 bytes a pixel).
  drawn() { [ "$(xwd -silent -name test | tail -c 1228800 | tr -d "\\000" | wc -c)" -gt 300000 ]; }
  wait_for "picture in the window" 30 drawn
  kill -TERM "$game"
  status=0
  wait "$game" || status=$?
  [ "$status" = 0 ] || fail "the game ended with $status on SIGTERM, expected 0"
  ! grep -q "runtime error" /tmp/game.log || grep -q "no audio device" /tmp/game.log || fail "the game logged a runtime error"
  echo "the game drew its window and ended with 0; its log:"
  sed "s/^/  /" /tmp/game.log
'
in_root 'apt-get purge -y -q gameapp >/tmp/apt.log 2>&1' || fail "apt-get could not purge the package"
for path in /usr/games/gameapp-full /usr/share/doc/gameapp /usr/share/metainfo/org.gameapp.noondecree.metainfo.xml; do
  [ ! -e "$root$path" ] || fail "$path is left after the purge"
done
echo "PASS: lintian, the contents, apt install into a fresh Debian, the full game under Xvfb, the purge"
