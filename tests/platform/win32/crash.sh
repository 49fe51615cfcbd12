#!/usr/bin/env bash
# The crash report of gameapp.exe: a fault on the frame thread (pointed at address 0 from
# outside) and a fault on a thread started from outside at address 0 each show the box captioned
# "test" with the exception code, the address and the eight registers, after the main window has
# been hidden; closing the box ends the process.
set -u
source "$(dirname "$0")/game_env.sh"

# The one box captioned "test"; its text in E2E_OUTPUT.
crash_box() {
  local boxes
  boxes=$(e2e_helper msgbox_read --caption test) || return 1
  printf '%s\n' "$boxes" | tr -d '\r'
}

# expect_crash_report HOW HELPER: provokes the fault with the helper and checks the report.
expect_crash_report() {
  local how=$1 helper=$2
  game_start
  game_focus
  game_expect_screen "menu-before-${how// /-}" none 30 37 45 52 61 74 88 99
  # thread_fault looks for the frame thread in the game's own code for 30 s (scaled) at most.
  local patience
  patience=$(e2e_scaled 30)
  local arguments=("$GAME_MAIN_WINDOW")
  [ "$helper" = thread_fault ] && arguments+=(2 "$patience")
  E2E_RUN_SECONDS=$((patience + 30)) e2e_helper "$helper" "${arguments[@]}" >"$E2E_TMP/fault.txt" ||
    e2e_fail "$helper could not provoke the fault: $(cat "$E2E_TMP/fault.txt")"
  e2e_log "$how: $(tr -d '\r' <"$E2E_TMP/fault.txt")"
  e2e_wait_for 30 "the crash box after a fault on the $how" crash_box
  local box=$E2E_OUTPUT
  e2e_log "$how: box:"$'\n'"$box"
  local hex='[0-9A-F]{8}'
  e2e_expect_match "$how: first line" "^execution failure #C0000005 at $hex:\$" "$box"
  e2e_expect_match "$how: first registers" "^eax=$hex  ecx=$hex  edx=$hex  ebx=$hex\$" "$box"
  e2e_expect_match "$how: last registers" "^esp=$hex  ebp=$hex  esi=$hex  edi=$hex\$" "$box"
  # The fault is at address 0, so the address shown is the faulting stack pointer.
  local at esp
  at=$(sed -nE 's/^execution failure #C0000005 at ([0-9A-F]{8}):$/\1/p' <<<"$box")
  esp=$(sed -nE 's/^esp=([0-9A-F]{8}) .*/\1/p' <<<"$box")
  e2e_expect_eq "$how: address shown for a jump to 0" "$esp" "$at"
  e2e_expect_match "$how: the box's button" '^button OK$' "$box"
  e2e_expect_eq "$how: main window visible while the box shows" 0 "$(game_window_state "$GAME_MAIN_WINDOW" visible)"
  e2e_helper win_close "$(sed -n 's/^box //p' <<<"$box")" >/dev/null
  game_wait_exit 30
  # The process ends through the unhandled fault: its exit code is the exception's (low byte).
  e2e_expect_eq "$how: exit code" 5 "$E2E_EXIT_CODE"
}

expect_crash_report "frame thread" thread_fault
expect_crash_report "remote thread" remote_fault
e2e_log "PASS"
