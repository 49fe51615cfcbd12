#!/usr/bin/env bash
# gameapp-full.exe and its records file %APPDATA%\gameapp\records.txt: RECORDS on the menu reads
# it; a damaged file is named in the log, renamed to records.txt.bad whole, and its good records
# are the new table; a sound file is read under its lock and left as it is. Alt+F4 then ends the
# game with exit code 0.
set -u
source "$(dirname "$0")/game_env.sh"

folder=$(game_appdata_folder) || exit 1
records="$folder/records.txt"

# The damaged file is set aside and then its good record written as the table.
table_rewritten() { [ -f "$records.bad" ] && [ "$(cat "$records" 2>/dev/null)" = "$(printf '# score level letters\n250 1 KOR')" ]; }

# RECORDS chosen on the menu. On a busy machine a short press can come before the game has its
# keyboard or fall between two of its polls, and a held key counts once: so Down is pressed long
# enough to be seen (its effect shows only in the selection's pulsing bar), and Return is held
# until its effect shows.
choose_records() {
  game_press_held Down
  game_hold_until Return 30 "$@"
}

# A damaged table: set aside whole, and logged.
printf '250 1 KOR\nnot a record\n' >"$records"
game_start gameapp-full.exe
game_focus
choose_records "records.txt.bad and the good record as the table" table_rewritten
e2e_expect_eq "the damaged file, kept" "$(printf '250 1 KOR\nnot a record')" "$(cat "$records.bad")"
game_wait_log 10 'records file .*gameapp\\records.txt is damaged \(line 2: .*\); kept as .*records.txt.bad, its 1 good records are the new table'
game_alt_f4_until_exit 30
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"

# A sound table is read (under its lock: the lock file beside it is made) and left alone.
printf '# score level letters\n9000 4 ZED\n' >"$records"
rm -f "$records.bad" "$records.lock"
game_start gameapp-full.exe
game_focus
lock_made() { [ -f "$records.lock" ]; }
choose_records "the records file's lock file, made when the table is read" lock_made
game_alt_f4_until_exit 30
e2e_expect_eq "the sound file" "$(printf '# score level letters\n9000 4 ZED')" "$(cat "$records")"
[ ! -e "$records.bad" ] || e2e_fail "a sound file was set aside"
e2e_log "PASS: the records file under %APPDATA%: a damaged one kept as .bad, a sound one left alone"
