#!/bin/bash
# `fruit --level N` on a fresh store grants the booster level N teaches, with its three uses,
# before the lesson asks for it (levels 5, 9, 11, 13: boosters 1, 2, 3, 4).
set -euo pipefail
fruit=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 1\n' >"$work/script.txt"
for pair in 5:1 9:2 11:3 13:4; do
    level=${pair%%:*}
    tool=${pair##*:}
    mkdir "$work/$level"
    "$fruit" --headless --seed 1 --data "$work/$level" --level "$level" --script "$work/script.txt" \
        --dump-state "$work/$level.json" >/dev/null 2>&1
    /usr/bin/python3 - "$work/$level.json" "$tool" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
tool = sys.argv[2]
slots = {slot["name"]: slot["value"] for slot in state["store"]["slots"]}
unlocked = slots.get("TOOL_UNLOCK_INFO", "").split(";")
counts = dict(entry.split("|") for entry in slots.get("TOOL_COUNT_INFO", "").split(";") if entry)
if tool not in unlocked or counts.get(tool) != "3":
    sys.exit(f"{sys.argv[1]}: booster {tool} not granted with 3 uses: {slots}")
PY
done
echo "the --level start grants each lesson's booster"
