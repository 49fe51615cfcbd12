#!/usr/bin/env bash
# The SDL port reaches X11 and POSIX only through platform/x11 and platform/posix: the files of
# platform/sdl include SDL's headers, the C++ standard library's, the compiler's x86 headers, the
# command-line library and the project's own files, never an X11 or operating-system header.
# Usage: check_sdl_includes.sh ROOT (the folder holding platform/sdl)
set -u
source "$(dirname "$0")/../../layering/include_lines.sh"
root=$1
allowed_system=" CLI/CLI.hpp cpuid.h x86intrin.h immintrin.h emmintrin.h "
status=0
while IFS=$'\t' read -r file line kind header; do
  if [ "$kind" = system ]; then
    # SDL's headers, and the C++ library's, whose names have no extension.
    [[ $header == SDL*.h || $header =~ ^[a-z_]+$ ]] && continue
    case "$allowed_system" in *" $header "*) continue ;; esac
    echo "$file:$line: includes <$header>: X11 and POSIX belong in platform/x11 and platform/posix"
    status=1
  elif [[ $header == */* && ! -f $root/$header ]]; then
    # Quoted: a file of the project, or a header the build generates (a bare name).
    echo "$file:$line: includes \"$header\", which is no file of the project"
    status=1
  fi
done < <(include_lines "$root" platform/sdl)
exit $status
