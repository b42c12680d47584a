#!/bin/bash
# fruit-lab validate on a working copy whose level map lost the button of level 37: the
# validator fails with one line naming level 37, and level 36 still passes.
set -euo pipefail
lab=$1
resources=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/res"
for entry in "$resources"/*; do
    [ "$(basename "$entry")" = ccbi ] || ln -s "$entry" "$dir/res/"
done
mkdir "$dir/res/ccbi"
for entry in "$resources"/ccbi/*; do
    [ "$(basename "$entry")" = mapDelegate.ccbi ] || ln -s "$entry" "$dir/res/ccbi/"
done
sed 's/"member": "level37"/"member": "levelX"/' "$resources/ccbi/mapDelegate.ccbi" > "$dir/res/ccbi/mapDelegate.ccbi"
if FRUIT_RESOURCES="$dir/res" "$lab" validate --level 37 > "$dir/out" 2> "$dir/err"; then
    echo "validate passed a level without its map button"; cat "$dir/out"; exit 1
fi
grep -qx 'level 37: level map "ccbi/mapDelegate.ccbi": no button "level37"' "$dir/out" || { echo "no fault line:"; cat "$dir/out"; exit 1; }
[ "$(wc -l < "$dir/out")" -eq 1 ] || { echo "more than one line:"; cat "$dir/out"; exit 1; }
FRUIT_RESOURCES="$dir/res" "$lab" validate --level 36 > "$dir/out36" 2>&1 || { echo "level 36 failed:"; cat "$dir/out36"; exit 1; }
echo "map button check: ok"
