#!/usr/bin/env bash
# Plays a replay of the demo scene twice offscreen and once without its touches, to frame 16 (the tapped fruit
# is still popping then); the first two pictures must be
# identical and the third must differ.
set -euo pipefail
fruit=$1 replay=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
grep -v ' touch ' "$replay" > "$out/still.replay"
for run in a b; do
    "$fruit" --demo --headless --data "$out/data-$run" --replay "$replay" --frames 16 --screenshot "$out/$run.png"
done
"$fruit" --demo --headless --data "$out/data-c" --replay "$out/still.replay" --frames 16 --screenshot "$out/still.png"
cmp "$out/a.png" "$out/b.png"
if cmp -s "$out/a.png" "$out/still.png"; then
    echo "the replayed touch changed nothing" >&2
    exit 1
fi
echo "replay exact"
