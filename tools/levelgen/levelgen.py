#!/usr/bin/python3
"""Writes levels 14 to 120 from their design below: their catalogue entries in
Resources/data/MissionData.plist and their Tiled maps Resources/mapdata/level_N.tmx. Each level
is drawn here: its board shape (SHAPES), its contents laid out cell by cell (PLAN), its limit
and its goals; tuning.json holds the fruit goal (or, on levels without one, the limit) the bot
trials settled. Levels 1 to 13 are hand-made in the files themselves and left as they are.

    tools/levelgen/levelgen.py              # write levels 14 to 120
    tools/levelgen/levelgen.py --curve      # print the designed win rate of each level
    tools/levelgen/levelgen.py --check      # count distinct shapes and contents, write nothing

The same design and tuning give the same files. docs/levels.md explains each episode.
"""
import json
import os
import plistlib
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
BLANK = 31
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
# Board shapes, top row (board row 8) first: '#' inside, '.' outside; "name~" is the mirror image.
SHAPES = {
    "full": ["########"] * 9,
    "crown": [".######."] + ["########"] * 8,
    "steps": ["..####..", ".######."] + ["########"] * 7,
    "holes": ["########"] * 2 + ["###..###"] * 2 + ["########"] * 5,
    "waist": ["########"] * 3 + [".######."] * 2 + ["########"] * 4,
    "narrow": [".######."] * 9,
    "bowl": ["########"] * 7 + [".######.", "..####.."],
    "heart": [".##..##.", "########", "########", "########", "########", ".######.", ".######.", "..####..", "...##..."],
    "diamond": ["...##...", "..####..", ".######.", "########", "########", "########", ".######.", "..####..", "...##..."],
    "arch": ["########"] * 7 + ["###..###", "##....##"],
    "tower": ["..####..", "..####..", ".######."] + ["########"] * 6,
    "twin": ["###..###", "###..###"] + ["########"] * 7,
    "hourglass": ["########", ".######.", "..####..", "..####..", ".######.", "########", "########", "########", "########"],
    "tee": ["########", "########", "########"] + ["..####.."] * 6,
    "cross": [".######.", ".######.", "########", "########", "########", "########", "########", "..####..", "..####.."],
    "stairs": ["....####", "...#####", "..######", ".#######"] + ["########"] * 5,
    "funnel": ["########"] * 5 + [".######.", ".######.", "..####..", "..####.."],
    "donut": ["########"] * 3 + ["###..###"] * 2 + ["########"] * 4,
    "small": ["........"] + [".######."] * 7 + ["........"],
    "short": ["........"] * 2 + ["########"] * 7,
    "pillars": ["########", "########", "##.##.##", "##.##.##", "########", "########", "########", "########", "########"],
    "ledge": ["########"] * 4 + ["###.#.##"] + ["########"] * 4,
    "comb": ["#.#.#.#.", "########"] + ["########"] * 7,
    "vase": ["..####..", ".######.", "########", "########", "########", "########", "########", ".######.", "..####.."],
    "key": ["###.####", "###.####", "########", "########", "########", "########", "########", "########", "########"],
    "boat": [".######.", "########", "########", "########", "########", "########", "########", ".######.", "...##..."],
    "ring": ["########", "########", "###..###", "###..###", "###..###", "########", "########", "########", "########"],
    "cup": ["########", "########", "########", "########", "########", "########", "###..###", "###..###", "###..###"],
    "zigzag": ["#######.", "########", "########", ".#######", "########", "########", "#######.", "########", "########"],
    "slope": [".......#", "......##", ".....###", "....####", "...#####", "..######", ".#######", "########", "########"],
    "window": ["########", "#..##..#", "#..##..#", "########", "########", "########", "########", "########", "########"],
    "gate": ["#..##..#"] + ["########"] * 8,
    "mushroom": [".######.", "########", "########", "########", "..####..", "..####..", "..####..", "..####..", "..####.."],
    "bridge": ["########", "########", "########", "########", "########", "##....##", "##....##", "##....##", "##....##"],
    "hook": ["########", "########", "#######.", "#######.", "#######.", "########", "########", "########", "########"],
    "fort": ["#.#..#.#", "########", "########", "########", "########", "########", "########", "########", "########"],
    "wide": ["........"] + ["########"] * 8,
    "keyhole": ["########", "########", "########", "###..###", "###..###", "####.###", "########", "########", "########"],
    "chalice": [".######.", "########", "########", "########", ".######.", "..####..", "..####..", ".######.", "########"],
    "column": ["...##...", "...##...", "..####..", ".######.", "########", "########", "########", "########", "########"],
}


def shape_cells(spec):
    """The cells (row, col) of a shape: "name", "name~" its mirror image, "name-r,c r,c" with
    those cells cut out."""
    name, _, cut = spec.partition("-")
    mirrored = name.endswith("~")
    cells = set()
    for y, line in enumerate(SHAPES[name.rstrip("~")]):
        for x, mark in enumerate(line.ljust(COLS, ".")):
            if mark == "#":
                cells.add((ROWS - 1 - y, COLS - 1 - x if mirrored else x))
    return cells - set(at(cut)) if cut else cells


# ---------------------------------------------------------------------------------------------
# Content layouts: cells in board rows (0 at the bottom) and columns (0 at the left).

def box(r0, r1, c0, c1):
    return [(r, c) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]


def frame(r0, r1, c0, c1):
    return [(r, c) for r, c in box(r0, r1, c0, c1) if r in (r0, r1) or c in (c0, c1)]


def row(r, c0=0, c1=COLS - 1):
    return box(r, r, c0, c1)


def col(c, r0=0, r1=ROWS - 1):
    return box(r0, r1, c, c)


def checker(r0, r1, c0, c1, parity=0):
    return [(r, c) for r, c in box(r0, r1, c0, c1) if (r + c) % 2 == parity]


def diagonal(r, c, length, step=1):
    """From (r, c) down-right (step 1) or down-left (step -1)."""
    return [(r - i, c + i * step) for i in range(length)]


def at(text):
    """Cells written "r,c r,c ..."."""
    return [tuple(int(v) for v in cell.split(",")) for cell in text.split()]


def mirror(cells):
    """The cells and their mirror image across the middle column."""
    return sorted(set(cells) | {(r, COLS - 1 - c) for r, c in cells})


# ---------------------------------------------------------------------------------------------
# The plan: per level (shape, limit, fruit goals, contents). The limit is moves, or seconds on
# the levels of TIME_LIMITED. Contents are (kind, cells, strength): strength is the lives of a
# blocker, the layers of a background, the colour of a colour blocker; "collect" places
# collectibles at its cells and asks for `strength` more that drop in; "blank" places blank
# pieces, which match nothing and stand until a special piece clears them.

TIME_LIMITED = {38, 44, 53, 68, 73, 94, 97, 100, 103, 107, 111, 115, 119}
BOSSES = {30: 1, 45: 2, 60: 1, 75: 2, 90: 1, 105: 2, 108: 1, 112: 2, 116: 1, 120: 2}
RATING = {20, 50, 80}

PLAN = {
    # Episode 1, its last two levels: fruit goals on drawn shapes.
    14: ("heart", 24, 2, [("blank", at("4,3 4,4"), 0)]),
    15: ("diamond", 26, 3, [("blank", at("5,3 3,4"), 0)]),
    # Episode 2: blockers with lives. Loose ones alone (16 to 19), fixed ones alone (20 to
    # 22), then together; 27 is the cramped board, 30 the boss behind a wall.
    16: ("arch", 22, 1, [("loose", row(4, 1, 6), 1)]),
    17: ("crown", 24, 1, [("loose", frame(3, 5, 2, 5), 1)]),
    18: ("tower", 25, 1, [("loose", col(1, 2, 5) + col(6, 2, 5), 1)]),
    19: ("bowl", 26, 1, [("loose", diagonal(6, 1, 6) + [(1, 1)], 2)]),
    20: ("waist", 24, 1, [("fixed", row(3, 2, 5), 2)]),
    21: ("holes", 26, 1, [("fixed", at("6,2 6,5 3,2 3,5 4,2 4,5"), 1)]),
    22: ("twin", 27, 1, [("fixed", box(1, 2, 0, 1) + box(1, 2, 6, 7), 1)]),
    23: ("hourglass", 27, 1, [("loose", row(3, 2, 5), 1), ("fixed", at("1,0 1,7 2,1 2,6"), 1)]),
    24: ("tee", 26, 1, [("fixed", col(2, 1, 4) + col(5, 1, 4), 1)]),
    25: ("stairs", 28, 1, [("loose", diagonal(7, 2, 6), 2), ("fixed", at("1,1 1,6"), 2)]),
    26: ("cross", 28, 1, [("fixed", at("5,0 4,0 5,7 4,7"), 2), ("loose", at("1,3 1,4 7,3 7,4"), 1)]),
    27: ("small-7,1 7,6", 24, 1, [("loose", checker(2, 6, 1, 6, 0)[:8], 2)]),
    28: ("funnel", 28, 2, [("fixed", frame(2, 4, 2, 5), 2), ("loose", at("6,1 6,6"), 2)]),
    29: ("donut", 30, 1, [("loose", frame(3, 6, 1, 6), 2), ("fixed", at("2,3 2,4"), 3)]),
    30: ("full-4,0 4,7", 30, 1, [("fixed", row(2, 0, 7), 3), ("loose", row(6, 2, 5), 2)]),
    # Episode 3: coats. Alone (31 to 35), then with blockers; 38 and 44 run on the clock; 40
    # is the cramped board; 45 the boss.
    31: ("gate", 22, 1, [("coat", row(2, 2, 5), 0)]),
    32: ("slope", 24, 1, [("coat", diagonal(6, 1, 6), 0)]),
    33: ("vase", 26, 1, [("coat", box(3, 4, 2, 5), 0)]),
    34: ("pillars", 26, 1, [("coat", col(1, 1, 5) + col(6, 1, 5), 0)]),
    35: ("chalice", 26, 1, [("coat", checker(5, 7, 1, 6, 1), 0)]),
    36: ("key", 28, 1, [("coat", row(3, 1, 6), 0), ("loose", at("5,2 5,5"), 2)]),
    37: ("mushroom", 28, 1, [("coat", frame(5, 7, 1, 6)[:10], 0), ("fixed", at("2,3 2,4"), 2)]),
    38: ("wide", 75, 1, [("coat", checker(2, 4, 0, 7, 0), 0)]),
    39: ("ring", 28, 1, [("coat", frame(1, 7, 1, 6)[::2], 0), ("loose", at("0,0 0,7"), 2)]),
    40: ("small-1,1 1,6", 26, 1, [("coat", box(3, 5, 2, 5), 0), ("fixed", at("2,1 2,6"), 2)]),
    41: ("zigzag", 30, 1, [("coat", row(4, 0, 6)[::2] + row(1, 1, 7)[::2], 0), ("loose", at("7,2 7,5"), 2)]),
    42: ("boat", 30, 1, [("coat", mirror(at("5,1 4,2 3,3")), 0), ("fixed", row(1, 2, 5), 2)]),
    43: ("fort", 30, 1, [("coat", mirror(at("6,0 6,2 2,1")), 0), ("fixed", at("4,3 4,4"), 3), ("loose", at("2,3 2,4"), 2)]),
    44: ("column", 80, 1, [("coat", checker(1, 4, 1, 6, 1), 0), ("loose", at("6,3"), 2)]),
    45: ("full-0,3 0,4", 30, 1, [("coat", frame(2, 6, 1, 6)[::2], 0), ("fixed", at("4,3 4,4"), 3)]),
    # Episode 4: cases, which count for nothing and stand in the way. Alone before a fruit
    # goal (46 to 50), then in front of coats and blockers; 53 on the clock, 55 the maze of
    # cases, 60 the boss.
    46: ("crown-0,0 0,7", 24, 1, [("case", row(5, 1, 6)[::2], 0)]),
    47: ("hook", 25, 1, [("case", box(3, 4, 3, 4), 0)]),
    48: ("cup", 26, 2, [("case", diagonal(7, 0, 5) + diagonal(7, 7, 5, -1), 0)]),
    49: ("window", 26, 1, [("case", row(2), 0)]),
    50: ("steps-4,0 4,7", 26, 2, [("case", checker(1, 5, 2, 5, 0), 0)]),
    51: ("keyhole", 28, 1, [("case", at("2,2 2,5 6,1 6,6"), 0), ("coat", at("1,3 1,4 7,3 7,4"), 0)]),
    52: ("ledge", 28, 1, [("case", row(3, 1, 6), 0), ("loose", at("1,2 1,5 5,2 5,5"), 2)]),
    53: ("bridge", 80, 1, [("case", mirror(at("6,1 5,2")), 0), ("coat", row(7, 2, 5), 0)]),
    54: ("comb", 28, 1, [("case", col(3, 1, 5) + col(4, 1, 3), 0), ("fixed", at("2,0 2,7"), 2)]),
    55: ("full", 30, 1, [("case", frame(1, 7, 1, 6)[1::2] + at("4,3"), 0), ("coat", at("4,4 3,3"), 0)]),
    56: ("arch~", 30, 1, [("case", diagonal(5, 2, 4), 0), ("loose", at("7,1 7,6"), 2), ("coat", at("2,6 3,6"), 0)]),
    57: ("stairs~", 30, 1, [("case", row(2, 0, 6)[1::2], 0), ("fixed", at("4,3 4,4"), 2), ("coat", at("6,5 6,6"), 0)]),
    58: ("zigzag~", 30, 1, [("case", at("5,2 5,5 2,2 2,5"), 0), ("coat", row(4, 2, 6), 0)]),
    59: ("donut-0,0 0,7", 32, 1, [("case", at("5,1 5,6 2,1 2,6"), 0), ("fixed", frame(1, 7, 0, 7)[::5], 2), ("coat", at("7,3 7,4"), 0)]),
    60: ("heart-4,0 4,7", 32, 1, [("case", row(6, 2, 5), 0), ("fixed", at("3,2 3,5"), 3), ("loose", at("1,3 1,4"), 2)]),
    # Episode 5: layered backgrounds. One layer alone (61 to 64), more layers and the earlier
    # contents on top of them from 65; 68 and 73 on the clock; 75 the boss.
    61: ("full-8,3 8,4", 22, 1, [("layer", box(3, 5, 2, 5), 1), ("blank", at("7,1 7,6"), 0)]),
    62: ("vase-4,0 4,7", 24, 1, [("layer", frame(2, 6, 1, 6), 2), ("blank", at("8,3"), 0)]),
    63: ("cross-4,0 4,7", 26, 1, [("layer", row(4) + col(3, 1, 7), 1), ("blank", at("1,3 1,4"), 0)]),
    64: ("slope~", 26, 1, [("layer", box(1, 3, 1, 6), 1), ("blank", at("5,2"), 0)]),
    65: ("twin-0,0 0,7", 28, 1, [("layer", box(2, 4, 1, 2) + box(2, 4, 5, 6), 2), ("blank", at("7,2 7,5 6,3"), 0)]),
    66: ("hourglass-0,0 0,7", 28, 1, [("layer", row(5, 2, 5) + row(1, 1, 6), 2), ("loose", at("3,3 3,4"), 1)]),
    67: ("window-0,0 0,7", 28, 1, [("layer", checker(1, 5, 1, 6, 0), 1), ("coat", at("6,3 6,4"), 0)]),
    68: ("short-0,3 0,4", 80, 1, [("layer", box(2, 3, 1, 6), 2), ("blank", at("5,1 5,2"), 0)]),
    69: ("pillars-0,0 0,7", 30, 1, [("layer", box(1, 2, 0, 7), 2), ("fixed", at("4,2 4,5"), 2), ("blank", at("3,3"), 0)]),
    70: ("funnel-4,0 4,7", 30, 1, [("layer", box(4, 6, 2, 5), 2), ("case", at("7,1 7,6"), 0)]),
    71: ("ring-0,0 0,7", 30, 1, [("layer", frame(1, 7, 1, 6)[1::2], 3), ("coat", at("5,0 5,7"), 0)]),
    72: ("small-4,1", 28, 1, [("layer", box(2, 6, 3, 4), 3), ("loose", at("4,1 4,6"), 2)]),
    73: ("mushroom-0,3", 85, 1, [("layer", row(6, 1, 6) + row(3, 2, 5), 2), ("case", at("1,3"), 0)]),
    74: ("keyhole-0,0 0,7", 32, 1, [("layer", frame(1, 7, 1, 6)[::2], 3), ("fixed", at("6,3 6,4"), 2), ("coat", at("2,2 2,5"), 0)]),
    75: ("full-4,3 4,4 0,0 0,7", 32, 1, [("layer", checker(1, 7, 1, 6, 1), 2), ("fixed", at("4,0 4,7"), 3)]),
    # Episode 6: collectibles, on shapes whose new pieces all fall to the lowest row. Placed
    # ones first (76 to 79), then ones that drop in and contents in their way; 84 is the maze
    # (cases and blockers walling the columns), 90 the boss.
    76: ("full-8,1 8,6", 22, 1, [("collect", at("7,3 7,4"), 0)]),
    77: ("crown", 24, 1, [("collect", at("7,2 7,5"), 1)]),
    78: ("tower", 24, 1, [("collect", at("8,3"), 2), ("loose", row(2, 0, 7)[::3], 1)]),
    79: ("narrow", 26, 1, [("collect", at("7,1 7,6"), 1), ("coat", row(3, 2, 5), 0)]),
    80: ("steps", 26, 1, [("collect", at("6,2 6,5"), 2), ("layer", row(0, 2, 5), 1)]),
    81: ("short", 26, 1, [("collect", at("6,0 6,7"), 1), ("fixed", at("3,3 3,4"), 2)]),
    82: ("column", 28, 1, [("collect", at("8,3 8,4"), 1), ("case", mirror(at("4,1 3,2")), 0)]),
    83: ("wide", 28, 1, [("collect", at("7,1 7,4 7,6"), 1), ("loose", row(4, 1, 6)[::2], 2)]),
    84: ("full", 30, 0, [("collect", at("7,1 7,6 7,3"), 0), ("case", col(2, 2, 6) + col(5, 2, 6), 0), ("fixed", at("4,3 4,4"), 1)]),
    85: ("vase-4,0 4,7", 28, 1, [("collect", at("7,3 7,4"), 0), ("coat", mirror(at("4,1 4,2")), 0), ("loose", at("2,1"), 1)]),
    86: ("crown-8,3 8,4", 30, 1, [("collect", at("7,1 7,6"), 2), ("layer", box(1, 2, 2, 5), 2)]),
    87: ("tower-0,0 0,7", 30, 1, [("collect", at("7,2 7,5"), 0), ("fixed", at("3,0 3,7 3,3"), 2), ("coat", at("5,4 5,5"), 0)]),
    88: ("small", 28, 1, [("collect", at("6,2 6,5"), 1), ("loose", row(3, 1, 6)[::2], 2)]),
    89: ("narrow-8,1 8,6", 32, 1, [("collect", at("7,2 7,3 7,5"), 0), ("fixed", at("2,2 2,5"), 2), ("case", at("4,3 4,4"), 0)]),
    90: ("steps-0,0 0,7", 32, 1, [("collect", at("6,3 6,4"), 2), ("loose", row(2, 1, 6)[::2], 2), ("layer", row(0, 1, 6), 2)]),
    # Episode 7: colour blockers: loose ones (91 to 93) and fixed ones (95, 96) alone, then
    # two colours at once and the earlier contents; 94, 97, 100 and 103 on the clock; 105 the
    # boss.
    91: ("full-6,0 5,0 4,0", 24, 1, [("lcol", row(3, 1, 6)[::2], 2)]),
    92: ("bowl-4,0 4,7", 25, 1, [("lcol", frame(3, 5, 2, 5), 4)]),
    93: ("gate-0,0 0,7", 26, 1, [("lcol", diagonal(6, 1, 6), 1)]),
    94: ("hook-0,0", 80, 1, [("lcol", box(2, 3, 2, 5)[::2], 3)]),
    95: ("cup-8,0 8,7", 26, 1, [("fcol", row(4, 2, 5), 5)]),
    96: ("vase-0,3 0,4", 28, 1, [("fcol", mirror(at("5,1 3,2")), 2)]),
    97: ("wide-4,0 4,7", 80, 1, [("fcol", row(2, 0, 7)[::2], 4), ("loose", at("6,3 6,4"), 1)]),
    98: ("twin-4,0 4,7", 28, 1, [("lcol", at("6,1 6,6 5,1 5,6"), 1), ("fcol", at("2,3 2,4"), 3)]),
    99: ("comb-0,0 0,7", 30, 1, [("lcol", col(2, 1, 4), 6), ("fcol", col(5, 1, 4), 2)]),
    100: ("short-6,0 6,7", 85, 1, [("lcol", checker(1, 3, 1, 6, 0), 5), ("coat", at("6,2 6,5"), 0)]),
    101: ("ledge~", 30, 1, [("fcol", at("5,4 5,5 5,6 5,7"), 1), ("layer", box(1, 2, 2, 5), 2)]),
    102: ("fort-0,0 0,7", 30, 1, [("lcol", mirror(at("6,1 4,2")), 4), ("case", at("2,3 2,4"), 0), ("fixed", at("1,0 1,7"), 2)]),
    103: ("boat~", 85, 1, [("fcol", frame(2, 4, 2, 5)[::2], 6), ("coat", at("6,3 6,4"), 0)]),
    104: ("small-7,3 7,4", 30, 1, [("lcol", at("6,2 6,5 4,2 4,5"), 3), ("fcol", at("2,3 2,4"), 5)]),
    105: ("full-8,3 8,4 7,3 7,4", 32, 1, [("lcol", row(5, 0, 7)[::2], 2), ("fcol", row(2, 1, 7)[::2], 6), ("loose", at("6,3 6,4"), 2)]),
    # Episode 8: everything mixed, with the clock (107, 111, 115, 119), a boss every fourth
    # level (108, 112, 116, 120) and the rising-rate rule throughout.
    106: ("cross-4,3 4,4", 26, 1, [("coat", mirror(at("4,0 4,2")), 0), ("loose", at("6,3 6,4"), 1)]),
    107: ("slope-0,0", 80, 1, [("layer", box(1, 3, 2, 6), 2), ("case", at("5,5 5,6"), 0)]),
    108: ("donut-8,0 8,7", 30, 1, [("fixed", mirror(at("2,1 6,1")), 2), ("coat", at("1,3 1,4"), 0)]),
    109: ("column-0,0 0,7", 30, 1, [("collect", at("7,3 7,4"), 1), ("loose", at("4,0 4,7 4,3"), 2), ("layer", row(0, 1, 6), 1)]),
    110: ("hourglass-1,0 1,7", 30, 1, [("lcol", at("5,2 5,5"), 3), ("coat", row(2, 1, 6)[::2], 0), ("case", at("7,3 7,4"), 0)]),
    111: ("tee-8,0 8,7", 85, 1, [("layer", col(3, 0, 5) + col(4, 0, 5), 2), ("fixed", at("7,0 7,7"), 2)]),
    112: ("window-4,0 4,7", 32, 1, [("fcol", at("5,1 5,6"), 2), ("loose", row(3, 2, 5), 2), ("coat", at("1,0 1,7"), 0)]),
    113: ("zigzag-0,0", 32, 1, [("coat", diagonal(7, 1, 5), 0), ("fixed", at("1,2 1,5"), 3), ("layer", at("3,6 3,7 2,6 2,7"), 2)]),
    114: ("mushroom~", 32, 1, [("case", at("6,2 6,5"), 0), ("lcol", row(3, 2, 5), 5), ("loose", at("1,3 1,4"), 2)]),
    115: ("crown-3,0 3,7", 90, 1, [("collect", at("7,3 7,4"), 2), ("coat", mirror(at("3,1 3,2")), 0), ("case", at("5,0 5,7"), 0)]),
    116: ("ring-8,0 8,7", 32, 1, [("fixed", at("1,0 1,7 7,0 7,7"), 3), ("lcol", at("4,0 4,7"), 4), ("layer", row(0, 2, 5), 2)]),
    117: ("hook~", 32, 1, [("layer", box(5, 6, 2, 5), 3), ("coat", at("2,1 2,2 2,5"), 0), ("fixed", at("0,3 0,4"), 2)]),
    118: ("chalice-0,0 0,7", 32, 1, [("fcol", at("6,2 6,5 6,3"), 6), ("collect", at("8,3"), 0), ("loose", at("3,3 3,4"), 2)]),
    119: ("keyhole-8,0 8,7", 90, 1, [("coat", frame(1, 7, 1, 6)[::3], 0), ("fixed", at("7,3 7,4"), 3), ("lcol", at("1,2 1,5"), 1)]),
    120: ("heart-0,3", 34, 1, [("fixed", at("5,1 5,6 2,3 2,4"), 3), ("loose", at("6,2 6,5"), 3), ("coat", at("3,1 3,6"), 0)]),
}


def colours_of(level, tuning=None):
    """Five colours, six from the episode's ninth level on; tuning.json may give a level fewer
    (more cascades: they help the simpler player as much as the main bot)."""
    episode, place = divmod(level - 1, EPISODE)
    tuned = (tuning or {}).get(str(level), {}).get("colours")
    return tuned or (5 if place < 8 or episode < 2 else 6)


def fruit_guess(level, limit, count):
    """The first fruit goal tried for a level, before the bot trials: about what the main bot
    collects of one colour in the moves given."""
    moves = limit / 2.5 if level in TIME_LIMITED else limit
    per_move = 2.2 * 5 / colours_of(level)
    return max(6, int(moves * per_move * (0.8 if count > 1 else 1.0)))


def fruit_cap(level, limit, tuning=None):
    """The largest fruit goal a level may ask: well inside what its limit can yield (the
    validator allows count x colours / 20 moves; a goal near that bound is a grind)."""
    moves = limit // 3 if level in TIME_LIMITED else limit
    return int(0.85 * moves * 20 / colours_of(level, tuning))


def make_level(level, tuning):
    shape_name, limit, fruit_goals, contents = PLAN[level]
    episode, place = divmod(level - 1, EPISODE)
    shape = shape_cells(shape_name)
    colours = colours_of(level, tuning)
    tuned = tuning.get(str(level), {})
    limit = tuned.get("limit", limit)
    barrier, background, goals = {}, {}, []
    for kind, cells, strength in contents:
        cells = [cell for cell in dict.fromkeys(cells) if cell in shape and cell not in barrier]
        if not cells:
            raise ValueError("level %d: no cell of %s lies in its shape" % (level, kind))
        if kind == "layer":
            for r, c in cells:
                background[(r, c)] = LAYERED + strength - 1
            goals.append((G_LAYER, len(cells), 0))
            continue
        for i, (r, c) in enumerate(cells):
            if kind == "loose":
                barrier[(r, c)] = LOOSE + strength - 1
            elif kind == "fixed":
                barrier[(r, c)] = FIXED + strength - 1
            elif kind == "coat":
                barrier[(r, c)] = COATED + (r * 2 + c + level) % colours
            elif kind == "case":
                barrier[(r, c)] = ENCASED + (r + c * 2 + level) % colours
            elif kind == "collect":
                barrier[(r, c)] = COLLECTIBLE + (level + i) % 4
            elif kind == "lcol":
                barrier[(r, c)] = LOOSE_COLOUR + strength - 1
            elif kind == "fcol":
                barrier[(r, c)] = FIXED_COLOUR + strength - 1
            elif kind == "blank":
                barrier[(r, c)] = BLANK
        goal = {"loose": G_LOOSE, "fixed": G_FIXED, "coat": G_COATED, "collect": G_COLLECT}.get(kind)
        if goal:
            goals.append((goal, len(cells) + (strength if kind == "collect" else 0), 0))
        elif kind in ("lcol", "fcol"):
            goals.append((G_LOOSE_COLOUR if kind == "lcol" else G_FIXED_COLOUR, len(cells), strength))
    blocked = {g[2] for g in goals}
    fruit = min(tuned.get("fruit", fruit_guess(level, limit, fruit_goals)), fruit_cap(level, limit, tuning))
    colour = (level * 2) % colours
    for _ in range(min(fruit_goals, 4 - len(goals))):
        colour = next(1 + (colour + k) % colours for k in range(colours) if 1 + (colour + k) % colours not in blocked)
        blocked.add(colour)
        goals.insert(0, (colour, fruit, 0))   # the fruit goal first: the bar and the stars read it
    boss = BOSSES.get(level, 0)
    timed = level in TIME_LIMITED
    units = sum(g[1] for g in goals)
    entry = {
        "type": 2 if timed else 3,
        "stepLimit": limit,
        "itemNum": colours,
        "Fruits": ",".join(str(c) for c in range(1, colours + 1)),
        "starScore": 50 * units + 500,
        "bossType": boss,
        "bossLife": boss_life(goals) if boss else 0,
        "isRate": 1 if level in RATING else 0,
        "rateSwapType": 0, "startRate": 0, "rateOfIncrease": 0, "maxRate": 0,
    }
    colour_goals = [g[0] for g in goals if 1 <= g[0] <= 6]
    if (place == EPISODE - 1 or episode == 7) and colour_goals:
        # The rising-rate rule: every loss makes the first goal colour drop more often.
        entry.update(rateSwapType=FRUIT + colour_goals[0] - 1, startRate=100, rateOfIncrease=15, maxRate=190)
    for slot in range(1, 5):
        kind, count, sub = goals[slot - 1] if slot <= len(goals) else (0, 0, 0)
        entry["taskType%d" % slot] = kind
        entry["taskCount%d" % slot] = count
        if kind in (G_FIXED_COLOUR, G_LOOSE_COLOUR):
            entry["taskSubType%d" % slot] = sub
    return entry, shape, barrier, background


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
    return ",\n".join(",".join(str(value_at(ROWS - 1 - y, x)) for x in range(COLS)) for y in range(ROWS))


def map_layers(shape, barrier, background):
    def border(r, c):
        return PLAIN_A if (r, c) in shape else 0

    def backdrop(r, c):
        if (r, c) not in shape:
            return 0
        return background.get((r, c), PLAIN_A if (r + c) % 2 == 0 else PLAIN_B)

    return [("Border", grid_csv(border)), ("MapBg", grid_csv(backdrop)),
            ("Barrier", grid_csv(lambda r, c: barrier.get((r, c), 0)))]


def write_map(level, layers):
    text = TMX.format(layers="".join(LAYER.format(id=i + 1, name=name, csv=csv) for i, (name, csv) in enumerate(layers)))
    with open(os.path.join(MAPS, "level_%d.tmx" % level), "w") as out:
        out.write(text)


def check(made):
    """The design's variety: distinct shapes, and no two levels with the same contents."""
    borders = {layers[0][1] for layers in made.values()}
    seen = {}
    for level, layers in sorted(made.items()):
        seen.setdefault(layers[2][1], []).append(level)
    same = [levels for levels in seen.values() if len(levels) > 1]
    print("levelgen: %d distinct shapes over levels %d to %d; %s" % (
        len(borders), GENERATED[0], GENERATED[-1],
        "every Barrier layer its own" if not same else "the same Barrier layer in levels %s" % same))
    return not same and len(borders) >= 60


def main(argv):
    if "--curve" in argv:
        for level in range(1, 121):
            print(level, designed_win_rate(level))
        return 0
    tuning = json.load(open(TUNING)) if os.path.exists(TUNING) else {}
    with open(CATALOGUE, "rb") as f:
        catalogue = plistlib.load(f)
    made = {}
    for level in GENERATED:
        entry, shape, barrier, background = make_level(level, tuning)
        catalogue[str(level)] = entry
        made[level] = map_layers(shape, barrier, background)
    varied = check(made)
    if "--check" in argv:
        return 0 if varied else 1
    for level, layers in made.items():
        write_map(level, layers)
    for level in range(1, 121):
        # Carried with every level for the lab's report; the game ignores the key.
        catalogue[str(level)]["designedWinRate"] = round(designed_win_rate(level) * 100)
    with open(CATALOGUE, "wb") as f:
        plistlib.dump(catalogue, f)
    print("levelgen: wrote levels %d to %d" % (GENERATED[0], GENERATED[-1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
