# A private virtual display and Wine prefix for one end-to-end test script, and the tools to use
# them; sourced by the script. See README.md beside this file.
#
#   source tests/e2e/wine_env.sh            # starts Xvfb, makes and boots the prefix, sets a trap
#
# Settings read when sourced (all optional):
#   E2E_NAME          name of the test, for messages and the artifacts folder (default: script)
#   E2E_SCREEN        Xvfb screen (default 1024x768x24)
#   E2E_BOOT_TIMEOUT  seconds allowed for wineboot (default 180)
#   E2E_ARTIFACTS     folder for screenshots and logs kept after the run (default
#                     ./e2e-artifacts/$E2E_NAME)
#   E2E_WINHELPERS    folder of the Win32 helper programs (winhelpers of the win32 build)
#   E2E_KEEP=1        keep the scratch folder (prefix, logs) after the run
# Set after sourcing: DISPLAY, WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES, E2E_TMP (scratch folder,
# removed at exit), E2E_XVFB_PID.

if [ -n "${E2E_ENV_STARTED:-}" ]; then
  return 0
fi
E2E_ENV_STARTED=1

E2E_NAME=${E2E_NAME:-$(basename "${0%.sh}")}
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
E2E_BOOT_TIMEOUT=${E2E_BOOT_TIMEOUT:-180}
E2E_ARTIFACTS=${E2E_ARTIFACTS:-$PWD/e2e-artifacts/$E2E_NAME}
E2E_OUTPUT=""
E2E_EXIT_CODE=""
E2E_XVFB_PID=""
E2E_PROGRAM_PIDS=()

# --- messages ---------------------------------------------------------------------------------

e2e_log() {
  printf '[%s] %s\n' "$E2E_NAME" "$*" >&2
}

# Fails the test: the message, a screenshot of the display if there is one, exit 1.
e2e_fail() {
  printf '[%s] FAIL: %s\n' "$E2E_NAME" "$*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "$E2E_XVFB_PID" ]; then
    local shot
    shot=$(e2e_screenshot failure 2>/dev/null) && printf '[%s] screenshot: %s\n' "$E2E_NAME" "$shot" >&2
  fi
  exit 1
}

# e2e_expect_eq WHAT EXPECTED SEEN
e2e_expect_eq() {
  if [ "$2" != "$3" ]; then
    e2e_fail "$1: expected '$2', saw '$3'"
  fi
}

# e2e_expect_match WHAT EXTENDED-REGEX TEXT
e2e_expect_match() {
  if ! printf '%s\n' "$3" | grep -Eq -- "$2"; then
    e2e_fail "$1: expected a line matching /$2/, saw:"$'\n'"$3"
  fi
}

# --- waiting ----------------------------------------------------------------------------------

# Waits are for states, and their bounds only say when to give up. They scale with the machine's
# load: E2E_TIME_SCALE (a whole number) if set, otherwise 1 on an idle machine and the load per
# processor, times two and rounded up, on a busy one. The load is the larger of the last minute's
# average and the processes that can run right now: the average lags a minute behind work that
# has just begun, such as a round of tests started beside busy processes.
if [ -z "${E2E_TIME_SCALE:-}" ]; then
  E2E_TIME_SCALE=$(awk -v cores="$(nproc)" '{ split($4, now, "/"); load = now[1] - 1 > $1 ? now[1] - 1 : $1
    s = int(2 * load / cores + 0.999); print (s < 1 ? 1 : s) }' /proc/loadavg)
fi

# e2e_scaled SECONDS: SECONDS times E2E_TIME_SCALE.
e2e_scaled() {
  printf '%s\n' "$(($1 * E2E_TIME_SCALE))"
}

# e2e_wait_for SECONDS DESCRIPTION COMMAND...
# Runs COMMAND every 0.2 s until it succeeds; its output is then in E2E_OUTPUT. After SECONDS
# (scaled) the test fails with DESCRIPTION and the command's last output.
e2e_wait_for() {
  local seconds=$(($1 * E2E_TIME_SCALE)) description=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  while :; do
    if E2E_OUTPUT=$("$@" 2>&1); then
      return 0
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      e2e_fail "timed out after ${seconds}s waiting for $description; last seen: ${E2E_OUTPUT:-<nothing>}"
    fi
    sleep 0.2
  done
}

# --- Windows programs -------------------------------------------------------------------------

# Wine's first process in a prefix may leave daemons (wineserver, services, explorer) holding
# its standard output; if that output is the pipe of a $(...), the substitution never ends. So
# Windows programs always write into a file here, and only cat writes to the caller's output.
# They are given E2E_RUN_SECONDS (default 60) to end.
e2e_run_to_file() {
  local out
  out=$(mktemp "$E2E_TMP/out.XXXXXX")
  timeout "${E2E_RUN_SECONDS:-60}" "$@" >"$out" 2>&1 </dev/null
  local status=$?
  cat "$out"
  rm -f "$out"
  return "$status"
}

# e2e_wine COMMAND...: runs a Windows program to its end (at most E2E_RUN_SECONDS) and prints its output.
e2e_wine() {
  e2e_run_to_file wine "$@"
}

# e2e_helper NAME ARGS...: runs the helper program NAME.exe from E2E_WINHELPERS likewise.
e2e_helper() {
  local name=$1
  shift
  if [ ! -f "${E2E_WINHELPERS:-}/$name.exe" ]; then
    echo "helper $name.exe not found in '${E2E_WINHELPERS:-}' (build the win32 preset)"
    return 127
  fi
  e2e_run_to_file wine "$E2E_WINHELPERS/$name.exe" "$@"
}

# e2e_start_program PIDVAR FOLDER [NAME=VALUE...] PROGRAM ARGS...
# Starts a Windows program in the background with FOLDER as its current directory and the
# NAME=VALUE settings in its environment only (e.g. WINEDEBUG=+relay); its process id goes into
# the variable PIDVAR, its output into $E2E_TMP/<program>.log. Call it directly, not in $(...),
# so that e2e_wait_exit can collect the exit code.
e2e_start_program() {
  local pid_var=$1 folder=$2
  shift 2
  local settings=()
  while [ $# -gt 0 ] && [[ $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    settings+=("$1")
    shift
  done
  local program=$1
  shift
  local log=$E2E_TMP/$(basename "$program").log
  (cd "$folder" && exec env "${settings[@]}" wine "$program" "$@") >>"$log" 2>&1 </dev/null &
  printf -v "$pid_var" '%s' "$!"
  E2E_PROGRAM_PIDS+=("$!")
}

# e2e_wait_exit PID SECONDS: waits for a program started by e2e_start_program to end; its exit
# code goes into E2E_EXIT_CODE. Fails if it is still running after SECONDS (scaled).
e2e_wait_exit() {
  local pid=$1 seconds=$(($2 * E2E_TIME_SCALE))
  local deadline=$((SECONDS + seconds))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      e2e_fail "process $pid still running ${seconds}s after it was expected to end"
    fi
    sleep 0.2
  done
  wait "$pid"
  E2E_EXIT_CODE=$?
}

# e2e_screenshot NAME: saves the whole virtual screen as $E2E_ARTIFACTS/NAME.png, prints the path.
e2e_screenshot() {
  mkdir -p "$E2E_ARTIFACTS"
  local path=$E2E_ARTIFACTS/$1.png
  import -display "$DISPLAY" -window root "$path" && printf '%s\n' "$path"
}

# --- set-up and clean-up ----------------------------------------------------------------------

e2e_cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    timeout 20 wineserver -k >/dev/null 2>&1
  fi
  local pid
  for pid in "${E2E_PROGRAM_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
  fi
  if [ -n "${E2E_TMP:-}" ] && [ -d "$E2E_TMP" ]; then
    if [ "${E2E_KEEP:-0}" = 1 ]; then
      printf '[%s] kept %s\n' "$E2E_NAME" "$E2E_TMP" >&2
    else
      rm -rf "$E2E_TMP"
    fi
  fi
  exit "$status"
}

e2e_require() {
  local command=$1 package=$2
  if ! command -v "$command" >/dev/null 2>&1; then
    printf '[%s] FAIL: %s is missing (Debian package %s)\n' "$E2E_NAME" "$command" "$package" >&2
    exit 1
  fi
}

e2e_require Xvfb xvfb
e2e_require wine wine
e2e_require wineboot wine
e2e_require wineserver wine
e2e_require xdotool xdotool
e2e_require import imagemagick

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e-$E2E_NAME.XXXXXX") || {
  printf '[%s] FAIL: cannot make a scratch folder\n' "$E2E_NAME" >&2
  exit 1
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks a free display number itself and writes it to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp 3>"$E2E_TMP/display" \
  >"$E2E_TMP/xvfb.log" 2>&1 &
E2E_XVFB_PID=$!
e2e_xvfb_ready() {
  kill -0 "$E2E_XVFB_PID" 2>/dev/null || { echo "Xvfb exited: $(tail -3 "$E2E_TMP/xvfb.log")"; return 2; }
  [ -s "$E2E_TMP/display" ] || { echo "no display number yet"; return 1; }
}
e2e_wait_for 15 "Xvfb to report its display number" e2e_xvfb_ready
export DISPLAY=":$(tr -dc '0-9' <"$E2E_TMP/display")"

export WINEPREFIX=$E2E_TMP/prefix
export WINEDEBUG=-all
# No Mono or Gecko installer prompts, and no menu entries written into the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
e2e_log "display $DISPLAY, prefix $WINEPREFIX: booting"
if ! timeout "$E2E_BOOT_TIMEOUT" wineboot -i >"$E2E_TMP/wineboot.log" 2>&1; then
  e2e_fail "wineboot -i did not finish within ${E2E_BOOT_TIMEOUT}s: $(tail -5 "$E2E_TMP/wineboot.log")"
fi
e2e_log "prefix ready"
