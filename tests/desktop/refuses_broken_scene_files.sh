#!/usr/bin/env bash
# The game refuses to start, with status 1 and one line naming the file, when a scene file (or
# another file a scene cannot do without) is cut short, garbled or empty; it never shows an
# empty scene. The resources are the real ones with that one file damaged.
set -uo pipefail
fruit=$1 resources=$2 work=$3
. "$(dirname "$0")/damaged_resources.sh"
rows=(
    "ccbi/GameMainLayer.ccbi truncated"
    "ccbi/GameLevelLayer.ccbi garbled"
    "ccbi/GamePlayLayer.ccbi empty"
    "ccbi/mapDelegate.ccbi truncated"
    "ccbi/startLevelNode.ccbi garbled"
)
for row in "${rows[@]}"; do
    read -r file damage <<< "$row"
    damaged_copy "$resources" "$work/res" "$file"
    case $damage in
        truncated) head -c 300 "$resources/$file" > "$work/res/$file" ;;
        garbled) printf '\x8b\x1f garbled \x00 bytes' > "$work/res/$file" ;;
        empty) : > "$work/res/$file" ;;
    esac
    out=$(FRUIT_RESOURCES="$work/res" "$fruit" --headless --frames 5 --data "$work/data" 2>&1)
    status=$?
    expected="interface file $file: "
    if [[ $status -ne 1 || $out != *"$expected"*"; the game cannot start"* ]]; then
        echo "$file $damage: expected exit status 1 and: $expected...; the game cannot start" >&2
        echo "got status $status and: $out" >&2
        exit 1
    fi
    echo "refused ($file $damage): $(grep -o "interface file.*" <<< "$out")"
done
