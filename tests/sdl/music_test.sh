#!/usr/bin/env bash
# The music: what the game plays through SDL's disk audio driver is the menu song, as songrender
# renders it, byte for byte from its first sound on.
# Usage: music_test.sh GAMEAPP SONGRENDER AUDIO_MATCH
gameapp=$1 songrender=$2 audio_match=$3
source "$(dirname "$0")/e2e_lib.sh"

start_display 1024x768
start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
sleep 4
focus "$window"
press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0"
"$songrender" --song 8 --seconds 10 -o "$E2E_WORK/menu_song.wav" >/dev/null
"$audio_match" "$GAME_AUDIO" "$E2E_WORK/menu_song.wav" 3 || fail "the captured audio is not the menu song"
echo "PASS: the menu song"
