# Shared steps of the menudemo end-to-end tests: find the win32 build, start the program in a
# private folder, drive its menus and read its boxes. Sourced by the e2e_*.sh scripts, which get
# the win32 build folder as their first argument.

MD_BUILD=${1:-}
MD_PACKAGE=$MD_BUILD/package
E2E_WINHELPERS=$MD_BUILD/winhelpers

if [ -z "$MD_BUILD" ]; then
  echo "FAIL: no win32 build folder given as the first argument" >&2
  exit 1
fi
md_missing=""
for md_file in "$MD_PACKAGE/menudemo.exe" "$MD_PACKAGE/a_run.ani" "$MD_PACKAGE/b_run.ani" \
               "$E2E_WINHELPERS/win_find.exe" "$E2E_WINHELPERS/winprobe.dll"; do
  [ -f "$md_file" ] || md_missing="$md_missing $md_file"
done
if [ -n "$md_missing" ]; then
  echo "FAIL: the win32 build output is missing:$md_missing" >&2
  echo "      build it first: cmake --preset win32 && cmake --build --preset win32" >&2
  echo "      (or point GAME_WIN32_BUILD_DIR at another win32 build tree)" >&2
  exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/wine_env.sh"

# The window title and box caption, "Распакуй все!" in code page 1251.
MD_TITLE_HEX=D0E0F1EFE0EAF3E920E2F1E521
MD_PID=""       # the wine process running menudemo.exe
MD_WINDOW=""    # its window handle
MD_X11=""       # the X window id of its window, for xdotool

md_window_up() {
  e2e_helper win_find --class MainWinClass --visible
}

# md_start [--without-cursors] [NAME=VALUE...] [LAUNCHER...]: copies the package into a fresh
# folder (leaving out the cursor files if asked), starts menudemo.exe there with the NAME=VALUE
# settings in its environment (through LAUNCHER, e.g. "start /wait /min", if given) and waits
# for its window.
md_start() {
  local without_cursors=0
  if [ "${1:-}" = --without-cursors ]; then
    without_cursors=1
    shift
  fi
  local settings=()
  while [ $# -gt 0 ] && [[ $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    settings+=("$1")
    shift
  done
  MD_RUN=$E2E_TMP/run
  rm -rf "$MD_RUN"
  mkdir -p "$MD_RUN"
  cp "$MD_PACKAGE/menudemo.exe" "$MD_RUN/"
  if [ "$without_cursors" = 0 ]; then
    cp "$MD_PACKAGE/a_run.ani" "$MD_PACKAGE/b_run.ani" "$MD_RUN/"
  fi
  e2e_start_program MD_PID "$MD_RUN" "${settings[@]}" "$@" menudemo.exe
  e2e_wait_for 30 "the menudemo window (class MainWinClass, visible)" md_window_up
  MD_WINDOW=$E2E_OUTPUT
  MD_X11=$(e2e_helper win_find --class MainWinClass --x11) ||
    e2e_fail "no X window for the menudemo window: $MD_X11"
  e2e_log "menudemo window $MD_WINDOW (X window $MD_X11)"
}

md_state() {
  e2e_helper win_state "$MD_WINDOW"
}

md_foreground() {
  local state
  state=$(md_state) || { echo "$state"; return 1; }
  echo "$state" | grep -q '^foreground 1$' || { echo "$state"; return 1; }
}

# Gives the window the keyboard focus the way a click on it would, and waits until Windows
# sees it as the foreground window.
md_focus() {
  xdotool windowfocus --sync "$MD_X11" || e2e_fail "xdotool could not focus X window $MD_X11"
  e2e_wait_for 10 "the menudemo window to be the foreground window" md_foreground
}

md_popup_open() {
  e2e_helper win_find --class '#32768' --visible
}

# md_menu_keys MENU-KEY ITEM-KEY: opens a menu with Alt and its mnemonic, then picks an item.
md_menu_keys() {
  md_focus
  xdotool key "alt+$1"
  e2e_wait_for 10 "the popup menu opened by Alt+$1" md_popup_open
  xdotool key "$2"
}

md_box() {
  e2e_helper msgbox_read --caption-hex "$MD_TITLE_HEX"
}

md_no_box() {
  local out
  if out=$(md_box); then
    echo "$out"
    return 1
  fi
}

# md_expect_box TEXT: waits for exactly one message box captioned with the title, showing TEXT,
# owned by no window, of the menudemo process, with an OK button.
md_expect_box() {
  e2e_wait_for 15 "a message box captioned with the window title (\"$1\")" md_box
  local box=$E2E_OUTPUT
  local count
  count=$(echo "$box" | grep -c '^box ')
  e2e_expect_eq "number of message boxes" 1 "$count"
  e2e_expect_eq "box text" "static $1" "$(echo "$box" | grep '^static ')"
  e2e_expect_eq "box owner" "owner 0x00000000" "$(echo "$box" | grep '^owner ')"
  e2e_expect_eq "box buttons" "button OK" "$(echo "$box" | grep '^button ')"
  local program_process
  program_process=$(md_state | grep '^process ')
  e2e_expect_eq "process of the box" "$program_process" "$(echo "$box" | grep '^process ')"
  MD_BOX=$(echo "$box" | awk '/^box /{print $2}')
}

# Presses Return in the box shown last, as a user would, and waits for it to go.
md_close_box() {
  local box_x11
  box_x11=$(e2e_helper win_find --class '#32770' --visible --x11) ||
    e2e_fail "no X window for the message box: $box_x11"
  xdotool windowfocus --sync "$box_x11"
  xdotool key Return
  e2e_wait_for 10 "the message box to close after Return" md_no_box
}

# md_expect_exit: waits for the program to end and checks its exit code is 0.
md_expect_exit() {
  e2e_wait_exit "$MD_PID" 30
  e2e_expect_eq "exit code of menudemo.exe" 0 "$E2E_EXIT_CODE"
}
