#!/usr/bin/python3
"""Tunes the moves (or seconds) of the generated levels towards the designed curve: plays them
with `fruit-lab bot`, moves each level's limit by the gap between its bot win rate and its
designed one, writes tuning.json and regenerates the levels. Repeat until the gaps are small.

    tools/levelgen/tune.py build/release/tools/fruit-lab [--rounds N] [--runs K] [--seed S]
                           [--jobs J] [--gain MOVES]

The bot's win rate over K runs is noisy (about 8 points at 40 runs): use many runs and a
lower gain for the last rounds.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402

TOLERANCE = 0.07
MOVES_PER_POINT = 8      # moves added per unit of win-rate gap (0.1 gap: about one move)
GOAL_STEP = 20           # per cent of the goals moved when the limit leaves its range
MOVES_RANGE = (15, 60)
SECONDS_RANGE = (45, 200)


def play(lab, runs, seed, jobs):
    out = subprocess.run([lab, "bot", "--all", "--runs", str(runs), "--seed", str(seed), "--json", "--jobs", str(jobs)],
                         check=True, stdout=subprocess.PIPE, text=True).stdout
    return {row["level"]: row for row in map(json.loads, out.splitlines())}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lab")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--gain", type=float, default=MOVES_PER_POINT,
                        help="moves per unit of win-rate gap; lower it for the last rounds")
    args = parser.parse_args()
    for round_ in range(args.rounds):
        with open(levelgen.CATALOGUE, "rb") as f:
            catalogue = levelgen.plistlib.load(f)
        tuning = json.load(open(levelgen.TUNING)) if os.path.exists(levelgen.TUNING) else {}
        figures = play(args.lab, args.runs, args.seed + round_, args.jobs)
        off = 0
        for level in levelgen.GENERATED:
            entry = catalogue[str(level)]
            gap = levelgen.designed_win_rate(level) - figures[level]["win_rate"]
            if abs(gap) <= TOLERANCE:
                continue
            off += 1
            step = max(-5, min(5, round(gap * args.gain))) or (1 if gap > 0 else -1)
            timed = entry["type"] == 2
            low, high = SECONDS_RANGE if timed else MOVES_RANGE
            tuned = tuning.setdefault(str(level), {})
            limit = entry["stepLimit"] + step * (3 if timed else 1)
            # Past the range the goals change instead: less asked at the longest limit, more
            # at the shortest (a level of a handful of moves teaches nothing).
            if limit > high:
                tuned["goals"] = max(30, tuned.get("goals", 100) - GOAL_STEP)
            elif limit < low:
                tuned["goals"] = min(250, tuned.get("goals", 100) + GOAL_STEP)
            tuned["limit"] = max(low, min(high, limit))
        with open(levelgen.TUNING, "w") as f:
            json.dump(dict(sorted(tuning.items(), key=lambda kv: int(kv[0]))), f, indent=1)
            f.write("\n")
        levelgen.main([])
        print("tune: round %d, %d of %d levels off the curve by more than %.0f points"
              % (round_ + 1, off, len(levelgen.GENERATED), TOLERANCE * 100), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
