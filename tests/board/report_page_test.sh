#!/usr/bin/env bash
# fruit-lab report's pages opened in a real headless browser (Debian's chromium): the table
# holds the 120 levels, each linked to its own page, and the three plots load; levels.json
# holds one object per level with the keys the pages use; --compare names what moved.
set -euo pipefail
lab=$1
page_script=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! "$lab" report --runs 1 --jobs 4 --no-boards "$out/report" >"$out/log" 2>&1; then
    cat "$out/log"
    exit 1
fi
/usr/bin/python3 - "$out/report/levels.json" "$out/old.json" <<'PY'
import json, sys
levels = json.load(open(sys.argv[1]))
keys = {"level", "valid", "faults", "win_rate", "win_low", "win_high", "moves_left", "moves_left_won", "stars",
        "star_runs", "median_stars", "losses", "second", "baseline", "best5_moves_left", "designed_win_rate"}
assert [lv["level"] for lv in levels] == list(range(1, 121)), "levels.json does not list levels 1 to 120"
missing = [(lv["level"], sorted(keys - lv.keys())) for lv in levels if keys - lv.keys()]
assert not missing, "levels.json lacks keys: %s" % missing[:3]
assert all(lv["win_low"] <= lv["win_rate"] <= lv["win_high"] for lv in levels), "a win rate outside its interval"
# An earlier report in which level 20 asked for other goals and level 21 was always won,
# beside this one, in which level 21 is never won.
old = json.loads(json.dumps(levels))
old[19]["goals"] = [{"task": 1, "count": 999, "sub": 0}]
old[20].update(win_rate=1.0, win_low=0.95, win_high=1.0)
json.dump(old, open(sys.argv[2], "w"))
levels[20].update(win_rate=0.0, win_low=0.0, win_high=0.05)
# The simpler player as good as the main bot everywhere but on 22, exactly 25 points off (not
# flagged), and 23, 26 points off.
for lv in levels:
    lv["second"]["win_rate"] = lv["win_rate"]
levels[21].update(win_rate=0.66)
levels[21]["second"]["win_rate"] = 0.41
levels[22].update(win_rate=0.67)
levels[22]["second"]["win_rate"] = 0.41
json.dump(levels, open(sys.argv[1], "w"))
PY
render() {
    chromium --headless --no-sandbox --disable-gpu --virtual-time-budget=5000 --dump-dom "file://$1" 2>/dev/null
}
dom=$(render "$out/report/index.html")
if ! grep -q 'render-check">rows=120 plots=3 links=120<' <<<"$dom"; then
    echo "the page did not render its table and plots: $(grep -o 'render-check">[^<]*' <<<"$dom" || echo 'no check line')"
    exit 1
fi
grep -Eq 'id="meta">Seed 1, 1 runs a level and player, commit [^,]+, [0-9]{4}-[0-9]{2}-[0-9]{2} ' <<<"$dom" ||
    { echo "no seed, commit and date at the top"; exit 1; }
level=$(render "$out/report/levels/level_15.html")
for part in 'id="players"' 'simpler player (goal)' 'random swaps' 'Why runs were lost'; do
    grep -q "$part" <<<"$level" || { echo "level 15's page lacks $part"; exit 1; }
done
/usr/bin/python3 "$page_script" "$out/report" --compare "$out/old.json" >"$out/moved" 2>&1
grep -q '^moved: level 20: goals 999 × fruit 1 → ' "$out/moved" || { cat "$out/moved"; exit 1; }
grep -q '^moved: level 21: win rate 100 % → 0 %$' "$out/moved" || { cat "$out/moved"; exit 1; }
grep -q 'id="moved"' "$out/report/index.html" || { echo "the page shows no comparison"; exit 1; }
grep -q '1 levels are tuned to one player (the simpler player more than 25 points off): 23\.' \
    "$out/report/index.html" || { echo "the page does not flag exactly level 23 as tuned to one player"; exit 1; }
