#!/usr/bin/python3
"""Tunes levels 14 to 120 towards the designed curve with two players: plays them with
`fruit-lab bot` (the main bot, greedy, and the simpler goal player), then moves each level's
fruit goal and limit, writes tuning.json and regenerates the levels. The shapes and the
contents stay as designed.

    tools/levelgen/tune.py build/release/tools/fruit-lab [--rounds N] [--runs K] [--seed S]
                           [--jobs J] [--gain G] [--tolerance GAP] [--history FILE]
                           [--levels A-B,C,...]
    tools/levelgen/tune.py build/release/tools/fruit-lab --try 20:fruit=36,limit=16 20:colours=4 ...
                           [--runs 100] [--seed 2027] [--jobs J]

Per level and round, one step:
- the goal player more than GAP_AIM below the main bot: the fruit goal binds and rewards the
  special pieces only the main bot makes, so weight moves off it (a smaller fruit goal) and,
  when the main bot is not too hard already, onto the limit (fewer moves or seconds);
- else, the main bot off the curve: too hard and short of its fruit goal, a smaller fruit goal;
  too hard and short of another goal, more moves; too easy, a larger fruit goal while the two
  players stay close, fewer moves otherwise (and at the largest fruit goal the limit allows);
- while more than STARS_SHARE of the main bot's wins over the levels played earn 3 stars, a level
  on the curve or easier whose wins nearly all earn 3 (the fruit goal far behind what a win
  collects) and whose two players stay close grows its fruit goal by a fifth.

`--try` plays given settings instead (fruit, limit, colours; several per level, in rounds of one
setting per level), each in a copy of the Resources folder, so the worktree keeps its levels, and
prints both players' figures and the stars for each. A level's figures do not depend on the other
levels, so with the report's runs and seed they are the report's row for that setting.

The bot's win rate over K runs is noisy (about 8 points at 40 runs), so the runs of a setting
are pooled over the rounds: a level moves only when its pooled runs put it off by more than the
tolerance and by more than 1.5 standard errors, and never to a setting tried before and found
no nearer. The limits stay within LIMIT_RANGE of the design, so no level is pushed to a floor.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402

TOLERANCE = 0.06
GAP_AIM = 0.15          # the goal player's distance below the main bot aimed at (25 is the bound)
GAIN = 1.2              # relative change of the fruit goal per unit of win-rate gap
MAX_STEP = 0.3          # the most one round changes a fruit goal, relatively
MOVES_PER_POINT = 20    # moves per unit of win-rate gap
MAX_MOVES = 4           # the most one round changes a limit, in moves
STARS_SHARE = 0.58      # above this share of 3-star wins over all levels, ...
STARS_THREE = 0.8       # ... a level whose wins earn 3 stars this often grows its fruit goal
LIMIT_RANGE = (0.7, 1.8)


def play(lab, runs, seed, jobs, policy, levels, env=None):
    # One call for many levels keeps the workers busy; a few levels are played one by one.
    calls = [["--all"]] if len(levels) > 20 else [["--level", str(level)] for level in levels]
    rows = {}
    for which in calls:
        out = subprocess.run([lab, "bot"] + which + ["--runs", str(runs), "--seed", str(seed), "--json",
                                                     "--jobs", str(jobs), "--policy", policy],
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env).stdout
        for row in map(json.loads, out.splitlines()):
            rows[row["level"]] = row
    return rows


def fruit_slot(entry):
    return next((s for s in range(1, 5) if 1 <= entry["taskType%d" % s] <= 6), 0)


def setting_of(entry):
    slot = fruit_slot(entry)
    return "%d/%d" % (entry["taskCount%d" % slot] if slot else 0, entry["stepLimit"])


def rate_and_error(wins, runs):
    rate = wins / runs
    return rate, max(0.02, math.sqrt(rate * (1 - rate) / runs))


def cost(level, main, goal):
    """How far a setting is from what is wanted: the curve, and the two players close."""
    return abs(levelgen.designed_win_rate(level) - main) + 2 * max(0.0, main - goal - GAP_AIM)


def limit_step(level, entry, gap):
    """The limit `gap` (designed minus measured main rate) asks for, in the level's units."""
    timed = entry["type"] == 2
    moves = max(1, min(MAX_MOVES, round(abs(gap) * MOVES_PER_POINT)))
    limit = entry["stepLimit"] + (moves if gap > 0 else -moves) * (3 if timed else 1)
    designed = levelgen.PLAN[level][1]
    return {"limit": int(max(LIMIT_RANGE[0] * designed, min(LIMIT_RANGE[1] * designed, limit)))}


def next_setting(level, entry, main_rows, pooled, args, stars_wanted):
    """One step towards the curve with the two players close, or None. `stars_wanted`: too many
    of the main bot's wins earn 3 stars over the levels played."""
    main, main_error = rate_and_error(pooled[0], pooled[1])
    goal, goal_error = rate_and_error(pooled[2], pooled[3])
    designed = levelgen.designed_win_rate(level)
    gap = designed - main
    spread = main - goal
    slot = fruit_slot(entry)
    fruit = entry["taskCount%d" % slot] if slot else 0
    step = {}
    if slot and spread > GAP_AIM + 0.03 and spread > GAP_AIM + 1.5 * math.hypot(main_error, goal_error):
        cut = min(0.35, max(0.1, spread - GAP_AIM))
        step["fruit"] = max(5, round(fruit * (1 - cut)))
        # A smaller fruit goal makes the level easier for both: moves go unless it is too hard.
        if gap < 0.03:
            step.update(limit_step(level, entry, min(-0.05, gap - 0.05)))
        return step
    at_cap = fruit >= levelgen.fruit_cap(level, entry["stepLimit"], {str(level): {"colours": entry["itemNum"]}})
    if slot and stars_wanted and pooled[0] >= 10 and pooled[4] >= STARS_THREE * pooled[0] and gap < 0.03 and \
            spread < GAP_AIM - 0.05 and not at_cap:
        # Nearly every win earns 3 stars: the fruit goal grows, so stars measure something again.
        return {"fruit": fruit + max(2, round(fruit * 0.2))}
    if abs(gap) <= args.tolerance or abs(gap) < 1.5 * main_error:
        return None
    figures = main_rows[level]
    lost = figures["runs"] - figures["wins"]
    fruit_short = slot and lost > 0 and 2 * figures["short_runs"][slot - 1] >= lost
    if slot and ((gap > 0 and fruit_short) or (gap < 0 and spread < GAP_AIM - 0.05 and not at_cap)):
        change = max(-MAX_STEP, min(MAX_STEP, args.gain * gap))
        return {"fruit": max(5, fruit - (round(fruit * change) or (1 if gap > 0 else -1)))}
    return limit_step(level, entry, gap)


def median_stars(star_runs):
    """The stars of the middle win (the upper of the two middle ones), as the report counts; 0
    without wins."""
    wins, seen = sum(star_runs), 0
    for stars, count in enumerate(star_runs):
        seen += count
        if wins and 2 * seen >= wins + 1:
            return stars
    return 0


def parse_levels(text):
    """"A-B,C,..." as a list of levels."""
    levels = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        levels += range(int(first), int(last or first) + 1)
    return levels


def parse_setting(text):
    """"L:fruit=F,limit=M,colours=C" (any of the three) as (level, {key: value})."""
    level, _, keys = text.partition(":")
    setting = {}
    for pair in filter(None, keys.split(",")):
        key, _, value = pair.partition("=")
        if key not in ("fruit", "limit", "colours"):
            raise argparse.ArgumentTypeError("unknown key %r in %r" % (key, text))
        setting[key] = int(value)
    return int(level), setting


def try_settings(args):
    """Plays each setting with both players in a copy of the Resources folder and prints the
    figures the report would show for that level."""
    base = json.load(open(levelgen.TUNING)) if os.path.exists(levelgen.TUNING) else {}
    rounds = []
    for level, setting in args.try_:
        free = next((r for r in rounds if level not in r), None)
        if free is None:
            free = {}
            rounds.append(free)
        free[level] = setting
    folder = tempfile.mkdtemp(prefix="tune-")
    resources = os.path.join(folder, "Resources")
    shutil.copytree(os.path.join(levelgen.ROOT, "Resources"), resources)
    env = dict(os.environ, FRUIT_RESOURCES=resources)
    paths = levelgen.CATALOGUE, levelgen.MAPS, levelgen.TUNING
    levelgen.CATALOGUE = os.path.join(resources, "data", "MissionData.plist")
    levelgen.MAPS = os.path.join(resources, "mapdata")
    levelgen.TUNING = os.path.join(folder, "tuning.json")
    try:
        for settings in rounds:
            tuning = json.loads(json.dumps(base))
            for level, setting in settings.items():
                tuning.setdefault(str(level), {}).update(setting)
            with open(levelgen.TUNING, "w") as f:
                json.dump(tuning, f)
            levelgen.main([])
            levels = sorted(settings)
            main_rows = play(args.lab, args.runs, args.seed, args.jobs, "greedy", levels, env)
            goal_rows = play(args.lab, args.runs, args.seed, args.jobs, "goal", levels, env)
            for level in levels:
                row, goal = main_rows[level], goal_rows[level]
                low, high = row["win_low"], row["win_high"]
                designed = levelgen.designed_win_rate(level)
                wins = sum(row["star_runs"])
                print("try: level %d %s main %.0f%% [%.0f-%.0f] goal %.0f%% gap %+.0f curve %.0f%%%s; 3 stars on %d of %d "
                      "wins, median %d" % (
                          level, ",".join("%s=%d" % kv for kv in sorted(settings[level].items())), 100 * row["win_rate"],
                          100 * low, 100 * high, 100 * goal["win_rate"], 100 * (row["win_rate"] - goal["win_rate"]),
                          100 * designed, "" if low <= designed <= high else " (outside)", row["star_runs"][3], wins,
                          median_stars(row["star_runs"])), flush=True)
    finally:
        levelgen.CATALOGUE, levelgen.MAPS, levelgen.TUNING = paths
        shutil.rmtree(folder)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lab")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--gain", type=float, default=GAIN)
    parser.add_argument("--tolerance", type=float, default=TOLERANCE)
    parser.add_argument("--history", help="a file keeping the pooled runs from one invocation to the next")
    parser.add_argument("--levels", type=parse_levels, default=levelgen.GENERATED, help="A-B,C,...: the levels to play, within 14-120")
    parser.add_argument("--try", dest="try_", nargs="+", type=parse_setting, metavar="L:KEY=V,...",
                        help="play these settings (fruit, limit, colours) instead of tuning; nothing is written")
    args = parser.parse_args()
    if args.try_:
        return try_settings(args)
    levels = [level for level in args.levels if level in levelgen.GENERATED]
    # Runs of every setting tried, pooled across rounds:
    # {level: {"fruit/limit": [main wins, main runs, goal wins, goal runs, main 3-star wins]}}.
    history = json.load(open(args.history)) if args.history and os.path.exists(args.history) else {}
    for round_ in range(args.rounds):
        with open(levelgen.CATALOGUE, "rb") as f:
            catalogue = levelgen.plistlib.load(f)
        tuning = json.load(open(levelgen.TUNING)) if os.path.exists(levelgen.TUNING) else {}
        seed = args.seed + round_
        main_rows = play(args.lab, args.runs, seed, args.jobs, "greedy", levels)
        goal_rows = play(args.lab, args.runs, seed, args.jobs, "goal", levels)
        wins = sum(sum(main_rows[level]["star_runs"]) for level in levels)
        three = sum(main_rows[level]["star_runs"][3] for level in levels)
        stars_wanted = three > STARS_SHARE * wins
        moved = 0
        for level in levels:
            entry = catalogue[str(level)]
            setting = setting_of(entry)
            tried = history.setdefault(str(level), {})
            pooled = tried.get(setting, [0, 0, 0, 0, 0])
            pooled = [pooled[0] + main_rows[level]["wins"], pooled[1] + main_rows[level]["runs"],
                      pooled[2] + goal_rows[level]["wins"], pooled[3] + goal_rows[level]["runs"],
                      pooled[4] + main_rows[level]["star_runs"][3]]
            tried[setting] = pooled
            step = next_setting(level, entry, main_rows, pooled, args, stars_wanted)
            print("tune: level %d %s main %.0f%% goal %.0f%% (%d runs) curve %.0f%% -> %s" % (
                level, setting, 100 * pooled[0] / pooled[1], 100 * pooled[2] / pooled[3], pooled[1],
                100 * levelgen.designed_win_rate(level), step), flush=True)
            if not step:
                continue
            fruit, limit = setting.split("/")
            key = "%s/%s" % (step.get("fruit", fruit), step.get("limit", limit))
            other = tried.get(key)
            if other and other[1] >= 2 * args.runs and \
                    cost(level, other[0] / other[1], other[2] / other[3]) >= cost(level, pooled[0] / pooled[1], pooled[2] / pooled[3]):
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
        middling = sum(1 for level in levels if median_stars(main_rows[level]["star_runs"]) in (1, 2))
        print("tune: round %d, %d of %d levels moved; the main bot's wins: %.0f %% with 3 stars, %d levels with a "
              "median of 1 or 2 stars" % (round_ + 1, moved, len(levels), 100 * three / max(1, wins), middling), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
