#!/usr/bin/env bash
# A level whose map cannot be played is refused wherever it is opened, with one line naming the
# file: `--level 1` and the script step `level 1` end with status 1 before any scene is built,
# and the map's start dialog stays open with no life spent. The resources are the
# real ones with level 1's map cut short, emptied or garbled.
set -uo pipefail
fruit=$1 resources=$2 work=$3
here=$(dirname "$0")
. "$here/damaged_resources.sh"
fail() { echo "FAIL ($damage): $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
damaged_copy "$resources" "$work/res" mapdata/level_1.tmx
map="$work/res/mapdata/level_1.tmx"
export FRUIT_RESOURCES="$work/res"
for damage in truncated empty garbled; do
    case $damage in
        truncated) head -c 700 "$resources/mapdata/level_1.tmx" > "$map"; why='XML error' ;;
        empty) : > "$map"; why='empty file' ;;
        garbled) printf '\x8b\x1f garbled \x00 bytes' > "$map"; why='not XML' ;;
    esac
    expected="level 1 cannot be played: mapdata/level_1.tmx: $why"
    out=$("$fruit" --headless --frames 5 --level 1 --data "$work/data-$damage-1" 2>&1)
    status=$?
    [[ $status -eq 1 && $out == *"$expected"* ]] || fail "--level 1: status $status, $out"
    printf 'until scene GameMainLayer 5\nlevel 1\n' > "$work/step.txt"
    out=$("$fruit" --headless --script "$work/step.txt" --data "$work/data-$damage-2" --dump-state "$work/step.json" 2>&1)
    status=$?
    [[ $status -eq 1 && $out == *"$expected"* ]] || fail "script step level 1: status $status, $out"
    grep -q '"scene":"GameMainLayer"' "$work/step.json" || fail "the step left the title"
    out=$("$fruit" --headless --script "$here/start_dialog_play.txt" --data "$work/data-$damage-3" \
        --dump-state "$work/dialog.json" 2>&1)
    status=$?
    [[ $status -eq 0 && $out == *"$expected"* ]] || fail "start dialog: status $status, $out"
    python3 - "$work/dialog.json" <<'PY' || fail "start dialog: the state is wrong"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["scene"] == "GameLevelLayer" and state["dialogs"] == ["NewLevelNode"], (state["scene"], state["dialogs"])
slots = {slot["name"]: slot["value"] for slot in state["store"]["slots"]}
assert slots.get("STORE_INFO") == "1|5;2|800;", slots  # no life spent
PY
    echo "refused ($damage): $expected"
done
