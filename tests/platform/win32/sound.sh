#!/usr/bin/env bash
# The music of gameapp.exe as a player hears it: with a capturing sound device, the audio the
# game plays on its menu is the menu song (song 8) exactly as songrender renders it.
#
# The device is a private PulseAudio daemon with a null sink, recorded from its monitor by parec,
# and Wine's pulse driver. A null sink is clocked by the system clock, like a sound card, and
# DirectSound's write cursor then advances about 10 ms at a time. The ALSA "file" device over
# "null" cannot stand in for it: the null device takes every write at once, Wine's mixer then
# runs about three and a half times faster than real time and moves the cursor by one and a half
# to two and a half blocks at each 10 ms wake-up, and the game's stream, which writes the block
# in front of the cursor and moves past blocks the cursor has already passed, leaves a block
# unwritten at most of its writes (453 of 568 in one traced run): the capture is then full of
# blocks from the ring's previous turn. Sink, monitor and recording are all 44100 Hz 16-bit
# stereo, and Wine's mixer takes the sink's rate, so nothing is resampled and the capture can
# equal the rendered song sample for sample.
set -u
source "$(dirname "$0")/game_env.sh"
e2e_require pulseaudio pulseaudio
e2e_require pactl pulseaudio-utils
e2e_require parec pulseaudio-utils
e2e_require sox sox
for tool in SONGRENDER AUDIOMATCH; do
  if [ ! -x "${!tool:-}" ]; then
    e2e_fail "$tool is not set to a program (the native build's ${tool,,})"
  fi
done

# What is recorded, and what must match. When the machine is busy the audio path slips now and
# then: Wine's stream to the daemon runs dry for a moment, and the daemon puts in up to a few tens
# of milliseconds of silence, or rewinds and drops or repeats a few frames. (With 28 processes
# spinning beside the end-to-end tests that was silence every 30 to 50 ms for seconds on end, an
# eighth of the recording, and the song then going on where it was: nothing of it lost.) So the
# recording is searched for stretches equal to the song sample for sample that follow each other
# through the song with at most 0.1 s of sound lost or put in between them (silence put in is not
# counted: the game's ring never holds silence once its song plays, so that is the audio path's),
# and such a chain must cover most of its time span, less that silence. The busier the machine the
# shorter the stretches between two silences: the chain links stretches down to 3 ms (128 frames,
# the shortest the search finds whole).
record_seconds=20
min_chain_seconds=10
min_chain_share=0.95
# Or: the song's first seconds correlate almost perfectly at their best offset.
window_seconds=5
min_correlation=0.95
frame_bytes=4  # 16-bit stereo

# --- the sound device: a daemon of this test alone, on its own socket, with nothing of the user's
pulse_dir=$E2E_TMP/pulse
mkdir -p "$pulse_dir/home" && mkdir -m 700 "$pulse_dir/runtime"
printf 'autospawn = no\n' >"$pulse_dir/client.conf"
export PULSE_SERVER=unix:$pulse_dir/socket PULSE_CLIENTCONFIG=$pulse_dir/client.conf
# No display and no D-Bus session (so neither is looked for or started), no real-time scheduling.
# Should the clean-up never run, the daemon ends by itself 10 s after its last client has gone.
env -u DISPLAY HOME="$pulse_dir/home" XDG_RUNTIME_DIR="$pulse_dir/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
  pulseaudio -n --daemonize=no --use-pid-file=yes --exit-idle-time=10 --realtime=no --high-priority=no \
  --log-target="file:$pulse_dir/daemon.log" \
  -L "module-native-protocol-unix socket=$pulse_dir/socket auth-anonymous=1" \
  -L "module-null-sink sink_name=capture rate=44100 format=s16le channels=2" \
  </dev/null >/dev/null 2>&1 &
E2E_PROGRAM_PIDS+=("$!")
e2e_wait_for 20 "the PulseAudio daemon to answer (log: $pulse_dir/daemon.log)" pactl info
# The daemon's own word for its process, in case the shell put one between.
E2E_PROGRAM_PIDS+=("$(cat "$pulse_dir/runtime/pulse/pid")")

# Recording first, so that the capture holds everything the game plays. A small latency keeps
# the null sink rendering in small pieces instead of one large one per two seconds.
capture_raw=$E2E_TMP/capture.raw
parec --device=capture.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
  >"$capture_raw" 2>"$E2E_TMP/parec.log" </dev/null &
recorder=$!
E2E_PROGRAM_PIDS+=("$recorder")
capture_bytes() { stat -c %s "$capture_raw"; }
capture_at_least() {
  local bytes
  bytes=$(capture_bytes)
  echo "$bytes bytes recorded"
  kill -0 "$recorder" 2>/dev/null || { echo "parec exited: $(cat "$E2E_TMP/parec.log")"; return 2; }
  [ "$bytes" -ge "$1" ]
}
e2e_wait_for 20 "the recording to begin" capture_at_least 1

# --- the game: only Wine's pulse driver, so that a failure to reach the daemon shows in the log
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,wineoss.drv=d"
game_start
sound_set_up_ended() {  # the log has a line after "initializing DirectSound..."
  local lines
  lines=$(game_log_lines) || return 2
  printf '%s\n' "$lines"
  [ -n "$(sed -n '/^initializing DirectSound\.\.\.$/{n;p;}' <<<"$lines")" ]
}
e2e_wait_for 30 "the end of the sound set-up in the log" sound_set_up_ended
game_expect_log_sequence "sound set-up" "main window created" "initializing DirectSound\.\.\." "Ok\."

# The recording runs in real time: its size is the clock.
wanted=$(($(capture_bytes) + record_seconds * 44100 * frame_bytes))
e2e_wait_for $((record_seconds * 3 + 30)) "$record_seconds s more of recording" capture_at_least "$wanted"
game_focus
game_alt_f4_until_exit 30
e2e_expect_eq "exit code after Alt+F4" 0 "$E2E_EXIT_CODE"
kill -INT "$recorder"
wait "$recorder"

# --- the comparison
capture=$E2E_TMP/capture.wav
sox -t raw -e signed-integer -b 16 -c 2 -r 44100 "$capture_raw" "$capture" ||
  e2e_fail "sox could not convert the recording $capture_raw"
sound_fail() {  # keeps the capture for a look with sox (e.g. its spectrogram), then fails
  mkdir -p "$E2E_ARTIFACTS"
  cp "$capture" "$E2E_ARTIFACTS/capture.wav"
  e2e_fail "$* (capture: $E2E_ARTIFACTS/capture.wav)"
}
for song in 8 6; do  # longer than anything recorded
  "$SONGRENDER" --song "$song" --seconds 60 -o "$E2E_TMP/song-$song.wav" >/dev/null ||
    e2e_fail "songrender could not render song $song"
done
# match SONG: audiomatch's report for the song's rendering against the capture, and from it
# match_correlation (of the song's first seconds), match_chain (the frames of the longest exact
# chain) and match_share (the part of the chain's time span, less the silence put in between its
# stretches, that those frames cover).
match() {
  match_report=$("$AUDIOMATCH" --reference "$E2E_TMP/song-$1.wav" --capture "$capture" --window "$window_seconds" --chain-min 0.003) ||
    sound_fail "audiomatch failed: $match_report"
  e2e_log "song $1 against the capture:"$'\n'"$match_report"
  match_correlation=$(sed -n 's/^correlation //p' <<<"$match_report")
  local chain
  chain=$(sed -En 's/^exact-chain ([0-9]+) frames .*: capture from ([0-9.]+) s to ([0-9.]+) s, .*, silence put in ([0-9.]+) s$/\1 \2 \3 \4/p' \
    <<<"$match_report")
  read -r match_chain chain_from chain_to chain_silence <<<"$chain"
  [ -n "${chain_silence:-}" ] || sound_fail "audiomatch's report has no exact-chain line: $match_report"
  match_share=$(awk -v f="$match_chain" -v a="$chain_from" -v b="$chain_to" -v q="$chain_silence" \
    'BEGIN { printf "%.4f", (b - a - q > 0 ? f / 44100 / (b - a - q) : 0) }')
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
seconds_of() { awk -v f="$1" 'BEGIN { printf "%.2f", f / 44100 }'; }

match 8
if [ "$match_chain" -ge $((min_chain_seconds * 44100)) ] && at_least "$match_share" "$min_chain_share"; then
  verdict="$(seconds_of "$match_chain") s of the capture (from $chain_from s to $chain_to s with $chain_silence s of"
  verdict+=" silence put in, a share of $match_share)"
  verdict+=" equal song 8 sample for sample"
elif at_least "$match_correlation" "$min_correlation"; then
  verdict="song 8's first $window_seconds s correlate $match_correlation with the capture"
else
  sound_fail "the capture holds neither $min_chain_seconds s equal to song 8 in one chain covering $min_chain_share" \
    "of its span less its silence (longest: $(seconds_of "$match_chain") s, share $match_share) nor song 8's first $window_seconds s" \
    "with a correlation of $min_correlation (seen: $match_correlation)"
fi

# The comparison tells songs apart: the credits song is nowhere near.
match 6
if at_least "$match_correlation" 0.5 || [ "$match_chain" -ge 44100 ]; then
  sound_fail "the capture matches the credits song too (correlation $match_correlation," \
    "$(seconds_of "$match_chain") s equal), so the comparison proves nothing"
fi
e2e_log "PASS: $verdict"
