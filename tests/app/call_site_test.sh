#!/usr/bin/env bash
# The address in a "runtime error" line is the call site: for every start-up failure, gamesim's
# log names an address inside the routine that made the failing call, not inside its caller (as a
# call turned into a jump would). gamesim shows code addresses as offsets into its program above
# 0x00400000, so the program's symbol table (nm) tells which routine holds each one.
set -u
gamesim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Every function symbol with its start and size, one "START END NAME" line each (hexadecimal).
nm -C --defined-only -S "$gamesim" | awk '$3 ~ /^[tTwW]$/ { $1 = $1; print }' >"$work/symbols"

# routine_at OFFSET: the name of the function whose code holds OFFSET.
routine_at() {
  local offset=$((16#$1))
  local start size name
  while read -r start size _ name; do
    if [ "$offset" -ge "$((16#$start))" ] && [ "$offset" -lt "$((16#$start + 16#$size))" ]; then
      printf '%s\n' "$name"
      return 0
    fi
  done <"$work/symbols"
  printf '<no routine>\n'
}

# fault: the routine expected to hold the call (a pattern for grep -E; helpers that the compiler
# may fold into their caller are listed with it).
cases=(
  "no-dinput:^setUpKeyboard\("
  "dinput-create-fail:^setUpKeyboard\("
  "keyboard-create-fail:^setUpKeyboard\("
  "keyboard-format-fail:^setUpKeyboard\("
  "keyboard-coop-fail:^setUpKeyboard\("
  "no-ddraw:^createDisplay\("
  "ddraw-create-fail:^createDisplay\("
  "display-coop-fail:^applyVideoMode\("
  "clipper-fail:^(applyVideoMode|\(anonymous namespace\)::enterWindowedMode)\("
  "primary-fail:^(applyVideoMode|\(anonymous namespace\)::createSurfaces)\("
  "backbuffer-fail:^(applyVideoMode|\(anonymous namespace\)::createSurfaces)\("
  "pagelock-fail:^(applyVideoMode|\(anonymous namespace\)::createSurfaces)\("
  "no-dsound:^setUpSound\("
  "dsound-create-fail:^setUpSound\("
  "dsound-coop-fail:^setUpSound\("
  "sound-buffer-fail:^setUpSound\("
)
for entry in "${cases[@]}"; do
  fault=${entry%%:*}
  expected=${entry#*:}
  printf '0 %s\n' "$fault" >"$work/faults"
  # Without a display the game draws nothing, so gamesim ends with 4 (frames not drawn in time).
  status=0
  "$gamesim" --frames 2 --faults "$work/faults" --log "$work/log" >/dev/null 2>&1 || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 4 ]; then
    echo "FAILED: $fault: gamesim did not run (exit $status)"
    failures=$((failures + 1))
    continue
  fi
  address=$(tr -d '\r' <"$work/log" | sed -nE 's/.*runtime error #[0-9a-f]+ at 0x([0-9a-f]{8}):$/\1/p' | head -1)
  if [ -z "$address" ]; then
    echo "FAILED: $fault: no runtime error line in the log"
    failures=$((failures + 1))
    continue
  fi
  routine=$(routine_at "$(printf '%x' $((16#$address - 0x400000)))")
  if ! grep -Eq -- "$expected" <<<"$routine"; then
    echo "FAILED: $fault: the call site 0x$address lies in $routine, expected /$expected/"
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then
  echo "$failures of ${#cases[@]} call sites wrong"
  exit 1
fi
echo "all ${#cases[@]} call sites lie in their routines"
