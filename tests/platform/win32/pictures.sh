#!/usr/bin/env bash
# gameapp-early.exe draws what gamesim's early build draws: the menu and the level screen, whose
# runner keeps its near-black frame there, a frame the standard build's picture does not have.
# Each key is held until the screen or the log shows its effect, so that the test holds on a busy
# machine, where a short press can fall between two of the game's keyboard polls.
set -u
source "$(dirname "$0")/game_env.sh"

frames="30 37 45 52 61 74 88 99"
level_frames="40 47 55 62 71 84 98 109"
game_start gameapp-early.exe
game_focus
# shellcheck disable=SC2086
REFERENCE_BUILD=early game_expect_screen early-menu none $frames

# Return on the menu opens the story page (animated all over, so it is told by the menu being
# gone); any key there starts level 1, whose line is logged. The menu's frames are the ones
# game_expect_screen had gamesim draw above.
menu=()
for frame in $frames; do
  menu+=("$E2E_TMP/early-menu-$frame.png")
done
menu_gone() {
  game_shows "$E2E_TMP/menu-now.png" "${menu[@]}"
  [ $? = 1 ]
}
game_hold_until Return 30 "the menu giving way to the story page" menu_gone
game_hold_until a 30 "the level line 'x=14, y=13'" game_log_has ' mcs \]  x=14, y=13 $'
level1=$(game_keys level1 "10 ENTER" "12" "20 A" "22")
# shellcheck disable=SC2086
REFERENCE_BUILD=early game_expect_screen early-level-1 "$level1" $level_frames

# The check tells the builds apart: the standard build's frame of the same level fails it.
mapfile -t early < <(REFERENCE_BUILD=early game_reference early-level1 "$level1" $level_frames)
mapfile -t standard < <(REFERENCE_BUILD=standard game_reference standard-level1 "$level1" 40)
read -r same static < <(game_compare "${standard[0]}" "${early[@]}")
if [ "$same" = "$static" ]; then
  e2e_fail "the standard build's level screen passes for the early build's"
fi
e2e_log "the standard build's level screen differs in $((static - same)) of those $static pixels"

game_alt_f4_until_exit 30
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"
e2e_log "PASS"
