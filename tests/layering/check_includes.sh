#!/usr/bin/env bash
# The game (core/, play/, music/, screens/, engine/, app/) is portable: it includes only the C++ standard
# library, the compiler's x86 vector-instruction headers, its own headers and the port headers
# platform/*.h, never an operating-system, SDL or platform-implementation header; play/ includes no
# port header either. The music engine (music/) is a library of its own: it includes only music/
# headers and, for the thread handle of its record, the handle vocabulary platform/window_types.h.
# Which game folder may include which is check_layers.py's.
set -u
source "$(dirname "$0")/include_lines.sh"
root=$1
standard=" algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits cmath
 compare concepts cstdarg cstddef cstdint cstdio cstdlib cstring ctime deque exception fstream functional initializer_list
 iomanip ios iosfwd iostream istream iterator limits list map memory mutex new numbers numeric optional ostream queue
 random ranges ratio set span sstream stdexcept string string_view system_error tuple type_traits unordered_map
 unordered_set utility variant vector emmintrin.h immintrin.h "
standard=" $(tr '\n' ' ' <<<"$standard") "
# The compiler's own x86 vector-instruction headers belong to no platform.
standard="$standard emmintrin.h immintrin.h "
status=0
while IFS=$'\t' read -r file line kind header; do
  if [ "$kind" = system ]; then
    case "$standard" in *" $header "*) continue ;; esac
    echo "$file:$line: includes <$header>, which is not a standard C++ header"
    status=1
  else
    # The played game's rules reach no platform at all, not even through a port.
    if [[ $file == play/* && $header == platform/* ]]; then
      echo "$file:$line: includes \"$header\": the rules in play/ reach no platform"
      status=1
      continue
    fi
    # The music library reaches nothing of the game and no port, only the handle vocabulary.
    if [[ $file == music/* ]] && [[ $header != music/* && $header != platform/window_types.h ]]; then
      echo "$file:$line: includes \"$header\": the music library reaches only music/ and platform/window_types.h"
      status=1
      continue
    fi
    if grep -qE '^(core|engine|app|music|screens|play)/[A-Za-z0-9_./-]+$' <<<"$header" || grep -qE '^platform/[a-z_]+\.h$' <<<"$header"; then
      continue
    fi
    echo "$file:$line: includes \"$header\", which is neither game code nor a port header"
    status=1
  fi
done < <(include_lines "$root" core engine app music screens play)
[ "$status" -eq 0 ] && echo "the game folders include only standard, game and port headers"
exit "$status"
