#!/usr/bin/env bash
# The music: what the game plays through SDL's disk audio driver is the menu song, as songrender
# renders it, from its first sound on (blocks that a busy machine made the game write late play
# what their slot held before; audio_match tells them apart). The test waits until three seconds
# of the song have been played.
# Usage: music_test.sh GAMEAPP SONGRENDER AUDIO_MATCH
gameapp=$1 songrender=$2 audio_match=$3
source "$(dirname "$0")/e2e_lib.sh"

"$songrender" --song 8 --seconds 10 -o "$E2E_WORK/menu_song.wav" >/dev/null
start_display 1024x768
start_game "$gameapp"
wait_for_log "main window created"
window=$(game_window)
song_played() { "$audio_match" "$GAME_AUDIO" "$E2E_WORK/menu_song.wav" 3 >"$E2E_WORK/match.txt" 2>&1; }
wait_until "three seconds of the menu song (see $E2E_WORK/match.txt)" 20 song_played
focus "$window"
press alt+F4
wait_for_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with $GAME_STATUS, expected 0"
"$audio_match" "$GAME_AUDIO" "$E2E_WORK/menu_song.wav" 3 || fail "the captured audio is not the menu song"
echo "PASS: the menu song"
