#!/bin/bash
# From a fresh store, the script title_to_level1_and_back.txt through the headless game: it
# reaches the play scene of level 1 from the map's start dialog and comes back to the map, and
# the state dump afterwards holds one life fewer (STORE_INFO "1|4").
set -euo pipefail
fruit=$1
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/data"
sed "s#DUMP_BEFORE#$dir/before.json#" "$here/title_to_level1_and_back.txt" > "$dir/script.txt"
"$fruit" --headless --data "$dir/data" --script "$dir/script.txt" --dump-state "$dir/after.json" > "$dir/log" 2>&1 \
    || { echo "the script failed:"; tail -5 "$dir/log"; exit 1; }
python3 - "$dir/before.json" "$dir/after.json" <<'PY'
import json, sys
def lives(path):
    state = json.load(open(path))
    for slot in state["store"]["slots"]:
        if slot["name"] == "STORE_INFO":
            fields = dict(part.split("|") for part in slot["value"].split(";") if part)
            return state["scene"], int(fields["1"])
    return state["scene"], 5  # a fresh store starts with five lives
before, after = lives(sys.argv[1]), lives(sys.argv[2])
assert before == ("GameLevelLayer", 5), before
assert after == ("GameLevelLayer", 4), after
print("title to level 1 and back: ok, lives 5 -> 4")
PY
