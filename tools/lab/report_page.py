#!/usr/bin/python3
# Needs Debian's python3-matplotlib (scripts/setup installs it).
"""The page of `fruit-lab report`: reads OUT/levels.json and writes the plots, OUT/index.html
and, given the desktop program, OUT/contact_sheet.png of every starting board.

    report_page.py OUT [--jobs J] [--program FRUIT --resources DIR]
"""
import argparse
import html
import json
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


def goal_text(goal):
    if 1 <= goal["task"] <= 6:
        return "%d × fruit %d" % (goal["count"], goal["task"])
    name = GOALS.get(goal["task"], "kind %d" % goal["task"])
    return "%d × %s%s" % (goal["count"], name, " (colour %d)" % goal["sub"] if goal["sub"] else "")


def elements(level):
    names = [name for low, high, name in CONTENTS if any(low <= c <= high for c in level["contents"])]
    if level["boss"]["type"]:
        names.append("boss %d (life %d)" % (level["boss"]["type"], level["boss"]["life"]))
    if level["rising_rate"]:
        names.append("rising rate")
    return ", ".join(names) or "–"


def plot(levels, key, label, path, designed=False, percent=False):
    numbers = [lv["level"] for lv in levels]
    fig, ax = plt.subplots(figsize=(12, 3.6), dpi=100)
    values = [lv[key] * (100 if percent else 1) for lv in levels]
    ax.bar(numbers, values, color="#5b9bd5", label="bot (greedy, first try)")
    if designed:
        curve = [lv["designed_win_rate"] * 100 if lv["designed_win_rate"] is not None else None for lv in levels]
        ax.plot(numbers, curve, color="#c0392b", linewidth=2, label="designed curve")
        ax.fill_between(numbers, [c - 10 for c in curve], [c + 10 for c in curve], color="#c0392b", alpha=0.12,
                        label="±10 points")
        ax.legend(loc="lower left")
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


PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Levels: balance report</title>
<style>
body {{ font-family: sans-serif; margin: 1.5em; }} table {{ border-collapse: collapse; font-size: 13px; }}
th, td {{ border: 1px solid #ccc; padding: 2px 6px; text-align: left; }} th {{ background: #eee; }}
tr.fault td {{ background: #fde2e2; }} td.off {{ color: #c0392b; font-weight: bold; }} img.plot {{ max-width: 100%; }}
</style></head><body>
<h1>Levels 1 to 120: balance report</h1>
<p>{summary}</p>
<h2>Win rate per level, with the designed curve</h2><img class="plot" src="win_rate.png" alt="win rate">
<h2>Moves (or seconds) left when won</h2><img class="plot" src="moves_left.png" alt="moves left">
<h2>Stars when won</h2><img class="plot" src="stars.png" alt="stars">
{sheet}
<h2>Levels</h2>
<table id="levels"><thead><tr><th>Level</th><th>Goals</th><th>Limit</th><th>Elements</th><th>Validator</th>
<th>Win rate</th><th>Designed</th><th>Moves left</th><th>Stars</th><th>Best 5 % left</th><th>Lost: goals reached</th></tr></thead>
<tbody>
{rows}
</tbody></table>
<p id="render-check">not checked</p>
<script>
window.addEventListener("load", function () {{
  var plots = Array.prototype.filter.call(document.querySelectorAll("img.plot"),
                                          function (img) {{ return img.complete && img.naturalWidth > 0; }});
  var rows = document.querySelectorAll("#levels tbody tr").length;
  document.getElementById("render-check").textContent = "rows=" + rows + " plots=" + plots.length;
}});
</script>
</body></html>
"""


def page(levels, sheet):
    rows = []
    for lv in levels:
        designed = lv["designed_win_rate"]
        off = designed is not None and abs(lv["win_rate"] - designed) > 0.10
        limit = LIMITS.get(lv["limit"]["type"], "%d") % lv["limit"]["amount"] if lv["limit"]["type"] != 1 else "none"
        rows.append("<tr%s><td>%d</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td%s>%.0f %%</td><td>%s</td>"
                    "<td>%.1f</td><td>%.2f</td><td>%.1f</td><td>%.0f %%</td></tr>" % (
                        "" if lv["valid"] else ' class="fault"', lv["level"],
                        html.escape("; ".join(goal_text(g) for g in lv["goals"])), limit, html.escape(elements(lv)),
                        "passes" if lv["valid"] else html.escape(" / ".join(lv["faults"])),
                        ' class="off"' if off else "", lv["win_rate"] * 100,
                        "–" if designed is None else "%.0f %%" % (designed * 100), lv["moves_left"], lv["stars"],
                        lv["best5_moves_left"], lv["lost_progress"] * 100))
    within = sum(1 for lv in levels if lv["designed_win_rate"] is not None
                 and abs(lv["win_rate"] - lv["designed_win_rate"]) <= 0.10)
    summary = "%d of 120 levels pass the validator; %d of 120 are within 10 points of the designed curve; %d bot runs a level." % (
        sum(1 for lv in levels if lv["valid"]), within, levels[0]["runs"] if levels else 0)
    return PAGE.format(summary=summary, rows="\n".join(rows), sheet=sheet)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--program")
    parser.add_argument("--resources")
    args = parser.parse_args()
    start = time.monotonic()
    levels = json.load(open(os.path.join(args.out, "levels.json")))
    plot(levels, "win_rate", "win rate, %", os.path.join(args.out, "win_rate.png"), designed=True, percent=True)
    plot(levels, "moves_left", "moves left", os.path.join(args.out, "moves_left.png"))
    plot(levels, "stars", "stars", os.path.join(args.out, "stars.png"))
    sheet = ""
    if args.program:
        render_boards(args.out, args.program, args.resources, args.jobs)
        sheet = '<h2>Starting boards</h2><img src="contact_sheet.png" alt="starting boards" style="max-width:100%">'
    with open(os.path.join(args.out, "index.html"), "w") as f:
        f.write(page(levels, sheet))
    print("report: page and plots in %.1f s" % (time.monotonic() - start), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
