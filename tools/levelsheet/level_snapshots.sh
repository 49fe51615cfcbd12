#!/bin/sh
# Runs gamesim through all 25 levels with step_levels.keys, snaps each level and puts the 25
# snapshots on one contact sheet.
# Usage: level_snapshots.sh GAMESIM OUTDIR   (writes OUTDIR/level_NN.png and OUTDIR/levels_sheet.png)
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 GAMESIM OUTDIR" >&2
    exit 2
fi
gamesim=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
set --
level=1
while [ $level -le 25 ]; do
    # Level k is drawn from frame 21 + 10 * (k - 1); take the fifth frame of each.
    set -- "$@" --snap "$((25 + 10 * (level - 1))):$out/level_$(printf %02d $level).png"
    level=$((level + 1))
done
"$gamesim" --frames 280 --keys "$here/step_levels.keys" --log "$out/levels_log.txt" "$@"
montage "$out"/level_[0-2][0-9].png -tile 5x5 -geometry 320x240+4+4 -background black "$out/levels_sheet.png"
echo "$out/levels_sheet.png"
