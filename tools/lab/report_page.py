#!/usr/bin/python3
# Needs Debian's python3-matplotlib (scripts/setup installs it).
"""The pages of `fruit-lab report`: reads OUT/levels.json and writes the plots, OUT/index.html,
a page per level in OUT/levels/ and, given the desktop program, every starting board
(OUT/boards/) and OUT/contact_sheet.png.

    report_page.py OUT [--jobs J] [--seed S] [--source DIR] [--compare OLD/levels.json]
                       [--program FRUIT --resources DIR]
"""
import argparse
import datetime
import html
import json
import math
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

import matplotlib

matplotlib.use("Agg")
import matplotlib.image as mpimg  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

GOALS = {8: "layers", 9: "collectibles", 10: "fixed blockers", 11: "coats", 12: "loose blockers",
         13: "cases", 14: "fixed colour blockers", 15: "loose colour blockers"}
CONTENTS = [(1, 3, "loose blockers"), (4, 6, "fixed blockers"), (7, 12, "coats"), (13, 18, "cases"),
            (21, 23, "layers"), (25, 30, "fruit"), (31, 31, "blank pieces"), (32, 35, "collectibles"),
            (36, 41, "loose colour blockers"), (42, 47, "fixed colour blockers")]
LIMITS = {1: "no limit", 2: "%d s", 3: "%d moves"}
# A level whose simpler player's win rate is more than this many points from the main bot's is
# tuned to one player.
DISAGREEMENT_POINTS = 25
STAR_LEVELS = range(14, 121)  # the designed levels the star shares are measured over


def goal_text(goal):
    if 1 <= goal["task"] <= 6:
        return "%d × fruit %d" % (goal["count"], goal["task"])
    name = GOALS.get(goal["task"], "kind %d" % goal["task"])
    return "%d × %s%s" % (goal["count"], name, " (colour %d)" % goal["sub"] if goal["sub"] else "")


def limit_text(lv):
    return "none" if lv["limit"]["type"] == 1 else LIMITS.get(lv["limit"]["type"], "%d") % lv["limit"]["amount"]


def elements(level):
    names = [name for low, high, name in CONTENTS if any(low <= c <= high for c in level["contents"])]
    if level["boss"]["type"]:
        names.append("boss %d (life %d)" % (level["boss"]["type"], level["boss"]["life"]))
    if level["rising_rate"]:
        names.append("rising rate")
    return ", ".join(names) or "–"


def off_curve(lv):
    """The designed rate lies outside the main bot's 95 % interval."""
    designed = lv["designed_win_rate"]
    return designed is not None and lv["runs"] > 0 and not lv["win_low"] <= designed <= lv["win_high"]


def one_player(lv):
    # In points rounded well below a run's share: 0.66 - 0.41 is a hair above 0.25 in binary.
    gap = round(abs(lv["win_rate"] - lv["second"]["win_rate"]) * 100, 6)
    return lv["second"]["runs"] > 0 and gap > DISAGREEMENT_POINTS


def rate_text(figures):
    return "%.0f %% <small>(%.0f–%.0f)</small>" % (figures["win_rate"] * 100, figures["win_low"] * 100,
                                                   figures["win_high"] * 100)


def star_shares(levels):
    """Over the designed levels: the share of the main bot's wins with 3 stars, and the levels
    whose median win earns 1 or 2 stars."""
    chosen = [lv for lv in levels if lv["level"] in STAR_LEVELS]
    wins = sum(sum(lv["star_runs"]) for lv in chosen)
    three = sum(lv["star_runs"][3] for lv in chosen)
    median_low = [lv["level"] for lv in chosen if sum(lv["star_runs"]) and lv["median_stars"] in (1, 2)]
    return (three / wins if wins else 0.0), median_low, len(chosen)


def plot_win_rates(levels, path):
    numbers = [lv["level"] for lv in levels]
    fig, ax = plt.subplots(figsize=(12, 3.8), dpi=100)
    rates = [lv["win_rate"] * 100 for lv in levels]
    errors = [[max(0.0, lv["win_rate"] - lv["win_low"]) * 100 for lv in levels],  # rounding at 0 % and 100 %
              [max(0.0, lv["win_high"] - lv["win_rate"]) * 100 for lv in levels]]
    ax.bar(numbers, rates, color="#5b9bd5", yerr=errors, ecolor="#2e5d8a", error_kw={"linewidth": 0.6},
           label="main bot (greedy), 95 % interval")
    ax.plot(numbers, [lv["second"]["win_rate"] * 100 for lv in levels], "o", color="#f39c12", markersize=3,
            label="simpler player (goal)")
    ax.plot(numbers, [lv["baseline"]["win_rate"] * 100 for lv in levels], "x", color="#7f8c8d", markersize=3,
            label="random swaps")
    curve = [lv["designed_win_rate"] * 100 if lv["designed_win_rate"] is not None else math.nan for lv in levels]
    ax.plot(numbers, curve, color="#c0392b", linewidth=2, label="designed curve")
    ax.legend(loc="lower left", fontsize=8, ncol=2)
    finish(fig, ax, "win rate, %", path)


def plot_moves_left(levels, path):
    fig, ax = plt.subplots(figsize=(12, 3.6), dpi=100)
    ax.bar([lv["level"] for lv in levels], [lv["moves_left"] for lv in levels], color="#5b9bd5")
    finish(fig, ax, "moves left when won (mean)", path)


def plot_stars(levels, path):
    fig, ax = plt.subplots(figsize=(12, 3.6), dpi=100)
    numbers = [lv["level"] for lv in levels]
    bottom = [0.0] * len(levels)
    for stars, colour in ((1, "#e67e22"), (2, "#f1c40f"), (3, "#27ae60")):
        share = [lv["star_runs"][stars] / max(1, sum(lv["star_runs"])) * 100 for lv in levels]
        ax.bar(numbers, share, bottom=bottom, color=colour, label="%d star%s" % (stars, "s" if stars > 1 else ""))
        bottom = [b + s for b, s in zip(bottom, share)]
    ax.legend(loc="lower left", fontsize=8, ncol=3)
    finish(fig, ax, "share of wins, %", path)


def finish(fig, ax, label, path):
    for edge in range(15, 120, 15):
        ax.axvline(edge + 0.5, color="#999999", linewidth=0.6, linestyle=":")
    ax.set_xlim(0.5, 120.5)
    ax.set_xlabel("level")
    ax.set_ylabel(label)
    ax.grid(axis="y", alpha=0.3)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def render_boards(out, program, resources, jobs):
    folder = os.path.join(out, "boards")
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ, FRUIT_RESOURCES=resources, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

    def render(level):
        with tempfile.TemporaryDirectory() as data:
            shot = os.path.join(folder, "level_%d.png" % level)
            subprocess.run([program, "--headless", "--level", str(level), "--seed", "1", "--frames", "90",
                            "--screenshot", shot, "--size", "225x360", "--data", data],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            return shot

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        shots = list(pool.map(render, range(1, 121)))
    fig, axes = plt.subplots(8, 15, figsize=(15 * 1.2, 8 * 1.95), dpi=100)
    for level, (ax, shot) in enumerate(zip(axes.flat, shots), start=1):
        ax.axis("off")
        if os.path.exists(shot):
            ax.imshow(mpimg.imread(shot))
        ax.set_title(str(level), fontsize=9, pad=2)
    fig.tight_layout(pad=0.3)
    fig.savefig(os.path.join(out, "contact_sheet.png"))
    plt.close(fig)


def commit_of(source):
    try:
        run = subprocess.run(["git", "-C", source, "describe", "--always", "--dirty"], capture_output=True, text=True,
                             check=False, timeout=10)
        return run.stdout.strip() or "unknown"
    except (OSError, subprocess.SubprocessError):
        return "unknown"


def compare(levels, old_path):
    """What moved since the report at `old_path`: win rates whose intervals no longer overlap,
    and levels whose goals or limit changed. One line each."""
    try:
        old = {lv["level"]: lv for lv in json.load(open(old_path))}
    except (OSError, ValueError) as error:
        return ["cannot read %s: %s" % (old_path, error)]
    lines = []
    for lv in levels:
        before = old.get(lv["level"])
        if before is None:
            lines.append("level %d: not in the earlier report" % lv["level"])
            continue
        changed = []
        if before.get("goals") != lv["goals"]:
            changed.append("goals %s → %s" % ("; ".join(goal_text(g) for g in before.get("goals", [])),
                                               "; ".join(goal_text(g) for g in lv["goals"])))
        if before.get("limit") != lv["limit"]:
            changed.append("limit %s → %s" % (limit_text(before), limit_text(lv)))
        low, high = before.get("win_low", before["win_rate"]), before.get("win_high", before["win_rate"])
        if lv["win_high"] < low or lv["win_low"] > high:
            changed.append("win rate %.0f %% → %.0f %%" % (before["win_rate"] * 100, lv["win_rate"] * 100))
        if changed:
            lines.append("level %d: %s" % (lv["level"], ", ".join(changed)))
    return lines


PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Levels: balance report</title>
<style>
body {{ font-family: sans-serif; margin: 8px; }} table {{ border-collapse: collapse; font-size: 13px; }}
th, td {{ border: 1px solid #ccc; padding: 2px 6px; text-align: left; }} th {{ background: #eee; }}
tr.fault td {{ background: #fde2e2; }} td.off {{ color: #c0392b; font-weight: bold; }}
td.oneplayer {{ background: #fff3cd; }} img.plot {{ max-width: 100%; }}
.sheet {{ display: grid; grid-template-columns: repeat(auto-fill, minmax(160px, 1fr)); gap: 4px; max-width: 1400px; }}
.sheet a {{ text-align: center; color: #333; text-decoration: none; font-size: 13px; }}
.sheet img {{ width: 100%; min-width: 160px; display: block; }}
</style></head><body>
<h1>Levels 1 to 120: balance report</h1>
<p id="meta">Seed {seed}, {runs} runs a level and player, commit {commit}, {date}.</p>
<p>{summary}</p>
{moved}
<h2>Win rate per level: three players and the designed curve</h2><img class="plot" src="win_rate.png" alt="win rate">
<h2>Moves (or seconds) left when won</h2><img class="plot" src="moves_left.png" alt="moves left">
<h2>Stars of the main bot's wins</h2><img class="plot" src="stars.png" alt="stars">
<h2>Levels</h2>
<p>Win rates with their 95 % interval. <span style="color:#c0392b;font-weight:bold">Red</span>: the designed rate
lies outside the interval. <span style="background:#fff3cd">Yellow</span>: the simpler player's rate is more than
25 points from the main bot's (the level is tuned to one player).</p>
<table id="levels"><thead><tr><th>Level</th><th>Goals</th><th>Limit</th><th>Elements</th><th>Validator</th><th>Runs</th>
<th>Main bot</th><th>Designed</th><th>Simpler player</th><th>Random</th><th>Moves left</th><th>Stars (median; 3 stars)</th>
<th>Best 5 % left</th><th>Lost: goals reached</th></tr></thead>
<tbody>
{rows}
</tbody></table>
{sheet}
<p id="render-check">not checked</p>
<script>
window.addEventListener("load", function () {{
  var plots = Array.prototype.filter.call(document.querySelectorAll("img.plot"),
                                          function (img) {{ return img.complete && img.naturalWidth > 0; }});
  var rows = document.querySelectorAll("#levels tbody tr").length;
  var links = document.querySelectorAll("#levels tbody a[href^='levels/']").length;
  document.getElementById("render-check").textContent = "rows=" + rows + " plots=" + plots.length + " links=" + links;
}});
</script>
</body></html>
"""

LEVEL_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Level {level}</title>
<style>
body {{ font-family: sans-serif; margin: 1em; max-width: 760px; }} table {{ border-collapse: collapse; font-size: 14px; }}
th, td {{ border: 1px solid #ccc; padding: 3px 8px; text-align: left; }} th {{ background: #eee; }}
.bars {{ display: flex; align-items: flex-end; gap: 2px; height: 120px; border-bottom: 1px solid #999; }}
.bars div {{ background: #5b9bd5; width: 14px; }} .axis {{ display: flex; gap: 2px; font-size: 10px; }}
.axis span {{ width: 14px; text-align: center; }} img.board {{ width: 225px; float: right; margin-left: 1em; }}
</style></head><body>
<p><a href="{previous}">← level {previous_level}</a> · <a href="../index.html">all levels</a> ·
<a href="{next}">level {next_level} →</a></p>
<h1>Level {level}</h1>
{board}
<p>Goals: {goals}. Limit: {limit}. Elements: {elements}. {validator}</p>
<h2>Win rate</h2>
<table id="players"><tr><th>Player</th><th>Runs</th><th>Win rate (95 % interval)</th></tr>
<tr><td>main bot (greedy)</td><td>{runs}</td><td>{main}</td></tr>
<tr><td>simpler player (goal)</td><td>{second_runs}</td><td>{second}</td></tr>
<tr><td>random swaps</td><td>{baseline_runs}</td><td>{baseline}</td></tr>
<tr><td>designed</td><td></td><td>{designed}</td></tr></table>
<p>Stars of the main bot's wins: {stars}.</p>
<h2>Moves (or seconds) left when won</h2>
{histogram}
<h2>Why runs were lost</h2>
{losses}
</body></html>
"""


def histogram(values):
    if not values:
        return "<p>No run was won.</p>"
    counts = [0] * (max(values) + 1)
    for value in values:
        counts[value] += 1
    top = max(counts)
    bars = "".join('<div style="height:%dpx" title="%d left: %d runs"></div>' % (max(1, 120 * c // top), left, c)
                   for left, c in enumerate(counts))
    axis = "".join("<span>%s</span>" % (left if left % 5 == 0 else "") for left in range(len(counts)))
    return '<div class="bars" id="histogram">%s</div><div class="axis">%s</div><p>%d won runs; mean %.1f left.</p>' % (
        bars, axis, len(values), sum(values) / len(values))


def losses(lv):
    lost = lv["runs"] - sum(lv["star_runs"])
    if lost <= 0:
        return "<p>No run was lost.</p>"
    rows = []
    for loss, goal in zip(lv["losses"], lv["goals"]):
        if loss["short_runs"] == 0:
            continue
        rows.append("<tr><td>goal %d: %s</td><td>%d of %d</td><td>%.1f</td></tr>" % (
            loss["slot"], html.escape(goal_text(goal)), loss["short_runs"], lost, loss["mean_short"]))
    if lv["boss"]["type"]:
        rows.append("<tr><td>boss life left</td><td colspan=2>a boss level is won by the boss's life alone</td></tr>")
    return ('<table id="losses"><tr><th>Goal</th><th>Short in lost runs</th><th>Short by (mean units)</th></tr>%s'
            '</table><p>Goals reached in lost runs: %.0f %% on average.</p>' % ("".join(rows), lv["lost_progress"] * 100))


def level_page(lv, boards):
    level = lv["level"]
    board = '<img class="board" src="../boards/level_%d.png" alt="level %d">' % (level, level) if boards else ""
    designed = lv["designed_win_rate"]
    wins = sum(lv["star_runs"])
    stars = ", ".join("%d × %d" % (lv["star_runs"][s], s) for s in (1, 2, 3)) + (
        " (median %d)" % lv["median_stars"] if wins else "")
    return LEVEL_PAGE.format(
        level=level, previous="level_%d.html" % max(1, level - 1), previous_level=max(1, level - 1),
        next="level_%d.html" % min(120, level + 1), next_level=min(120, level + 1), board=board,
        goals=html.escape("; ".join(goal_text(g) for g in lv["goals"])), limit=limit_text(lv),
        elements=html.escape(elements(lv)),
        validator="Validator: passes." if lv["valid"] else "Validator: " + html.escape(" / ".join(lv["faults"])),
        runs=lv["runs"], main=rate_text(lv), second_runs=lv["second"]["runs"], second=rate_text(lv["second"]),
        baseline_runs=lv["baseline"]["runs"], baseline=rate_text(lv["baseline"]),
        designed="–" if designed is None else "%.0f %%" % (designed * 100), stars=stars,
        histogram=histogram(lv["moves_left_won"]), losses=losses(lv))


def table_row(lv):
    designed = lv["designed_win_rate"]
    wins = sum(lv["star_runs"])
    stars = "%d; %.0f %%" % (lv["median_stars"], lv["star_runs"][3] * 100 / wins) if wins else "–"
    return ("<tr%s><td><a href=\"levels/level_%d.html\">%d</a></td><td>%s</td><td>%s</td><td>%s</td><td>%s</td>"
            "<td>%d</td><td%s>%s</td><td>%s</td><td%s>%s</td><td>%s</td><td>%.1f</td><td>%s</td><td>%.1f</td>"
            "<td>%.0f %%</td></tr>") % (
        "" if lv["valid"] else ' class="fault"', lv["level"], lv["level"],
        html.escape("; ".join(goal_text(g) for g in lv["goals"])), limit_text(lv), html.escape(elements(lv)),
        "passes" if lv["valid"] else html.escape(" / ".join(lv["faults"])), lv["runs"],
        ' class="off"' if off_curve(lv) else "", rate_text(lv),
        "–" if designed is None else "%.0f %%" % (designed * 100),
        ' class="oneplayer"' if one_player(lv) else "", rate_text(lv["second"]), rate_text(lv["baseline"]),
        lv["moves_left"], stars, lv["best5_moves_left"], lv["lost_progress"] * 100)


def page(levels, meta, sheet, moved):
    valid = sum(1 for lv in levels if lv["valid"])
    off = [lv["level"] for lv in levels if off_curve(lv)]
    tuned = [lv["level"] for lv in levels if one_player(lv)]
    three, median_low, counted = star_shares(levels)
    summary = ("%d of 120 levels pass the validator. The designed rate lies outside the main bot's 95 %% interval on "
               "%d levels%s. %d levels are tuned to one player (the simpler player more than 25 points off)%s. Over "
               "levels 14 to 120, %.0f %% of the main bot's wins earn 3 stars, and %d of %d levels have a median of 1 "
               "or 2 stars among their wins.") % (
        valid, len(off), ": " + ", ".join(map(str, off)) if off else "", len(tuned),
        ": " + ", ".join(map(str, tuned)) if tuned else "", three * 100, len(median_low), counted)
    return PAGE.format(summary=summary, rows="\n".join(table_row(lv) for lv in levels), sheet=sheet, moved=moved,
                       **meta)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--seed", default="?")
    parser.add_argument("--source", default=os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--compare")
    parser.add_argument("--program")
    parser.add_argument("--resources")
    args = parser.parse_args()
    start = time.monotonic()
    levels = json.load(open(os.path.join(args.out, "levels.json")))
    meta = {"seed": html.escape(str(args.seed)), "runs": levels[0]["runs"] if levels else 0,
            "commit": html.escape(commit_of(args.resources or args.source)),
            "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")}
    plot_win_rates(levels, os.path.join(args.out, "win_rate.png"))
    plot_moves_left(levels, os.path.join(args.out, "moves_left.png"))
    plot_stars(levels, os.path.join(args.out, "stars.png"))
    sheet = ""
    if args.program:
        render_boards(args.out, args.program, args.resources, args.jobs)
        tiles = "".join('<a href="levels/level_%d.html"><img src="boards/level_%d.png" alt="level %d" loading="lazy">'
                        '%d</a>' % (n, n, n, n) for n in range(1, 121))
        sheet = '<h2>Starting boards</h2><div class="sheet" id="sheet">%s</div>' % tiles
    moved = ""
    if args.compare:
        lines = compare(levels, args.compare)
        for line in lines:
            print("moved: " + line)
        moved = '<h2>Since %s</h2><ul id="moved">%s</ul>' % (
            html.escape(args.compare), "".join("<li>%s</li>" % html.escape(line) for line in lines) or
            "<li>nothing moved beyond the intervals</li>")
    os.makedirs(os.path.join(args.out, "levels"), exist_ok=True)
    for lv in levels:
        with open(os.path.join(args.out, "levels", "level_%d.html" % lv["level"]), "w") as f:
            f.write(level_page(lv, bool(args.program)))
    with open(os.path.join(args.out, "index.html"), "w") as f:
        f.write(page(levels, meta, sheet, moved))
    print("report: pages and plots in %.1f s" % (time.monotonic() - start), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
