#!/usr/bin/env bash
# The SDL port reaches X11 and POSIX only through platform/x11 and platform/posix: the files of
# platform/sdl include SDL's headers, the C++ standard library's, the compiler's x86 headers, the
# command-line library and the project's own files, never an X11 or operating-system header.
# Usage: check_sdl_includes.sh ROOT (the folder holding platform/sdl)
set -u
root=$1
allowed_system=" CLI/CLI.hpp cpuid.h x86intrin.h immintrin.h emmintrin.h "
status=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$text")
  if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' <<<"$text"; then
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
done < <(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include' platform/sdl --include='*.cpp' --include='*.h')
exit $status
