# The game's end-to-end tests under Wine: a private display and prefix (tests/e2e/wine_env.sh) and
# the steps a player takes, sourced by each test script.
#
# Settings read when sourced:
#   GAME_WIN32_BUILD_DIR  the win32 preset's build folder (default: <source>/build/win32)
#   GAMESIM               the native build's gamesim program, for the pictures to compare with
# Set after sourcing: GAME_PACKAGE (the folder with the Windows programs), everything of wine_env.sh.

GAME_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
GAME_WIN32_BUILD_DIR=${GAME_WIN32_BUILD_DIR:-$GAME_SOURCE_DIR/build/win32}
GAME_PACKAGE=$GAME_WIN32_BUILD_DIR/package
export E2E_WINHELPERS=${E2E_WINHELPERS:-$GAME_WIN32_BUILD_DIR/winhelpers}
GAME_PID=""
GAME_LOG_WINDOW=""
GAME_MAIN_WINDOW=""
GAME_X11_WINDOW=""

for needed in "$GAME_PACKAGE/gameapp.exe" "$GAME_PACKAGE/gameapp-early.exe" "$E2E_WINHELPERS/win_text.exe" \
              "$E2E_WINHELPERS/thread_fault.exe"; do
  if [ ! -f "$needed" ]; then
    echo "[$(basename "${0%.sh}")] FAIL: $needed is missing: build the win32 preset first" >&2
    exit 1
  fi
done

# shellcheck source=../../e2e/wine_env.sh
source "$GAME_SOURCE_DIR/tests/e2e/wine_env.sh"

# --- the game's windows and its log -----------------------------------------------------------

# game_start [PROGRAM]: starts gameapp.exe (or PROGRAM) from the package folder and waits for its
# two windows and the line "main window created".
game_start() {
  local program=${1:-gameapp.exe}
  e2e_start_program GAME_PID "$GAME_PACKAGE" "$program"
  e2e_wait_for 60 "the window \"test log\"" e2e_helper win_find --title "test log"
  GAME_LOG_WINDOW=$(tr -d '\r\n' <<<"$E2E_OUTPUT")
  e2e_wait_for 30 "the line \"main window created\"" game_log_has '\] +main window created$'
  e2e_wait_for 30 "the main window \"test\"" e2e_helper win_find --title test --class 'KP5$wnd'
  GAME_MAIN_WINDOW=$(tr -d '\r\n' <<<"$E2E_OUTPUT")
  e2e_wait_for 30 "an X window for the main window" xdotool search --name '^test$'
  GAME_X11_WINDOW=$(head -1 <<<"$E2E_OUTPUT")
}

# The text of the event log, with plain line ends.
game_log() {
  e2e_helper win_text "$GAME_LOG_WINDOW" --child EDIT | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# game_log_has REGEX: the log has a line matching REGEX (extended); prints the log.
game_log_has() {
  local text
  text=$(game_log) || return 2
  printf '%s\n' "$text"
  grep -Eq -- "$1" <<<"$text"
}

# game_wait_log SECONDS REGEX: waits for a log line matching REGEX.
game_wait_log() {
  e2e_wait_for "$1" "a log line matching /$2/" game_log_has "$2"
}

# The log without stamps: each stamped line as its text, each continuation line as it is.
game_log_lines() {
  game_log | sed -E -e 's/^\[ [0-9]{10} mcs \]  //' -e '/^$/d'
}

# game_log_count_at_least N REGEX: at least N stamped lines' texts match REGEX.
game_log_count_at_least() {
  local text
  text=$(game_log_lines) || return 2
  printf '%s\n' "$text"
  [ "$(grep -Ec -- "$2" <<<"$text")" -ge "$1" ]
}

# game_expect_log_tail WHAT PATTERN...: the last lines of the log (without stamps) match the
# patterns (extended, whole line), one line each, in order.
game_expect_log_tail() {
  local what=$1
  shift
  local lines
  lines=$(game_log_lines | tail -n "$#")
  local number=0 pattern seen
  for pattern in "$@"; do
    number=$((number + 1))
    seen=$(sed -n "${number}p" <<<"$lines")
    if ! grep -Eq -- "^$pattern\$" <<<"$seen"; then
      e2e_fail "$what: line $number of the last $#: expected /$pattern/, saw '$seen' in:"$'\n'"$(game_log)"
    fi
  done
}

# game_expect_log_sequence WHAT PATTERN...: somewhere in the log (without stamps), lines that
# match the patterns (extended, whole line) follow each other in that order.
game_expect_log_sequence() {
  local what=$1
  shift
  local lines=()
  mapfile -t lines < <(game_log_lines)
  local start count=$#
  local patterns=("$@")
  for ((start = 0; start + count <= ${#lines[@]}; ++start)); do
    local index matched=1
    for ((index = 0; index < count; ++index)); do
      if ! grep -Eq -- "^${patterns[index]}\$" <<<"${lines[start + index]}"; then
        matched=0
        break
      fi
    done
    [ "$matched" = 1 ] && return 0
  done
  e2e_fail "$what: expected lines /$(IFS=/; echo "${patterns[*]}")/ one after the other in:"$'\n'"$(game_log)"
}

# game_window_state HWND FIELD: one field of win_state (visible, rect, client, ...).
game_window_state() {
  e2e_helper win_state "$1" | tr -d '\r' | sed -n "s/^$2 //p"
}

# game_window_at HWND RECT: the window's rectangle is RECT ("LEFT TOP RIGHT BOTTOM").
game_window_at() {
  local rect
  rect=$(game_window_state "$1" rect)
  printf '%s\n' "$rect"
  [ "$rect" = "$2" ]
}

# The log window no longer exists.
game_log_window_gone() {
  ! e2e_helper win_find --title "test log" >/dev/null
}

# The main window is alive and visible.
game_main_visible() {
  [ "$(game_window_state "$GAME_MAIN_WINDOW" visible)" = 1 ]
}

# --- keys, as a player presses them -----------------------------------------------------------

# Gives the main window the keyboard focus; the game's keyboard is acquired at its next poll.
game_focus() {
  xdotool windowfocus "$GAME_X11_WINDOW"
  sleep 0.5
}

# game_press_held KEY...: presses each key in turn for a second and lets it go for a second, both
# scaled: long enough that a busy game, which may neither poll its keyboard nor take in the X
# events for a good part of a second, sees it down once and up again. For keys whose effect cannot
# be waited for (a move of the menu's selection shows only in its pulsing bar); otherwise hold the
# key until its effect shows (game_hold_until).
game_press_held() {
  local key
  for key in "$@"; do
    xdotool keydown "$key"
    sleep "$(e2e_scaled 1)"
    xdotool keyup "$key"
    sleep "$(e2e_scaled 1)"
  done
}

# game_hold_until KEY SECONDS DESCRIPTION COMMAND...: holds KEY down until COMMAND succeeds
# (every 0.2 s, for at most SECONDS, scaled), then lets it go. A press that only lasts a fixed
# time can fall between two of the game's keyboard polls on a busy machine; a key held until its
# effect shows cannot. Fails with DESCRIPTION and the command's last output.
game_hold_until() {
  local key=$1 seconds=$2 description=$3
  shift 3
  local deadline=$((SECONDS + $(e2e_scaled "$seconds")))
  xdotool keydown "$key"
  until E2E_OUTPUT=$("$@" 2>&1); do
    if [ "$SECONDS" -ge "$deadline" ]; then
      xdotool keyup "$key"
      e2e_fail "$key held for ${seconds}s (scaled by $E2E_TIME_SCALE) without $description; last seen: ${E2E_OUTPUT:-<nothing>}"
    fi
    sleep 0.2
  done
  xdotool keyup "$key"
}

# The game's process has ended.
game_ended() {
  ! kill -0 "$GAME_PID" 2>/dev/null
}

# game_alt_f4_until_exit SECONDS: holds Alt+F4 until the game has ended (at most SECONDS, scaled);
# its exit code is then in E2E_EXIT_CODE.
game_alt_f4_until_exit() {
  xdotool keydown Alt_L
  game_hold_until F4 "$1" "the game ending" game_ended
  xdotool keyup Alt_L
  game_wait_exit 10
}

# game_chord_until MODIFIER KEY SECONDS DESCRIPTION COMMAND...: holds MODIFIER, then KEY until
# COMMAND succeeds (game_hold_until), and lets both go, KEY first.
game_chord_until() {
  local modifier=$1
  shift
  xdotool keydown "$modifier"
  sleep 0.1
  game_hold_until "$@"
  xdotool keyup "$modifier"
}

# --- pictures ---------------------------------------------------------------------------------

# game_capture FILE: the main window's client area as it is on the screen now.
game_capture() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$GAME_X11_WINDOW")"
  import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# game_keys NAME LINE...: writes a gamesim key script ("FRAME KEY...") and prints its path.
game_keys() {
  local path=$E2E_TMP/$1.keys
  shift
  printf '%s\n' "$@" >"$path"
  printf '%s\n' "$path"
}

# game_reference NAME KEYSCRIPT FRAME...: gamesim's frames of the same screen, reached by the
# key script ("none": no keys) in the build REFERENCE_BUILD (default standard), written as $E2E_TMP/NAME-FRAME.png; prints their paths.
game_reference() {
  local name=$1 keys=$2
  shift 2
  local snaps=() frame last=0
  for frame in "$@"; do
    snaps+=(--snap "$frame:$E2E_TMP/$name-$frame.png")
    [ "$frame" -gt "$last" ] && last=$frame
  done
  local keyOptions=()
  [ "$keys" != none ] && keyOptions=(--keys "$keys")
  "${GAMESIM:?GAMESIM is not set}" --build "${REFERENCE_BUILD:-standard}" "${keyOptions[@]}" --frames "$((last + 1))" "${snaps[@]}" >/dev/null ||
    e2e_fail "gamesim could not draw the reference frames of $name"
  for frame in "$@"; do
    printf '%s\n' "$E2E_TMP/$name-$frame.png"
  done
}

# game_compare CAPTURE REFERENCE...: prints "SAME STATIC": of the pixels that are the same in
# every reference frame (those that do not depend on timing), how many the capture has equal too.
# With COMPARE_CHANNEL set (R, G or B) only that channel is compared.
game_compare() {
  local images=() image index=0
  for image in "$@"; do
    if [ -n "${COMPARE_CHANNEL:-}" ]; then
      convert "$image" -channel "$COMPARE_CHANNEL" -separate "$E2E_TMP/channel-$index.png"
      images+=("$E2E_TMP/channel-$index.png")
    else
      images+=("$image")
    fi
    index=$((index + 1))
  done
  local capture=${images[0]} first=${images[1]}
  local mask=$E2E_TMP/mask.png reference
  convert -size 640x480 xc:white "$mask"
  for reference in "${images[@]:2}"; do
    compare -metric AE -compose src -highlight-color black -lowlight-color white "$first" "$reference" \
      "$E2E_TMP/pair.png" 2>/dev/null
    convert "$mask" "$E2E_TMP/pair.png" -compose multiply -composite "$mask"
  done
  compare -metric AE -compose src -highlight-color black -lowlight-color white "$capture" "$first" \
    "$E2E_TMP/same.png" 2>/dev/null
  local static same
  static=$(convert "$mask" -format '%[fx:round(mean*w*h)]' info:)
  same=$(convert "$mask" "$E2E_TMP/same.png" -compose multiply -composite -format '%[fx:round(mean*w*h)]' info:)
  printf '%s %s\n' "$same" "$static"
}

# game_shows CAPTURE REFERENCE...: captures the client area now into CAPTURE and succeeds when it
# equals the references (gamesim's frames, from game_reference) in every pixel that does not
# change between them; prints "SAME STATIC".
game_shows() {
  local capture=$1 same static
  shift
  mkdir -p "$(dirname "$capture")"
  game_capture "$capture" || return 2
  read -r same static < <(game_compare "$capture" "$@")
  printf '%s %s\n' "$same" "$static"
  [ "$same" = "$static" ] && [ "$static" -ge "${MIN_STATIC:-5000}" ]
}

# game_expect_screen NAME KEYSCRIPT FRAME...: the client area shows the screen gamesim draws after
# the key script: every pixel that does not change between the given frames is the same on the
# screen (at least MIN_STATIC of them, so that a mostly animated screen still tests something).
game_expect_screen() {
  local name=$1 keys=$2
  shift 2
  local references=()
  mapfile -t references < <(game_reference "$name" "$keys" "$@")
  local capture=$E2E_ARTIFACTS/$name.png
  mkdir -p "$E2E_ARTIFACTS"
  local same static
  local deadline=$((SECONDS + $(e2e_scaled "${SCREEN_SECONDS:-5}")))
  while :; do
    game_capture "$capture"
    read -r same static < <(game_compare "$capture" "${references[@]}")
    if [ "$same" = "$static" ] || [ "$SECONDS" -ge "$deadline" ]; then
      break
    fi
    sleep 0.5
  done
  if [ "$static" -lt "${MIN_STATIC:-5000}" ]; then
    e2e_fail "$name: only $static pixels of gamesim's frames do not depend on timing"
  fi
  if [ "$same" != "$static" ]; then
    e2e_fail "$name: $((static - same)) of the $static timing-independent pixels differ from gamesim's" \
      "frame ${references[0]} (capture: $capture)"
  fi
  e2e_log "$name: all $static timing-independent pixels match gamesim's"
}

# game_hold_until_screen KEY NAME KEYSCRIPT FRAME...: holds KEY until the client area shows the
# screen gamesim draws after the key script (as game_expect_screen compares them; at most
# SCREEN_SECONDS, default 30, scaled), lets it go, and then checks the screen with
# game_expect_screen.
game_hold_until_screen() {
  local key=$1 name=$2 keys=$3
  shift 3
  local references=()
  mapfile -t references < <(game_reference "$name" "$keys" "$@")
  game_hold_until "$key" "${SCREEN_SECONDS:-30}" "the screen $name" game_shows "$E2E_TMP/$name-now.png" "${references[@]}"
  game_expect_screen "$name" "$keys" "$@"
}

# --- the end ----------------------------------------------------------------------------------

# game_wait_exit SECONDS: waits for the game to end; its exit code is then in E2E_EXIT_CODE.
game_wait_exit() {
  e2e_wait_exit "$GAME_PID" "$1"
}

# The game's folder under the prefix user's %APPDATA% (made when missing): where gameapp-full.exe
# keeps its records and its settings.
game_appdata_folder() {
  local roaming
  roaming=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Roaming' | grep -v '/Public/' | head -1)
  [ -n "$roaming" ] || e2e_fail "the prefix has no AppData/Roaming folder"
  mkdir -p "$roaming/gameapp"
  echo "$roaming/gameapp"
}
