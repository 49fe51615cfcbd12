#!/usr/bin/env bash
# gamesim's command line: bad options and bad script lines exit 2 with a one-line message that
# names the file and line; a normal run exits 0 and writes what was asked for; outputs are
# written whole or refused; every exit code.
set -u
gamesim=$1
source "$(dirname "$0")/expect_lib.sh"

printf '5 ENTER\n7 NOSUCHKEY\n' >"$work/bad.keys"
printf '# comment\n3 lock-fail\n4 melt-down\n' >"$work/bad.faults"
printf '3 lock-fail 0\n' >"$work/zero.faults"
printf '10 LALT\n5 ENTER\n' >"$work/backwards.keys"

expect 2 "unknown key 'NOSUCHKEY'" -- --keys "$work/bad.keys"
expect 2 "bad.keys:2:" -- --keys "$work/bad.keys"
expect 2 "bad.faults:3: unknown fault 'melt-down'" -- --faults "$work/bad.faults"
expect 2 "zero.faults:1: expected a positive count" -- --faults "$work/zero.faults"
expect 2 "backwards.keys:2:" -- --keys "$work/backwards.keys"
expect 2 "desktop" -- --desktop 1024x768
expect 2 "build" -- --build late
expect 2 "snap" -- --snap nothing.png
expect 2 "frames" -- --frames 0
expect 2 "" -- --no-such-option

"$gamesim" --frames 5 --snap 2:"$work/two.png" --log "$work/log.txt" --audio "$work/a.wav" || {
  echo "FAILED: a normal run did not exit 0"; failures=$((failures + 1)); }
for file in two.png log.txt a.wav; do
  [ -s "$work/$file" ] || [ "$file" = a.wav -a -f "$work/$file" ] || { echo "FAILED: $file not written"; failures=$((failures + 1)); }
done
"$gamesim" --help | grep -q "fullscreen-mode-fail" || { echo "FAILED: --help lists no faults"; failures=$((failures + 1)); }
"$gamesim" --help | grep -q "^  4  the game did not draw" || { echo "FAILED: --help lists no exit codes"; failures=$((failures + 1)); }

# Numbers out of range are refused, not wrapped; a byte-order mark at the start of a script is skipped.
printf '4294967297 ENTER\n' >"$work/huge.keys"
printf '5 move 4294967297,3\n' >"$work/huge.faults"
printf '\xEF\xBB\xBF# made by an editor\n5 ENTER\n7\n' >"$work/bom.keys"
expect 2 "out of range (1 to 4294967295)" -- --snap 4294967297:"$work/a.png"
expect 2 "expected N:FILE.png" -- --snap +5:"$work/a.png"
expect 2 "huge.keys:1: '4294967297' is out of range" -- --keys "$work/huge.keys"
expect 2 "huge.faults:1: move needs a position" -- --faults "$work/huge.faults"
expect 2 "frames: expected a number from 1 to 4294967295" -- --frames 4294967297
expect 2 "cycles: expected a number" -- --cycles -1
expect 2 "desktop" -- --desktop 4294967936x480x32@60
expect 0 "" -- --frames 10 --keys "$work/bom.keys"

# A run that cannot draw the frames asked for has its own exit code.
printf '0 no-ddraw\n' >"$work/no-ddraw.faults"
expect 4 "did not draw frame 5 in time" -- --frames 5 --faults "$work/no-ddraw.faults"

# An output that cannot be opened is refused before the run, naming it, and leaves nothing behind.
expect 2 "cannot write $work/missing/x.log" -- --frames 5 --log "$work/missing/x.log" --audio "$work/refused.wav"
expect 2 "cannot write $work: it is a directory" -- --frames 5 --trace "$work"
expect 2 "two outputs are the same file $work/twice" -- --frames 5 --log "$work/twice" --trace "$work/twice"
for file in refused.wav refused.wav.partial twice twice.partial; do
  [ -e "$work/$file" ] && { echo "FAILED: $file left behind by a refused run"; failures=$((failures + 1)); }
done

# A write that fails (a full device, a file size limit) exits 2 and leaves none of the outputs.
if [ -w /dev/full ]; then
  expect 2 "cannot write /dev/full: No space left on device" -- --frames 5 --audio /dev/full --log "$work/full.log"
  [ -e "$work/full.log" ] || [ -e "$work/full.log.partial" ] && { echo "FAILED: an output left behind after /dev/full"; failures=$((failures + 1)); }
fi
out=$( (trap '' XFSZ; ulimit -f 64; "$gamesim" --frames 60 --audio "$work/big.wav" --log "$work/big.log") 2>&1 >/dev/null)
got=$?
if [ "$got" -ne 2 ] || ! grep -q "cannot write $work/big.wav: File too large" <<<"$out"; then
  echo "FAILED: a write past the file size limit: expected exit 2 naming big.wav, got exit $got and: $out"
  failures=$((failures + 1))
fi
for file in big.wav big.wav.partial big.log big.log.partial; do
  [ -e "$work/$file" ] && { echo "FAILED: $file left behind by a failed write"; failures=$((failures + 1)); }
done

# Outputs are written whole: no partial file remains, and the WAV header gives the data's size.
"$gamesim" --frames 60 --audio "$work/whole.wav" --trace "$work/whole.trace" || { echo "FAILED: a normal run"; failures=$((failures + 1)); }
ls "$work"/*.partial >/dev/null 2>&1 && { echo "FAILED: partial files left: $(ls "$work"/*.partial)"; failures=$((failures + 1)); }
size=$(stat -c %s "$work/whole.wav")
header=$(od -An -tu4 -j40 -N4 "$work/whole.wav" | tr -d ' ')
[ "$header" -eq $((size - 44)) ] || { echo "FAILED: the WAV header says $header data bytes, the file has $((size - 44))"; failures=$((failures + 1)); }
grep -q "^present " "$work/whole.trace" || { echo "FAILED: the trace has no present lines"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "gamesim command line: all checks passed"
exit "$failures"
