#!/usr/bin/env bash
# gamesim's options of the full build: refused (exit 2) with the other builds or out of range;
# with --build full, --state writes one line per drawn frame and --levels plays a levels file; a
# records path that is not a regular file is refused.
set -u
gamesim=$1
levels=$2
source "$(dirname "$0")/expect_lib.sh"

expect 2 "start-level needs --build full" -- --start-level 1
expect 2 "records needs --build full" -- --build early --records "$work/r.txt"
expect 2 "state needs --build full" -- --build standard --state "$work/s.txt"
expect 2 "start-level" -- --build full --start-level 26
expect 2 "start-level" -- --build full --start-level 0
expect 2 "levels needs --build full" -- --build standard --levels "$levels"
expect 2 "levels needs --build full" -- --build early --levels "$levels"
expect 2 "levels: expected a file name" -- --build full --levels ""
expect 2 "no-effects needs --build full" -- --build early --no-effects
# Numbers are plain digits; every output names a file, and none is the records file.
for level in " 5" "0x5" "+5" "5 " ""; do
  expect 2 "start-level: expected a number from 1 to 25, found '$level'" -- --build full --start-level "$level"
done
expect 2 "state: expected a file name" -- --build full --state ""
expect 2 "log: expected a file name" -- --build full --log ""
expect 2 "is the same file as the records file" -- --build full --state "$work/same.txt" --records "$work/same.txt"
expect 2 "is the same file as the records file" -- --build full --log "$work/same.txt" --records "$work/./same.txt"
[ ! -e "$work/same.txt" ] || { echo "FAILED: a refused run left the records file"; failures=$((failures + 1)); }
# A records file that is not a regular file is refused before the run, and left as it is.
mkdir "$work/records-folder"
mkfifo "$work/records-fifo"
for records in "$work/records-folder" "$work/records-fifo" /dev/null /dev/zero; do
  expect 2 "records: $records is not a regular file" -- --build full --frames 5 --records "$records"
done
if [ ! -d "$work/records-folder" ] || [ ! -p "$work/records-fifo" ] || [ ! -c /dev/null ]; then
  echo "FAILED: a refused records path was changed"; failures=$((failures + 1))
fi

if ! "$gamesim" --build full --start-level 25 --frames 7 --state "$work/state.txt"; then
  echo "FAILED: a full-build run did not exit 0"; failures=$((failures + 1))
fi
lines=$(wc -l <"$work/state.txt")
if [ "$lines" -ne 7 ] || ! head -1 "$work/state.txt" | grep -q '^1 screen=level level=25 score=0 lives=10 runner='; then
  echo "FAILED: --state wrote $lines lines, the first: $(head -1 "$work/state.txt")"; failures=$((failures + 1))
fi
# Level 1 with its start one cell further left (row 14 of the level is line 18 of the file).
sed -e '18s/\.\.\.\.S/...S./' "$levels" >"$work/moved.txt"
if ! "$gamesim" --build full --levels "$work/moved.txt" --start-level 1 --frames 1 --state "$work/moved-state.txt"; then
  echo "FAILED: a run with --levels did not exit 0"; failures=$((failures + 1))
fi
if ! grep -q '^1 screen=level level=1 score=0 lives=10 runner=13,13,stand crystals=16 ' "$work/moved-state.txt"; then
  echo "FAILED: --levels: the first state line is $(cat "$work/moved-state.txt")"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "gamesim's full-build options behave"
exit "$failures"
