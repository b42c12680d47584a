#!/usr/bin/python3
"""Tunes levels 14 to 120 towards the designed curve: plays them with `fruit-lab bot`, moves
each level's fruit goal (or, on a level without one, its limit) by the gap between its bot win
rate and its designed one, writes tuning.json and regenerates the levels. The shapes and the
contents stay as designed; the fruit goal is the knob, since it is the goal the progress bar
and the stars measure, unless the lost runs fall short of another goal: then the limit grows.

    tools/levelgen/tune.py build/release/tools/fruit-lab [--rounds N] [--runs K] [--seed S]
                           [--jobs J] [--gain G] [--tolerance GAP] [--history FILE]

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

TOLERANCE = 0.06
GAIN = 1.2             # relative change of the fruit goal per unit of win-rate gap
MAX_STEP = 0.3         # the most one round changes a fruit goal, relatively
MOVES_PER_POINT = 12   # when another goal than the fruit one is short: moves per unit of gap


def play(lab, runs, seed, jobs):
    out = subprocess.run([lab, "bot", "--all", "--runs", str(runs), "--seed", str(seed), "--json", "--jobs", str(jobs)],
                         check=True, stdout=subprocess.PIPE, text=True).stdout
    return {row["level"]: row for row in map(json.loads, out.splitlines())}


def has_fruit_goal(entry):
    return any(1 <= entry["taskType%d" % slot] <= 6 for slot in range(1, 5))


def setting_of(entry):
    fruit = next((entry["taskCount%d" % s] for s in range(1, 5) if 1 <= entry["taskType%d" % s] <= 6), 0)
    return "%d/%d" % (fruit, entry["stepLimit"])


def next_setting(level, entry, figures, gap, gain):
    """The tuning of one step towards the curve: on a level too hard whose lost runs fall short
    of another goal than the fruit one, more moves (or seconds), and on one too easy at the
    largest fruit goal its limit allows, fewer; otherwise a smaller or larger fruit goal (the
    first goal)."""
    fruit = int(setting_of(entry).split("/")[0])
    lost = figures["runs"] - figures["wins"]
    others_short = any(2 * short >= lost for short in figures["short_runs"][1 if fruit else 0:]) and lost > 0
    at_cap = fruit >= levelgen.fruit_cap(level, entry["stepLimit"])
    if fruit and not (gap > 0 and others_short) and not (gap < 0 and at_cap):
        change = max(-MAX_STEP, min(MAX_STEP, gain * gap))
        step = round(fruit * change) or (1 if gap > 0 else -1)
        return {"fruit": max(5, fruit - step)}
    timed = entry["type"] == 2
    step = round(gap * MOVES_PER_POINT) or (1 if gap > 0 else -1)
    return {"limit": max(8, entry["stepLimit"] + step * (3 if timed else 1))}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lab")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--gain", type=float, default=GAIN)
    parser.add_argument("--tolerance", type=float, default=TOLERANCE)
    parser.add_argument("--history", help="a file keeping the pooled runs from one invocation to the next")
    args = parser.parse_args()
    # Runs of every setting tried, pooled across rounds: {level: {"fruit/limit": [wins, runs]}}.
    history = json.load(open(args.history)) if args.history and os.path.exists(args.history) else {}
    for round_ in range(args.rounds):
        with open(levelgen.CATALOGUE, "rb") as f:
            catalogue = levelgen.plistlib.load(f)
        tuning = json.load(open(levelgen.TUNING)) if os.path.exists(levelgen.TUNING) else {}
        figures = play(args.lab, args.runs, args.seed + round_, args.jobs)
        moved = 0
        for level in levelgen.GENERATED:
            entry = catalogue[str(level)]
            setting = setting_of(entry)
            tried = history.setdefault(str(level), {})
            wins, runs = tried.get(setting, (0, 0))
            wins += figures[level]["wins"]
            runs += figures[level]["runs"]
            tried[setting] = (wins, runs)
            rate = wins / runs
            error = max(0.02, math.sqrt(rate * (1 - rate) / runs))
            gap = levelgen.designed_win_rate(level) - rate
            if abs(gap) <= args.tolerance or abs(gap) < 1.5 * error:
                continue
            step = next_setting(level, entry, figures[level], gap, args.gain)
            fruit, limit = setting_of(entry).split("/")
            key = "%s/%s" % (step.get("fruit", fruit), step.get("limit", limit))
            other_wins, other_runs = tried.get(key, (0, 0))
            if other_runs >= 2 * args.runs and abs(levelgen.designed_win_rate(level) - other_wins / other_runs) >= abs(gap):
                continue  # tried and no nearer: keep the better of the two
            tuning.setdefault(str(level), {}).update(step)
            moved += 1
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
