#!/usr/bin/env bash
# Every C++ file of the project is laid out as .clang-format says (clang-format --dry-run --Werror).
# music/built_in_songs.cpp is left out: it is generated, and the staleness test compares it with
# what the song compiler writes.
set -u
root=$1
format=${2:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "SKIP: $format is not installed"
  exit 77
fi
cd "$root" || exit 1
mapfile -t files < <(find app display music screens play platform menudemo tools tests \
  \( -name '*.cpp' -o -name '*.h' \) ! -path music/built_in_songs.cpp | sort)
if ! "$format" --dry-run --Werror "${files[@]}" 2>"${TMPDIR:-/tmp}/check_format.$$"; then
  grep -E '^[^ ].*: (error|warning):' "${TMPDIR:-/tmp}/check_format.$$" | cut -d: -f1 | sort | uniq -c
  echo "FAILED: these files differ from clang-format's layout; run: clang-format -i FILE..."
  rm -f "${TMPDIR:-/tmp}/check_format.$$"
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/check_format.$$"
echo "${#files[@]} files laid out as .clang-format says"
