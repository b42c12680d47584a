#!/usr/bin/env bash
# The program refuses to start without a whole level catalogue: exit status 1 and one line
# naming the file and the entry.
set -uo pipefail
fruit=$1 resources=$2 data=$3
rm -rf "$data"
out=$(FRUIT_RESOURCES="$resources" "$fruit" --headless --frames 1 --data "$data" 2>&1)
status=$?
expected='level catalogue "data/MissionData.plist": entry "7" is missing; the game cannot start'
if [[ $status -ne 1 || $out != *"$expected"* ]]; then
    echo "expected exit status 1 and: $expected" >&2
    echo "got status $status and: $out" >&2
    exit 1
fi
echo "refused: $expected"
