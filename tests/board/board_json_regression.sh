#!/usr/bin/env bash
# The board's behaviour, pinned: levels 1 to 13, three seeds each, one fixed list of moves
# (swaps over every cell, each booster, a wait), played by `fruit-lab board --json`. The
# output must equal the committed one byte for byte. After a deliberate change of the board's
# behaviour, regenerate it with: board_json_regression.sh FRUIT_LAB --write
# With --keep FILE the play is checked and also left in FILE (scripts/cross compares it run by
# run with the record).
set -euo pipefail
lab=$1 mode=${2:-check} kept=${3:-}
golden="$(dirname "$0")/golden/board_levels_1_13.jsonl"

moves=""
dirs=(up right down left)
for pass in 0 1; do
    for r in 0 1 2 3 4 5 6 7 8; do
        for c in 0 1 2 3 4 5 6 7; do
            moves+="swap:$r,$c,${dirs[$(( (r + c + pass) % 4 ))]};"
        done
    done
    moves+="tool:1,4,4;tool:2,3,3;tool:3,2,2;tool:4,5,5;tool:5,6,6;wait:3;tap:4,4;tap:4,5;"
done
moves=${moves%;}

out=$(mktemp)
trap 'rm -f "$out"' EXIT
for level in $(seq 1 13); do
    for seed in 1 2 3; do
        "$lab" board --level "$level" --seed "$seed" --moves "$moves" --json >>"$out"
    done
done
if [[ $mode == --write ]]; then
    cp "$out" "$golden"
    echo "wrote $golden"
    exit 0
fi
if [[ $mode == --keep ]]; then cp "$out" "$kept"; fi
if ! cmp -s "$out" "$golden"; then
    diff <(tr ',' '\n' <"$golden") <(tr ',' '\n' <"$out") | head -40 >&2
    echo "the board's play differs from $golden" >&2
    exit 1
fi
echo "board play unchanged: $(wc -l <"$golden") runs"
