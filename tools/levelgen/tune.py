#!/usr/bin/python3
"""Tunes the moves (or seconds) of the generated levels towards the designed curve: plays them
with `fruit-lab bot`, moves each level's limit by the gap between its bot win rate and its
designed one, writes tuning.json and regenerates the levels. Repeat until the gaps are small.

    tools/levelgen/tune.py build/release/tools/fruit-lab [--rounds N] [--runs K] [--seed S]
                           [--jobs J] [--gain MOVES] [--tolerance GAP]

The bot's win rate over K runs is noisy (about 8 points at 40 runs), so the runs of a setting
are pooled over the rounds: a level moves only when its pooled runs put it off the curve by
more than the tolerance and by more than 1.5 standard errors, and never back to a setting that
was tried and found no nearer.
"""
import argparse
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402

TOLERANCE = 0.07
MOVES_PER_POINT = 8      # moves added per unit of win-rate gap (0.1 gap: about one move)
GOAL_STEP = 20           # per cent of the goals moved when the limit leaves its range
GOAL_RANGE = (30, 400)   # per cent: the most a level's fruit and collectible goals shrink or grow
MOVES_RANGE = (15, 60)
SECONDS_RANGE = (45, 200)


def play(lab, runs, seed, jobs):
    out = subprocess.run([lab, "bot", "--all", "--runs", str(runs), "--seed", str(seed), "--json", "--jobs", str(jobs)],
                         check=True, stdout=subprocess.PIPE, text=True).stdout
    return {row["level"]: row for row in map(json.loads, out.splitlines())}


def setting_of(entry, tuned):
    """The key of a level's tunable setting: its limit and its goal scale."""
    return "%d/%d" % (entry["stepLimit"], tuned.get("goals", 100))


def pooled(history, level, setting):
    wins, runs = history.get(str(level), {}).get(setting, (0, 0))
    return wins, runs


def estimate(wins, runs):
    """The win rate of the pooled runs and its standard error (never below 2 points)."""
    rate = wins / runs
    return rate, max(0.02, math.sqrt(rate * (1 - rate) / runs))


def next_setting(entry, tuned, gap, gain):
    """The limit (and goal scale) one step towards the curve."""
    step = max(-5, min(5, round(gap * gain))) or (1 if gap > 0 else -1)
    timed = entry["type"] == 2
    low, high = SECONDS_RANGE if timed else MOVES_RANGE
    limit = entry["stepLimit"] + step * (3 if timed else 1)
    goals = tuned.get("goals", 100)
    # Past the range the goals change instead: less asked at the longest limit, more at the
    # shortest (a level of a handful of moves teaches nothing).
    if limit > high:
        goals = max(GOAL_RANGE[0], goals - GOAL_STEP)
    elif limit < low:
        goals = min(GOAL_RANGE[1], goals + GOAL_STEP)
    return max(low, min(high, limit)), goals


def tune_level(level, entry, tuned, history, args):
    """Moves one level's setting when its pooled runs say it is off the curve; returns the gap
    or None when it stays."""
    setting = setting_of(entry, tuned)
    wins, runs = pooled(history, level, setting)
    rate, error = estimate(wins, runs)
    gap = levelgen.designed_win_rate(level) - rate
    if abs(gap) <= args.tolerance or abs(gap) < 1.5 * error:
        return None
    limit, goals = next_setting(entry, tuned, gap, args.gain)
    # A setting tried before and no nearer the curve is not tried again: the level keeps the
    # better of the two (a step of one move can jump across the curve).
    other_wins, other_runs = pooled(history, level, "%d/%d" % (limit, goals))
    if other_runs >= args.runs * 2:
        other_gap = levelgen.designed_win_rate(level) - other_wins / other_runs
        if abs(other_gap) >= abs(gap):
            return None
    tuned["limit"] = limit
    if goals != 100 or "goals" in tuned:
        tuned["goals"] = goals
    return gap


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lab")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--gain", type=float, default=MOVES_PER_POINT,
                        help="moves per unit of win-rate gap; lower it for the last rounds")
    parser.add_argument("--tolerance", type=float, default=TOLERANCE,
                        help="win-rate gap left alone")
    parser.add_argument("--history", help="a file keeping the pooled runs from one invocation to the next")
    args = parser.parse_args()
    # Runs of every setting tried, pooled across rounds: {level: {"limit/goals": [wins, runs]}}.
    history = json.load(open(args.history)) if args.history and os.path.exists(args.history) else {}
    for round_ in range(args.rounds):
        with open(levelgen.CATALOGUE, "rb") as f:
            catalogue = levelgen.plistlib.load(f)
        tuning = json.load(open(levelgen.TUNING)) if os.path.exists(levelgen.TUNING) else {}
        figures = play(args.lab, args.runs, args.seed + round_, args.jobs)
        moved = 0
        for level in levelgen.GENERATED:
            entry = catalogue[str(level)]
            tuned = tuning.setdefault(str(level), {})
            setting = setting_of(entry, tuned)
            runs = figures[level]["runs"]
            wins, before = pooled(history, level, setting)
            history.setdefault(str(level), {})[setting] = (wins + round(figures[level]["win_rate"] * runs), before + runs)
            if tune_level(level, entry, tuned, history, args) is not None:
                moved += 1
            if not tuned:
                del tuning[str(level)]
        with open(levelgen.TUNING, "w") as f:
            json.dump(dict(sorted(tuning.items(), key=lambda kv: int(kv[0]))), f, indent=1)
            f.write("\n")
        if args.history:
            with open(args.history, "w") as f:
                json.dump(history, f)
        levelgen.main([])
        print("tune: round %d, %d of %d levels moved (pooled runs more than %.0f points off the curve)"
              % (round_ + 1, moved, len(levelgen.GENERATED), args.tolerance * 100), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
