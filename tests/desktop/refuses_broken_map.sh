#!/usr/bin/env bash
# A level whose map cannot be played is refused before its scene is built: exit status 1 and
# one line naming the level, the file and the line. The resources are the real ones with
# level 1's map cut short.
set -uo pipefail
fruit=$1 resources=$2 work=$3
rm -rf "$work"
mkdir -p "$work/res/mapdata"
for f in "$resources"/*; do [[ $(basename "$f") == mapdata ]] || ln -s "$f" "$work/res/"; done
for f in "$resources"/mapdata/*; do ln -s "$f" "$work/res/mapdata/"; done
rm "$work/res/mapdata/level_1.tmx"
head -c 700 "$resources/mapdata/level_1.tmx" > "$work/res/mapdata/level_1.tmx"
out=$(FRUIT_RESOURCES="$work/res" "$fruit" --headless --frames 5 --level 1 --data "$work/data" 2>&1)
status=$?
expected='level 1 cannot be played: mapdata/level_1.tmx: XML error'
if [[ $status -ne 1 || $out != *"$expected"*"at line "* ]]; then
    echo "expected exit status 1 and: $expected ... at line N" >&2
    echo "got status $status and: $out" >&2
    exit 1
fi
echo "refused: $out"
