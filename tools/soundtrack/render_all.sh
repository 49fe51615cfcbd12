#!/bin/sh
# Renders the ten built-in songs to WAV and draws their spectrograms, for listening and looking.
#
#   tools/soundtrack/render_all.sh [OUTPUT_FOLDER]
#
# Each song is rendered for its first pass and one pass from its loop position (songrender
# --info gives both), so the join at the loop can be heard too. For each song NN-name the folder
# gets NN-name.wav, NN-name.png (the whole song, left channel above right) and NN-name-K.png
# (30 seconds each, in more detail, numbered from 00). Channel A sits left, C right and B in the middle, so the
# left picture shows A and B, the right one B and C. Needs sox and a native build (the
# songrender program; SONGRENDER overrides where it is).
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
songrender=${SONGRENDER:-$root/build/native/tools/songrender/songrender}
out=${1:-$root/build/native/soundtrack}
segment=30

if [ ! -x "$songrender" ]; then
    echo "render_all.sh: $songrender is missing; build first: cmake --build --preset native" >&2
    exit 2
fi
if ! command -v sox >/dev/null 2>&1; then
    echo "render_all.sh: sox is needed for the spectrograms" >&2
    exit 2
fi
mkdir -p "$out"

field() {
    # field NAME LINE: the value of NAME=VALUE in songrender --info's line
    echo "$2" | tr ' ' '\n' | sed -n "s/^$1=//p"
}

for source in "$root"/music/songs/[0-9][0-9]-*.txt; do
    name=$(basename "$source" .txt)
    number=$(echo "$name" | cut -c1-2 | sed 's/^0//')
    info=$("$songrender" --info "$number")
    first=$(field first_pass_ticks "$info")
    loop=$(field loop_pass_ticks "$info")
    ticks=$((first + loop))
    wav="$out/$name.wav"
    "$songrender" --song "$number" --ticks "$ticks" -o "$wav"
    seconds=$((ticks / 50))
    width=$((seconds * 8))
    [ "$width" -lt 800 ] && width=800
    sox -V1 "$wav" -n rate 6k spectrogram -x "$width" -Y 600 -z 80 \
        -t "$name: first pass $((first / 50)) s, loop $((loop / 50)) s" -o "$out/$name.png"
    part=0
    start=0
    while [ "$start" -lt "$seconds" ]; do
        sox -V1 "$wav" -n trim "$start" "$segment" rate 6k spectrogram -x 1500 -Y 600 -z 80 \
            -t "$name from $start s" -o "$out/$name-$(printf %02d "$part").png"
        part=$((part + 1))
        start=$((start + segment))
    done
    echo "$name: $info"
done
echo "rendered into $out"
