#!/usr/bin/env python3
"""Drafted map.svg, the level map (800 x 8192, four 2048-high pictures stacked).

map.svg is the source from then on: edit it in Inkscape. Running this again overwrites
such edits. The level pads are <use id="spotN" x=".." y=".."> elements; tools/build-assets
reads them into level-spots.txt, so moving a pad in the editor moves the level's button.
"""
import math
import random
from pathlib import Path

W, H = 800, 8192
LEVELS = 120
SECTION = 2048
rnd = random.Random(2024)

# --- the road: a serpentine with the pads spaced evenly along it ---------------------
A, Y0, Y1 = 255.0, 150.0, H - 260.0


def road_x(y, period):
    return 400 + A * math.sin(2 * math.pi * (y - Y0) / period)


def sample(period, step=2.0):
    pts, y = [], Y0
    while y <= Y1:
        pts.append((road_x(y, period), y))
        y += step
    return pts


def arclen(pts):
    return sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


# choose the period so that the pads lie 118 units apart along the road
period = 1400.0
for _ in range(60):
    L = arclen(sample(period))
    target = 118.0 * (LEVELS - 1)
    period *= L / target
pts = sample(period)
cum = [0.0]
for i in range(len(pts) - 1):
    cum.append(cum[-1] + math.dist(pts[i], pts[i + 1]))
spacing = cum[-1] / (LEVELS - 1)
spots, j = [], 0
for k in range(LEVELS):
    s = k * spacing
    while j < len(cum) - 2 and cum[j + 1] < s:
        j += 1
    t = (s - cum[j]) / max(1e-9, cum[j + 1] - cum[j])
    x = pts[j][0] + t * (pts[j + 1][0] - pts[j][0])
    y = pts[j][1] + t * (pts[j + 1][1] - pts[j][1])
    spots.append((x, H - y))  # level 1 at the bottom
road = [(x, H - y) for x, y in pts]
assert min(math.dist(a, b) for i, a in enumerate(spots) for b in spots[i + 1:]) > 100


def near_road(x, y, margin):
    return any(abs(py - y) < margin and math.hypot(px - x, py - y) < margin for px, py in road[::6])


# --- scenery --------------------------------------------------------------------------
def section_of(y):
    return 3 - min(3, int(y // SECTION))  # 0 = bottom picture (levels 1-30)


SYMBOLS = '''
    <radialGradient id="canopy" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#a8e86c"/><stop offset="0.6" stop-color="#5cb332"/><stop offset="1" stop-color="#2f7a1c"/></radialGradient>
    <radialGradient id="canopy-dark" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#7fcf55"/><stop offset="0.6" stop-color="#3f9226"/><stop offset="1" stop-color="#1f5a12"/></radialGradient>
    <radialGradient id="canopy-autumn" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffd27a"/><stop offset="0.6" stop-color="#f0962e"/><stop offset="1" stop-color="#b85a14"/></radialGradient>
    <radialGradient id="rockg" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#e6e2dc"/><stop offset="1" stop-color="#8f8880"/></radialGradient>
    <linearGradient id="trunk" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#a86c3a"/><stop offset="1" stop-color="#6b3f1a"/></linearGradient>
    <linearGradient id="water" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7fd6f5"/><stop offset="1" stop-color="#2f9fd8"/></linearGradient>
    <filter id="shadow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="5"/></filter>
    <g id="apple-tree">
      <ellipse cx="0" cy="8" rx="46" ry="12" fill="#1f4a0c" opacity="0.35" filter="url(#shadow)"/>
      <rect x="-8" y="-30" width="16" height="40" rx="6" fill="url(#trunk)" stroke="#3e220c" stroke-width="3"/>
      <path d="M0,-110 C26,-110 44,-92 44,-70 C56,-62 56,-36 40,-30 C34,-16 -34,-16 -40,-30 C-56,-36 -56,-62 -44,-70 C-44,-92 -26,-110 0,-110 Z" fill="url(#canopy)" stroke="#1f520f" stroke-width="3.5"/>
      <path d="M-26,-88 C-18,-98 -6,-102 6,-100" fill="none" stroke="#d6f7a8" stroke-width="5" stroke-linecap="round" opacity="0.7"/>
      <g fill="#e8333a" stroke="#6e0f1c" stroke-width="2"><circle cx="-20" cy="-60" r="7"/><circle cx="16" cy="-76" r="7"/><circle cx="24" cy="-44" r="7"/><circle cx="-28" cy="-36" r="6"/><circle cx="2" cy="-48" r="6"/></g>
    </g>
    <g id="pine">
      <ellipse cx="0" cy="6" rx="34" ry="10" fill="#1f4a0c" opacity="0.35" filter="url(#shadow)"/>
      <rect x="-7" y="-20" width="14" height="26" rx="4" fill="url(#trunk)" stroke="#3e220c" stroke-width="3"/>
      <path d="M0,-130 L30,-84 H16 L42,-48 H24 L50,-14 H-50 L-24,-48 H-42 L-16,-84 H-30 Z" fill="url(#canopy-dark)" stroke="#123a08" stroke-width="3.5" stroke-linejoin="round"/>
      <path d="M-6,-118 L-20,-90 M-12,-76 L-30,-52" stroke="#bdf08a" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
    </g>
    <g id="autumn-tree">
      <ellipse cx="0" cy="8" rx="44" ry="12" fill="#4a2a0c" opacity="0.35" filter="url(#shadow)"/>
      <rect x="-8" y="-34" width="16" height="44" rx="6" fill="url(#trunk)" stroke="#3e220c" stroke-width="3"/>
      <circle cx="0" cy="-78" r="44" fill="url(#canopy-autumn)" stroke="#7a3a08" stroke-width="3.5"/>
      <circle cx="-30" cy="-50" r="26" fill="url(#canopy-autumn)" stroke="#7a3a08" stroke-width="3.5"/>
      <circle cx="30" cy="-50" r="26" fill="url(#canopy-autumn)" stroke="#7a3a08" stroke-width="3.5"/>
      <path d="M-24,-100 C-16,-112 -2,-118 10,-116" fill="none" stroke="#fff0b8" stroke-width="5" stroke-linecap="round" opacity="0.7"/>
    </g>
    <g id="palm">
      <ellipse cx="0" cy="6" rx="40" ry="10" fill="#3a4a0c" opacity="0.3" filter="url(#shadow)"/>
      <path d="M-6,0 C-8,-40 0,-80 14,-120 L24,-118 C12,-80 8,-40 8,0 Z" fill="url(#trunk)" stroke="#3e220c" stroke-width="3"/>
      <g fill="url(#canopy)" stroke="#1f520f" stroke-width="3" stroke-linejoin="round">
        <path d="M18,-122 C-10,-140 -50,-126 -62,-100 C-36,-112 -12,-114 18,-122 Z"/>
        <path d="M18,-122 C46,-142 86,-126 92,-98 C66,-112 44,-114 18,-122 Z"/>
        <path d="M18,-122 C0,-150 20,-176 42,-176 C30,-158 24,-140 18,-122 Z"/>
        <path d="M18,-122 C-20,-120 -44,-86 -40,-62 C-24,-86 -4,-108 18,-122 Z"/>
        <path d="M18,-122 C56,-118 78,-84 72,-60 C58,-86 40,-108 18,-122 Z"/>
      </g>
      <g fill="#7a4a1c" stroke="#3e220c" stroke-width="2"><circle cx="12" cy="-116" r="7"/><circle cx="26" cy="-114" r="7"/></g>
    </g>
    <g id="bush">
      <ellipse cx="0" cy="4" rx="36" ry="9" fill="#1f4a0c" opacity="0.3" filter="url(#shadow)"/>
      <path d="M-34,0 C-44,-14 -32,-30 -18,-26 C-14,-42 10,-44 16,-28 C30,-34 44,-20 34,0 Z" fill="url(#canopy)" stroke="#1f520f" stroke-width="3"/>
      <path d="M-22,-18 C-16,-26 -8,-28 0,-26" fill="none" stroke="#d6f7a8" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
    </g>
    <g id="rock">
      <ellipse cx="0" cy="4" rx="30" ry="8" fill="#000" opacity="0.25" filter="url(#shadow)"/>
      <path d="M-30,2 C-32,-14 -18,-28 0,-28 C18,-28 32,-16 30,2 Z" fill="url(#rockg)" stroke="#4d4741" stroke-width="3"/>
      <path d="M-16,-16 C-10,-22 -2,-24 6,-22" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>
    </g>
    <g id="flower-pink"><circle cx="0" cy="-7" r="5" fill="#ff9cbd" stroke="#d12e68" stroke-width="1.5"/><circle cx="7" cy="0" r="5" fill="#ff9cbd" stroke="#d12e68" stroke-width="1.5"/><circle cx="0" cy="7" r="5" fill="#ff9cbd" stroke="#d12e68" stroke-width="1.5"/><circle cx="-7" cy="0" r="5" fill="#ff9cbd" stroke="#d12e68" stroke-width="1.5"/><circle r="4" fill="#ffe066"/></g>
    <g id="flower-yellow"><circle cx="0" cy="-7" r="5" fill="#fff29a" stroke="#d98e00" stroke-width="1.5"/><circle cx="7" cy="0" r="5" fill="#fff29a" stroke="#d98e00" stroke-width="1.5"/><circle cx="0" cy="7" r="5" fill="#fff29a" stroke="#d98e00" stroke-width="1.5"/><circle cx="-7" cy="0" r="5" fill="#fff29a" stroke="#d98e00" stroke-width="1.5"/><circle r="4" fill="#ff8a1f"/></g>
    <g id="flower-white"><circle cx="0" cy="-7" r="5" fill="#ffffff" stroke="#9aa0a8" stroke-width="1.5"/><circle cx="7" cy="0" r="5" fill="#ffffff" stroke="#9aa0a8" stroke-width="1.5"/><circle cx="0" cy="7" r="5" fill="#ffffff" stroke="#9aa0a8" stroke-width="1.5"/><circle cx="-7" cy="0" r="5" fill="#ffffff" stroke="#9aa0a8" stroke-width="1.5"/><circle r="4" fill="#ffc21a"/></g>
    <g id="vine">
      <ellipse cx="0" cy="4" rx="40" ry="8" fill="#1f4a0c" opacity="0.3" filter="url(#shadow)"/>
      <path d="M-36,0 V-60 M36,0 V-60 M-40,-56 H40" stroke="#6b3f1a" stroke-width="6" stroke-linecap="round"/>
      <path d="M-38,-56 C-20,-70 20,-70 38,-56 C30,-40 -30,-40 -38,-56 Z" fill="url(#canopy-dark)" stroke="#123a08" stroke-width="3"/>
      <g fill="#8e44ad" stroke="#33104a" stroke-width="1.5"><circle cx="-18" cy="-40" r="5"/><circle cx="-12" cy="-32" r="5"/><circle cx="-22" cy="-32" r="5"/><circle cx="-17" cy="-24" r="5"/>
        <circle cx="16" cy="-40" r="5"/><circle cx="22" cy="-32" r="5"/><circle cx="12" cy="-32" r="5"/><circle cx="17" cy="-24" r="5"/></g>
    </g>
    <g id="melon">
      <ellipse cx="0" cy="6" rx="26" ry="6" fill="#1f4a0c" opacity="0.3" filter="url(#shadow)"/>
      <ellipse cx="0" cy="-8" rx="26" ry="17" fill="#3f9a28" stroke="#1f520f" stroke-width="3"/>
      <path d="M-18,-18 C-12,-8 -12,4 -16,4 M-6,-24 C-2,-10 -2,6 -4,8 M8,-24 C12,-10 12,6 10,8 M20,-16 C24,-6 22,2 18,4" fill="none" stroke="#1f520f" stroke-width="3" stroke-linecap="round"/>
      <path d="M-14,-20 C-8,-24 0,-25 8,-24" fill="none" stroke="#c9f08a" stroke-width="3" stroke-linecap="round" opacity="0.7"/>
    </g>
    <g id="mushroom">
      <rect x="-5" y="-14" width="10" height="16" rx="4" fill="#fff4dc" stroke="#7a5530" stroke-width="2"/>
      <path d="M-18,-12 C-18,-28 18,-28 18,-12 Z" fill="#e8333a" stroke="#6e0f1c" stroke-width="2.5"/>
      <g fill="#ffffff"><circle cx="-8" cy="-18" r="3"/><circle cx="6" cy="-21" r="2.5"/><circle cx="10" cy="-14" r="2"/></g>
    </g>
    <g id="cloud">
      <path d="M-70,10 C-90,10 -92,-18 -70,-22 C-66,-46 -30,-50 -18,-32 C-8,-56 36,-54 40,-26 C64,-32 84,-12 70,10 Z" fill="#ffffff" stroke="#b9dcf0" stroke-width="3"/>
    </g>
    <g id="fence">
      <path d="M-40,-6 H40 M-40,-20 H40" stroke="#8a5a2a" stroke-width="5" stroke-linecap="round"/>
      <g fill="#f0d2a0" stroke="#6b3f1a" stroke-width="2.5"><path d="M-36,4 V-28 L-30,-34 L-24,-28 V4 Z"/><path d="M-6,4 V-28 L0,-34 L6,-28 V4 Z"/><path d="M24,4 V-28 L30,-34 L36,-28 V4 Z"/></g>
    </g>
    <g id="pad-ground">
      <ellipse cx="0" cy="6" rx="60" ry="40" fill="#8a5a2a" opacity="0.35"/>
      <ellipse cx="0" cy="0" rx="58" ry="38" fill="#f3dca8" stroke="#b8894a" stroke-width="4"/>
      <ellipse cx="0" cy="-4" rx="44" ry="26" fill="#f8e8c4" opacity="0.8"/>
    </g>
'''


def place_scenery():
    items = []
    kinds = {0: ["apple-tree", "apple-tree", "bush", "flower-pink", "flower-yellow", "rock", "fence", "apple-tree", "bush"],
             1: ["vine", "vine", "pine", "bush", "flower-white", "flower-pink", "vine", "pine"],
             2: ["palm", "palm", "melon", "melon", "bush", "rock", "flower-yellow", "flower-pink"],
             3: ["autumn-tree", "autumn-tree", "pine", "rock", "bush", "flower-yellow", "autumn-tree", "fence", "mushroom"]}
    size = {"apple-tree": 110, "pine": 120, "autumn-tree": 110, "palm": 130, "bush": 60, "rock": 50,
            "vine": 80, "melon": 50, "mushroom": 30, "fence": 80, "flower-pink": 20, "flower-yellow": 20,
            "flower-white": 20}
    placed = []
    for _ in range(9000):
        x, y = rnd.uniform(-30, W + 30), rnd.uniform(300, H - 40)
        if y < 330:
            continue
        sec = section_of(y)
        if sec == 2 and RIVER_Y - 90 < y < RIVER_Y + 90:
            continue
        kind = rnd.choice(kinds[sec])
        r = size[kind]
        margin = 58 + r * 0.4
        if near_road(x, y, margin):
            continue
        if any(math.hypot(px - x, py - y) < (r + pr) * 0.55 for px, py, pr, _ in placed):
            continue
        placed.append((x, y, r, kind))
    placed.sort(key=lambda p: p[1])  # lower on screen = in front
    for x, y, r, kind in placed:
        flip = ' transform="scale(-1 1)"' if rnd.random() < 0.5 and kind not in ("fence",) else ""
        items.append(f'<g transform="translate({x:.0f} {y:.0f})"><use href="#{kind}"{flip}/></g>')
    return items


RIVER_Y = 3560.0  # the river crosses the third picture


def river_path():
    pts = []
    for k in range(0, 17):
        x = -40 + k * 55
        pts.append((x, RIVER_Y + 40 * math.sin(k * 0.9)))
    top = " ".join(f"{x:.0f},{y - 46:.0f}" for x, y in pts)
    bot = " ".join(f"{x:.0f},{y + 46:.0f}" for x, y in reversed(pts))
    return f"M{top} L{bot} Z"


def ground():
    # bands of ground colour, bottom (meadow) to top (autumn hills under the sky)
    return '''
    <linearGradient id="ground" x1="0" y1="1" x2="0" y2="0">
      <stop offset="0" stop-color="#a6dc6a"/>
      <stop offset="0.22" stop-color="#8fd05c"/>
      <stop offset="0.27" stop-color="#7cc257"/>
      <stop offset="0.47" stop-color="#6fb64e"/>
      <stop offset="0.52" stop-color="#b9dc78"/>
      <stop offset="0.72" stop-color="#cfe38a"/>
      <stop offset="0.77" stop-color="#f2d68a"/>
      <stop offset="0.93" stop-color="#f5c878"/>
      <stop offset="0.965" stop-color="#cfeaff"/>
      <stop offset="1" stop-color="#9ed8ff"/>
    </linearGradient>
    <pattern id="grass" width="60" height="60" patternUnits="userSpaceOnUse">
      <path d="M10,20 l3,-8 l3,8 M40,48 l3,-8 l3,8 M30,10 l2,-6 l2,6" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.25" stroke-linecap="round"/>
    </pattern>
'''


def hills():
    out = []
    for sec, col, edge in ((0, "#98d25f", "#6fae3a"), (1, "#62a844", "#3f7f2a"), (2, "#c4e07e", "#98b850"), (3, "#f0bf6a", "#c98a3a")):
        base = H - sec * SECTION
        for k in range(3):
            cy = base - 500 - k * 520 - rnd.uniform(0, 120)
            d = f"M-20,{cy:.0f} "
            for x in range(0, 881, 110):
                d += f"Q{x + 55:.0f},{cy - rnd.uniform(40, 110):.0f} {x + 110:.0f},{cy:.0f} "
            d += f"V{cy + 260:.0f} H-20 Z"
            out.append(f'<path d="{d}" fill="{col}" opacity="0.55" stroke="{edge}" stroke-width="3" stroke-opacity="0.4"/>')
    return out


def road_svg():
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in road[::4])
    return (f'<path d="{d}" fill="none" stroke="#8a5a2a" stroke-width="70" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>'
            f'<path d="{d}" fill="none" stroke="#e9c98f" stroke-width="56" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="#f6e2b4" stroke-width="10" stroke-dasharray="18 30" stroke-linecap="round"/>')


def top_scene():
    # the festival on the hill top, above level 120
    return '''
  <g transform="translate(400 250)">
    <ellipse cx="0" cy="40" rx="260" ry="46" fill="#c98a3a" opacity="0.4"/>
    <g stroke="#6e0f1c" stroke-width="4" stroke-linejoin="round">
      <path d="M-200,30 V-40 L-150,-110 L-100,-40 V30 Z" fill="#ffe066"/>
      <path d="M-200,-40 L-150,-110 L-100,-40 Z" fill="#e8333a"/>
      <path d="M100,30 V-40 L150,-110 L200,-40 V30 Z" fill="#ffe066"/>
      <path d="M100,-40 L150,-110 L200,-40 Z" fill="#2fa4ea"/>
      <path d="M-80,30 V-70 L0,-170 L80,-70 V30 Z" fill="#fff4dc"/>
      <path d="M-80,-70 L0,-170 L80,-70 Z" fill="#ff5a8f"/>
      <path d="M-26,30 V-10 C-26,-30 26,-30 26,-10 V30 Z" fill="#6b3410"/>
      <path d="M0,-170 V-220" fill="none"/>
      <path d="M0,-218 L34,-206 L0,-194 Z" fill="#66c23a"/>
      <path d="M-150,-110 V-140 M150,-110 V-140" fill="none"/>
    </g>
    <g stroke="#6e0f1c" stroke-width="3" fill="none"><path d="M0,-170 V-220 M-150,-110 V-140 M150,-110 V-140"/></g>
    <path d="M-150,-140 L-128,-132 L-150,-124 Z M150,-140 L172,-132 L150,-124 Z" fill="#ffc21a" stroke="#6e0f1c" stroke-width="3"/>
    <path d="M-250,-60 C-150,-10 150,-10 250,-60" fill="none" stroke="#6e0f1c" stroke-width="3"/>
    <g stroke="#6e0f1c" stroke-width="2">
      <path d="M-220,-52 l12,24 l12,-22 Z" fill="#e8333a"/><path d="M-170,-36 l12,24 l12,-20 Z" fill="#ffc21a"/>
      <path d="M-120,-26 l12,24 l12,-20 Z" fill="#66c23a"/><path d="M-64,-20 l12,24 l12,-20 Z" fill="#2fa4ea"/>
      <path d="M52,-20 l12,24 l12,-20 Z" fill="#ff5a8f"/><path d="M108,-26 l12,24 l12,-20 Z" fill="#8e44ad"/>
      <path d="M158,-36 l12,24 l12,-20 Z" fill="#ffc21a"/><path d="M206,-50 l12,24 l12,-22 Z" fill="#e8333a"/>
    </g>
  </g>
'''


def build():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             "  <!-- The level map: four 2048-high pictures, mapbg1 at the bottom. Pads: <use id=\"spotN\">. -->",
             "  <defs>" + ground() + SYMBOLS + "  </defs>",
             f'  <rect width="{W}" height="{H}" fill="url(#ground)"/>',
             f'  <rect width="{W}" height="{H}" fill="url(#grass)"/>']
    parts += ["  " + h for h in hills()]
    for k in range(7):
        parts.append(f'  <g transform="translate({rnd.uniform(60, 740):.0f} {rnd.uniform(40, 520):.0f}) scale({rnd.uniform(0.7, 1.2):.2f})"><use href="#cloud" opacity="0.9"/></g>')
    parts.append(f'  <path d="{river_path()}" fill="url(#water)" stroke="#1b6db3" stroke-width="4"/>')
    parts.append("  " + road_svg())
    # a wooden bridge where the road crosses the river
    bx = min(road, key=lambda p: abs(p[1] - RIVER_Y))[0]
    parts.append(f'  <g transform="translate({bx:.0f} {RIVER_Y:.0f})"><rect x="-50" y="-70" width="100" height="140" rx="8" fill="#c98d4a" stroke="#4a2a10" stroke-width="4"/>'
                 '<path d="M-50,-46 H50 M-50,-22 H50 M-50,2 H50 M-50,26 H50 M-50,50 H50" stroke="#8a5a2a" stroke-width="3"/>'
                 '<path d="M-56,-70 V70 M56,-70 V70" stroke="#6b3f1a" stroke-width="8" stroke-linecap="round"/></g>')
    for n, (x, y) in enumerate(spots, 1):
        parts.append(f'  <use href="#pad-ground" id="spot{n}" x="{x:.0f}" y="{y:.0f}"/>')
    parts += ["  " + s for s in place_scenery()]
    parts.append(top_scene())
    parts.append("</svg>")
    Path(__file__).with_name("map.svg").write_text("\n".join(parts) + "\n")


build()
