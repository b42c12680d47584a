#!/usr/bin/env bash
# fruit-lab report's page opened in a real headless browser (Debian's chromium): the table
# holds the 120 levels and the three plots load; levels.json holds one object per level with
# the keys the issue of the report names.
set -euo pipefail
lab=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! "$lab" report --runs 1 --jobs 4 --no-boards "$out/report" >"$out/log" 2>&1; then
    cat "$out/log"
    exit 1
fi
/usr/bin/python3 - "$out/report/levels.json" <<'PY'
import json, sys
levels = json.load(open(sys.argv[1]))
keys = {"level", "valid", "faults", "win_rate", "moves_left", "stars", "best5_moves_left", "designed_win_rate"}
assert [lv["level"] for lv in levels] == list(range(1, 121)), "levels.json does not list levels 1 to 120"
missing = [(lv["level"], sorted(keys - lv.keys())) for lv in levels if keys - lv.keys()]
assert not missing, "levels.json lacks keys: %s" % missing[:3]
PY
dom=$(chromium --headless --no-sandbox --disable-gpu --virtual-time-budget=5000 \
    --dump-dom "file://$out/report/index.html" 2>/dev/null)
if ! grep -q 'render-check">rows=120 plots=3<' <<<"$dom"; then
    echo "the page did not render its table and plots: $(grep -o 'render-check">[^<]*' <<<"$dom" || echo 'no check line')"
    exit 1
fi
