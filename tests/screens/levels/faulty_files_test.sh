#!/usr/bin/env bash
# Faulty level files, each made from the game's own by one change, are refused alike by the build
# (core/built_in_levels.cpp compiled over the file as the build compiles it), by levelsheet, by the
# playability tests and by the programs that play a levels file (gamesim and gameapp-full with
# --levels: exit 2, that one line, no output left, no window): the same line and the same message.
# Files the build accepts (a comment with any bytes, no comments at all) are accepted by all of
# them (gameapp-full, which needs a display to play one, only where it refuses).
set -u
source_dir=$1
compiler=$2
levelsheet=$3
levels_test=$4
gamesim=$5
gameapp_full=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
good=$source_dir/screens/data/levels.txt
good_lines=$(wc -l <"$good")
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The build's verdict: prints the first error line, succeeds when the file is accepted.
build_verdict() {
  local file=$1 out=$work/generated
  rm -rf "$out"
  mkdir -p "$out"
  if ! cmake -DLEVEL_TEXT="$file" -DOUTPUT_DIR="$out" -P "$source_dir/core/embed_level_text.cmake" \
      >"$work/embed.txt" 2>&1; then
    grep -m1 -F "$file" "$work/embed.txt" | sed 's/^ *//'
    return 1
  fi
  if ! "$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$source_dir" -I"$out" \
      "$source_dir/core/built_in_levels.cpp" >"$work/compile.txt" 2>&1; then
    grep -m1 -E ' error: ' "$work/compile.txt"
    return 1
  fi
}

# refused_by_players NAME FILE TEXT: gamesim and gameapp-full asked to play FILE exit 2 with
# the one line TEXT behind their names, leaving no output behind and opening no window.
refused_by_players() {
  local name=$1 file=$2 text=$3 sim sim_status full full_status
  rm -rf "$work/out"
  mkdir "$work/out"
  sim=$("$gamesim" --build full --levels "$file" --frames 2 --state "$work/out/state.txt" --log "$work/out/log.txt" 2>&1)
  sim_status=$?
  if [ "$sim_status" != 2 ] || [ "$sim" != "gamesim: $text" ]; then
    fail "$name: gamesim: expected exit 2 and 'gamesim: $text', saw exit $sim_status and '$sim'"
  fi
  [ -z "$(ls -A "$work/out")" ] || fail "$name: gamesim left $(ls -A "$work/out")"
  # Refused before a display is looked for: with none to be had, it would end with exit 1.
  full=$(DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= "$gameapp_full" --levels "$file" 2>&1)
  full_status=$?
  if [ "$full_status" != 2 ] || [ "$full" != "gameapp-full: $text" ]; then
    fail "$name: gameapp-full: expected exit 2 and 'gameapp-full: $text', saw exit $full_status and '$full'"
  fi
}

# check NAME LINE MESSAGE: the file $work/NAME.txt is refused at LINE (none: as a whole) with
# MESSAGE by all of them, or accepted by all (gameapp-full not tried) when MESSAGE is empty.
check() {
  local name=$1 line=$2 message=$3
  local file=$work/$name.txt where
  if [ "$line" = none ]; then where=$file; else where=$file:$line; fi
  local build sheet tests
  build=$(build_verdict "$file")
  local build_status=$?
  sheet=$("$levelsheet" "$file" "$work/sheet.png" 2>&1)
  local sheet_status=$?
  tests=$(LEVELS_FILE=$file "$levels_test" --gtest_filter='BuiltInLevels.EachHasOneStart*' 2>&1)
  local tests_status=$?
  if [ -z "$message" ]; then
    [ "$build_status" = 0 ] || fail "$name: the build refuses it: $build"
    [ "$sheet_status" = 0 ] || fail "$name: levelsheet refuses it: $sheet"
    [ "$tests_status" = 0 ] || fail "$name: the playability tests refuse it: $(grep -m1 "$file" <<<"$tests")"
    rm -rf "$work/out"
    mkdir "$work/out"
    local sim
    sim=$("$gamesim" --build full --levels "$file" --frames 2 --state "$work/out/state.txt" 2>&1)
    [ $? = 0 ] && [ -s "$work/out/state.txt" ] || fail "$name: gamesim refuses it: $sim"
    return
  fi
  # The compiler puts its column and "error: static assertion failed:" between place and message;
  # CMake refuses a file that is too long before anything is compiled.
  if [ "$line" = none ]; then
    grep -qxF -- "$where: $message" <<<"$build" || fail "$name: the build: expected '$where: $message', saw '$build'"
  else
    grep -qxE -- "$(sed 's/[][\.*^$?+(){}|/]/\\&/g' <<<"$where"):[0-9]+: error: static assertion failed: $(sed 's/[][\.*^$?+(){}|/]/\\&/g' <<<"$message")" <<<"$build" ||
      fail "$name: the build: expected '$where:COLUMN: error: static assertion failed: $message', saw '$build'"
  fi
  if [ "$sheet_status" != 2 ] || [ "$sheet" != "levelsheet: $where: $message" ]; then
    fail "$name: levelsheet: expected exit 2 and 'levelsheet: $where: $message', saw exit $sheet_status and '$sheet'"
  fi
  if [ "$tests_status" = 0 ] || ! grep -qF -- "$where: $message" <<<"$tests"; then
    fail "$name: the playability tests: expected a failure naming '$where: $message', saw exit $tests_status"
  fi
  refused_by_players "$name" "$file" "$where: $message"
}

# edit NAME SED-SCRIPT: $work/NAME.txt is the game's file changed by SED-SCRIPT.
edit() {
  sed -e "$2" "$good" >"$work/$1.txt"
}

{ printf '# Levels (c) 2000, caf\xc3\xa9 \xff\x80\n'; cat "$good"; } >"$work/high-bytes-in-a-comment.txt"
check high-bytes-in-a-comment none ""
edit no-comments '1,2d'
check no-comments none ""
edit comment-between-levels '25a # between levels'
check comment-between-levels 26 'expected a "level N" line'
{ printf '\xef\xbb\xbf'; cat "$good"; } >"$work/byte-order-mark.txt"
check byte-order-mark 1 'expected a "level N" line'
edit wrong-number '26s/.*/level 3/'
check wrong-number 26 "levels must be numbered 1 to 25 in order"
edit short-row '7s/.$//'
check short-row 7 "a row must hold exactly 30 cells"
edit unknown-cell '8s/^./x/'
check unknown-cell 8 "a cell must be one of . = # - ? S o H"
printf '8s/^./\xe9/\n' >"$work/high-cell.sed"
sed -f "$work/high-cell.sed" "$good" >"$work/high-byte-cell.txt"
check high-byte-cell 8 "a cell must be one of . = # - ? S o H"
edit second-start '5s/^./S/'
check second-start 18 "the level has a second start cell S"
edit no-start '18s/S/./'
check no-start 4 "the level has no start cell S"
edit nineteen-rows '24d'
check nineteen-rows 24 "a level must have exactly 20 rows"
edit twenty-one-rows '24p'
check twenty-one-rows 25 "a level must have exactly 20 rows"
edit missing-level '531,$d'
check missing-level 531 "the text must hold 25 levels"
{ cat "$good"; printf '\nlevel 26\n'; } >"$work/level-26.txt"
check level-26 $((good_lines + 2)) "nothing may follow level 25"
{ cat "$good"; head -c 40000 /dev/zero | tr '\0' '\n'; } >"$work/blank-tail.txt"
check blank-tail none "a level text may hold at most 32768 bytes"
# Files that cannot be read at all are named, by levelsheet and the players alike.
mkdir "$work/folder.txt"
for unreadable in "missing.txt:cannot be read" "folder.txt:not a regular file"; do
  name=${unreadable%%:*}
  text="$work/$name: ${unreadable#*:}"
  sheet=$("$levelsheet" "$work/$name" "$work/sheet.png" 2>&1)
  [ $? = 2 ] && [ "$sheet" = "levelsheet: $text" ] || fail "$name: levelsheet said '$sheet'"
  refused_by_players "$name" "$work/$name" "$text"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures refusals differ"
  exit 1
fi
echo "the build, levelsheet, the playability tests, gamesim and gameapp-full agree on every file"
