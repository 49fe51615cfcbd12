#!/usr/bin/env bash
# gameapp-full.exe and its settings file %APPDATA%\gameapp\gameapp.conf: the first run writes it
# with its commented defaults; a line the game cannot use is named in the event log with the file
# and its line, and skipped. Alt+F4 then ends the game with exit code 0.
set -u
source "$(dirname "$0")/game_env.sh"

folder=$(game_appdata_folder) || exit 1
settings="$folder/gameapp.conf"

# The first run: the defaults written.
rm -f "$settings"
game_start gameapp-full.exe
game_focus
defaults_written() { [ -f "$settings" ] && grep -q '^right = RIGHT' "$settings" && grep -q '^sound_effects = yes' "$settings"; }
e2e_wait_for 30 "the settings file written with its defaults" defaults_written
game_alt_f4_until_exit 30
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"

# A line the game cannot use: named and skipped, the file left as it is.
printf 'right = D\nspeed = 3\n' >"$settings"
game_start gameapp-full.exe
game_focus
game_wait_log 30 'gameapp\\gameapp\.conf:2: unknown setting .speed.; the line is skipped'
game_alt_f4_until_exit 30
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"
e2e_expect_eq "the settings file" "$(printf 'right = D\nspeed = 3')" "$(cat "$settings")"
e2e_log "PASS: the settings file under %APPDATA%: written with its defaults, a bad line named in the log"
