#!/usr/bin/python3
"""Generates levels 14 to 120: their catalogue entries in Resources/data/MissionData.plist
and their Tiled maps Resources/mapdata/level_N.tmx, from the episode plan below and the
moves (or seconds) in tuning.json. Levels 1 to 13 are left as they are.

    tools/levelgen/levelgen.py              # write every generated level
    tools/levelgen/levelgen.py --curve      # print the designed win rate of each level

Deterministic: the same plan and tuning give the same files. To hand-edit a level, take its
number out of GENERATED (below) and edit its entry and map; the generator then leaves it
alone. docs/levels.md explains the plan.
"""
import json
import os
import plistlib
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CATALOGUE = os.path.join(ROOT, "Resources", "data", "MissionData.plist")
MAPS = os.path.join(ROOT, "Resources", "mapdata")
TUNING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuning.json")

GENERATED = range(14, 121)
EPISODE = 15
ROWS, COLS = 9, 8

# MapTypes (the tile ids of cells.tsx)
LOOSE, FIXED = 1, 4                 # + lives - 1
COATED, ENCASED = 7, 13             # + colour - 1
PLAIN_A, PLAIN_B = 19, 20
LAYERED = 21                        # + layers - 1
FRUIT = 25                          # + colour - 1
COLLECTIBLE = 32                    # + kind - 1
LOOSE_COLOUR, FIXED_COLOUR = 36, 42  # + colour - 1

# Goal kinds
G_LAYER, G_COLLECT, G_FIXED, G_COATED, G_LOOSE, G_FIXED_COLOUR, G_LOOSE_COLOUR = 8, 9, 10, 11, 12, 14, 15

# ---------------------------------------------------------------------------------------------
# The designed curve: each episode starts easier than the last one ended, grows harder level by
# level, and ends on a hard level; the first levels teach and are meant to be won.

EPISODE_BASE = [0.97, 0.92, 0.86, 0.82, 0.78, 0.75, 0.72, 0.68]


def designed_win_rate(level):
    episode, place = divmod(level - 1, EPISODE)
    base = EPISODE_BASE[episode]
    rate = base - 0.018 * place
    if place == 0 and episode > 0:
        rate = min(0.97, base + 0.03)   # the easier level after a hard one
    if place == EPISODE - 1:
        rate = base - 0.40              # the episode's hard level
    if level <= 10:
        rate = max(rate, 0.92)
    return round(max(0.2, min(0.97, rate)), 2)


# ---------------------------------------------------------------------------------------------
# Board shapes, top row (board row 8) first: '#' inside, '.' outside.

SHAPES = {
    "full": ["########"] * 9,
    # Corners cut at the top: columns 0 and 7 do not reach the top and fill by slides.
    "crown": [".######."] + ["########"] * 8,
    # A stepped top: only columns 2 to 5 receive new pieces; the rest fill diagonally.
    "steps": ["..####..", ".######."] + ["########"] * 7,
    # Two holes in the middle: the cells under them fill by diagonal slides.
    "holes": ["########"] * 2 + ["###..###"] * 2 + ["########"] * 5,
    # Notches in the sides: the columns 0 and 7 are cut, their lower parts fill diagonally.
    "waist": ["########"] * 3 + [".######."] * 2 + ["########"] * 4,
    # Six columns wide: fewer cells, fewer moves.
    "narrow": [".######."] * 9,
    # Bottom corners cut: a bowl.
    "bowl": ["########"] * 7 + [".######.", "..####.."],
}
# Shapes whose every new piece can fall straight to the lowest row (collectible levels).
COLLECTIBLE_SHAPES = ["full", "crown", "steps", "narrow"]


def inside(shape, row, col):
    return 0 <= row < ROWS and 0 <= col < COLS and SHAPES[shape][ROWS - 1 - row][col] == "#"


# ---------------------------------------------------------------------------------------------
# The plan: one new element per episode, then combined with the earlier ones.

EPISODES = [
    ("fruit", []),
    ("blockers", ["loose", "fixed"]),
    ("coats", ["coated"]),
    ("cases", ["encased"]),
    ("layers", ["layered"]),
    ("collectibles", ["collect"]),
    ("colour blockers", ["loose_colour", "fixed_colour"]),
    ("time, bosses, rising rate", []),
]
EARLIER = ["loose", "fixed", "coated", "encased", "layered", "collect", "loose_colour", "fixed_colour"]

TIME_LIMITED = {38, 44, 53, 68, 73, 94, 97, 100, 103, 107, 111, 115, 119}
BOSSES = {30: 1, 45: 2, 60: 1, 75: 2, 90: 1, 105: 2, 108: 1, 112: 2, 116: 1, 120: 2}
SHAPE_CYCLE = ["full", "crown", "holes", "steps", "waist", "bowl", "narrow"]


def elements_of(level):
    """The contents a level holds: its episode's new ones, and earlier ones mixed in."""
    episode, place = divmod(level - 1, EPISODE)
    rng = random.Random(level * 31)
    new = EPISODES[episode][1]
    earlier = [e for e in EARLIER[: sum(len(EPISODES[i][1]) for i in range(episode))]]
    if episode == 7:
        return rng.sample(EARLIER, 2 + place % 2)
    if not new:
        return []
    if place < 5:                       # the new element on its own
        return [new[place % len(new)]] if place < 4 else list(new)
    mix = [rng.choice(new)]
    if earlier:
        mix.append(rng.choice(earlier))
    if place >= 10 and len(earlier) > 1:
        mix.append(rng.choice([e for e in earlier if e not in mix] or earlier))
    return mix


def symmetric_cells(rng, shape, rows, count, avoid, first_col=0):
    """`count` cells (in mirrored pairs) of the shape within `rows`, not in `avoid`, from
    column `first_col` (and its mirror) inwards."""
    pairs = [(r, c) for r in rows for c in range(first_col, COLS // 2)
             if inside(shape, r, c) and inside(shape, r, COLS - 1 - c)]
    rng.shuffle(pairs)
    cells = []
    for r, c in pairs:
        if len(cells) >= count:
            break
        for cell in ((r, c), (r, COLS - 1 - c)):
            if cell not in avoid and cell not in cells:
                cells.append(cell)
    return cells[:count]


def make_level(level, tuning):
    episode, place = divmod(level - 1, EPISODE)
    rng = random.Random(level)
    elements = elements_of(level)
    boss = BOSSES.get(level, 0)
    timed = level in TIME_LIMITED
    colours = 5 if place < 8 or episode < 2 else 6
    if "collect" in elements:
        shape = COLLECTIBLE_SHAPES[level % len(COLLECTIBLE_SHAPES)]
    else:
        shape = SHAPE_CYCLE[level % len(SHAPE_CYCLE)]
    hard = place == EPISODE - 1
    scale = tuning.get(str(level), {}).get("goals", 100)
    barrier, background, goals = {}, {}, []
    taken = set()
    strength = 1 + episode // 3 + (1 if hard else 0)   # lives and layers grow over the game

    def fewer(count):
        # A level too hard at its longest limit also gets fewer contents to clear.
        return count if scale >= 100 else max(2, count * scale // 100)

    def place_cells(rows, count):
        cells = symmetric_cells(rng, shape, rows, fewer(count), taken)
        taken.update(cells)
        return cells

    for element in elements:
        if element == "loose":
            cells = place_cells(range(2, 7), 4 + 2 * (place % 3))
            for r, c in cells:
                barrier[(r, c)] = LOOSE + min(2, rng.randrange(strength))
            goals.append((G_LOOSE, len(cells) + 2 * (place % 2), 0))
        elif element == "fixed":
            cells = place_cells(range(1, 6), 4 + 2 * (place % 2))
            for r, c in cells:
                barrier[(r, c)] = FIXED + min(2, rng.randrange(strength))
            goals.append((G_FIXED, len(cells), 0))
        elif element == "coated":
            cells = place_cells(range(0, 7), 6 + 2 * (place % 3))
            for r, c in cells:
                barrier[(r, c)] = COATED + (r + c) % colours
            goals.append((G_COATED, len(cells), 0))
        elif element == "encased":
            # Cases count for no goal: they stand in the way of the others.
            for r, c in place_cells(range(1, 7), 6 + 2 * (place % 2)):
                barrier[(r, c)] = ENCASED + (r * 3 + c) % colours
        elif element == "layered":
            # Never in the outer columns: a corner cell is matched too rarely to clear.
            layered = symmetric_cells(rng, shape, range(0, 8), fewer(8 + 2 * (place % 4)), set(), first_col=1)
            for r, c in layered:
                background[(r, c)] = LAYERED + min(2, rng.randrange(strength))
            goals.append((G_LAYER, len(layered), 0))
        elif element == "collect":
            top = max(r for r in range(ROWS) for c in range(COLS) if inside(shape, r, c))
            spawn = [c for c in range(COLS) if inside(shape, top, c)]
            placed = 2 if place % 2 == 0 else 1
            cols = rng.sample(spawn, placed)
            for i, c in enumerate(cols):
                barrier[(top - 1, c)] = COLLECTIBLE + (level + i) % 4
                taken.add((top - 1, c))
            goals.append((G_COLLECT, placed + 1 + place % 3, 0))
        elif element in ("loose_colour", "fixed_colour"):
            colour = 1 + (level + len(goals)) % colours
            cells = place_cells(range(1, 7), 4 + 2 * (place % 2))
            base = LOOSE_COLOUR if element == "loose_colour" else FIXED_COLOUR
            for r, c in cells:
                barrier[(r, c)] = base + colour - 1
            goals.append((G_LOOSE_COLOUR if element == "loose_colour" else G_FIXED_COLOUR, len(cells), colour))
    # Fruit goals round the others up to two or three goals; colours rotate over the levels.
    fruit_goals = 2 if not goals else (1 if len(goals) < 3 else 0)
    if hard and len(goals) < 4:
        fruit_goals += 1
    for i in range(min(fruit_goals, 4 - len(goals))):
        colour = 1 + (level * 2 + i * 3) % colours
        if any(g[0] == colour for g in goals):
            colour = 1 + colour % colours
        goals.append((colour, 14 + 2 * episode + 3 * (place % 4), 0))
    goals = goals[:4]
    tuned = tuning.get(str(level), {})
    if scale != 100:
        # A level still too hard at its longest limit asks for less: the counts the map does
        # not fix (fruit, collectibles, blockers that drop in) shrink.
        goals = [(k, max(1, count * scale // 100) if k <= 6 or k == G_COLLECT else count, sub)
                 for k, count, sub in goals]
    limit = tuned.get("limit", default_limit(goals, timed, hard))
    units = sum(g[1] for g in goals)
    entry = {
        "type": 2 if timed else 3,
        "stepLimit": limit,
        "itemNum": colours,
        "Fruits": ",".join(str(c) for c in range(1, colours + 1)),
        "starScore": 50 * units + 500,
        "bossType": boss,
        "bossLife": boss_life(goals) if boss else 0,
        "isRate": 1 if level in (20, 50, 80) else 0,
        "rateSwapType": 0, "startRate": 0, "rateOfIncrease": 0, "maxRate": 0,
    }
    colour_goals = [g[0] for g in goals if 1 <= g[0] <= 6]
    if (hard or episode == 7) and colour_goals:
        # The rising-rate rule: every loss makes the first goal colour drop more often.
        entry.update(rateSwapType=FRUIT + colour_goals[0] - 1, startRate=100, rateOfIncrease=15, maxRate=190)
    for slot in range(1, 5):
        kind, count, sub = goals[slot - 1] if slot <= len(goals) else (0, 0, 0)
        entry["taskType%d" % slot] = kind
        entry["taskCount%d" % slot] = count
        if kind in (G_FIXED_COLOUR, G_LOOSE_COLOUR):
            entry["taskSubType%d" % slot] = sub
    return entry, shape, barrier, background


def default_limit(goals, timed, hard):
    moves = 16 + sum(3 if k > 6 else 4 for k, _, _ in goals) + (0 if hard else 2)
    return moves * 3 if timed else moves


def boss_life(goals):
    # Fruit goal pieces hit for 1, blockers for 4 or 5, coats for 2 (the board's weights).
    weight = {G_FIXED: 5, G_LOOSE: 4, G_COATED: 2}
    return sum(count * weight.get(kind, 1) for kind, count, _ in goals)


# ---------------------------------------------------------------------------------------------
# Writing: maps as the Tiled editor saves them, with the cell tile set.

TMX = """<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="8" height="9" tilewidth="91" tileheight="91" infinite="0" nextlayerid="4" nextobjectid="1">
 <tileset firstgid="1" source="cells.tsx"/>
{layers}</map>
"""
LAYER = """ <layer id="{id}" name="{name}" width="8" height="9">
  <data encoding="csv">
{csv}
</data>
 </layer>
"""


def grid_csv(value_at):
    rows = []
    for y in range(ROWS):
        row = ROWS - 1 - y
        rows.append(",".join(str(value_at(row, col)) for col in range(COLS)))
    return ",\n".join(rows)


def write_map(level, shape, barrier, background):
    def border(r, c):
        return PLAIN_A if inside(shape, r, c) else 0

    def backdrop(r, c):
        if not inside(shape, r, c):
            return 0
        return background.get((r, c), PLAIN_A if (r + c) % 2 == 0 else PLAIN_B)

    layers = [("Border", border), ("MapBg", backdrop), ("Barrier", lambda r, c: barrier.get((r, c), 0))]
    text = TMX.format(layers="".join(LAYER.format(id=i + 1, name=name, csv=grid_csv(fn))
                                     for i, (name, fn) in enumerate(layers)))
    with open(os.path.join(MAPS, "level_%d.tmx" % level), "w") as out:
        out.write(text)


def main(argv):
    if "--curve" in argv:
        for level in range(1, 121):
            print(level, designed_win_rate(level))
        return 0
    tuning = json.load(open(TUNING)) if os.path.exists(TUNING) else {}
    with open(CATALOGUE, "rb") as f:
        catalogue = plistlib.load(f)
    for level in GENERATED:
        entry, shape, barrier, background = make_level(level, tuning)
        catalogue[str(level)] = entry
        write_map(level, shape, barrier, background)
    for level in range(1, 121):
        # Carried with every level for the lab's report; the game ignores the key.
        catalogue[str(level)]["designedWinRate"] = round(designed_win_rate(level) * 100)
    with open(CATALOGUE, "wb") as f:
        plistlib.dump(catalogue, f)
    print("levelgen: wrote levels %d to %d" % (GENERATED[0], GENERATED[-1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
