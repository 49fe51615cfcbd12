#!/bin/bash
# Started minimised or maximised, the window still comes up in its normal, shown state.
set -u
source "$(dirname "$0")/menudemo_e2e_lib.sh"

for how in /min /max; do
  md_start start /wait "$how"
  state=$(md_state) || e2e_fail "win_state failed: $state"
  e2e_expect_match "started with $how: shown" '^visible 1$' "$state"
  e2e_expect_match "started with $how: not minimised" '^iconic 0$' "$state"
  e2e_expect_match "started with $how: not maximised" '^zoomed 0$' "$state"
  e2e_helper win_command "$MD_WINDOW" 4 >/dev/null || e2e_fail "could not send E&xit"
  md_expect_exit
done
e2e_log "passed"
