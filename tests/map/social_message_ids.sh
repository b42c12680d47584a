#!/bin/bash
# A social profile whose one message (a heart) has the id "7|8": the script takes the heart,
# goes back to the title and to the map again. The id goes out exactly in "fb_delMsg", the stored
# list is empty at the end and the heart was taken once (lives 3 -> 4).
set -euo pipefail
fruit=$1
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/profile.json" <<'JSON'
{"mUserId": "1001", "mUser": "Demo", "path": "",
 "list": [{"rid": "7|8", "uid": "2001", "uname": "Ann", "action": "100", "heart": "1"}]}
JSON
"$fruit" --headless --data "$dir/data" --social "$dir/profile.json" --script "$here/social_message_ids.txt" \
    --dump-state "$dir/state.json" > "$dir/log" 2>&1 || { echo "the script failed:"; tail -5 "$dir/log"; exit 1; }
python3 - "$dir/state.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
sent = [json.loads(text)["calling_method_params"] for text in state["sent"]]
deleted = [params.get("info") for params in sent if params.get("eventcode") == "fb_delMsg"]
assert deleted == ["7|8"], "fb_delMsg sent with %s" % deleted
assert state["store"]["keys"].get("loadMsg", "") == "", "stored list: %r" % state["store"]["keys"]["loadMsg"]
slot = next(s for s in state["store"]["slots"] if s["name"] == "STORE_INFO")
lives = dict(part.split("|") for part in slot["value"].split(";") if part)["1"]
assert lives == "4", "lives %s (the heart must be taken once)" % lives
print("message id kept exactly: ok")
PY
