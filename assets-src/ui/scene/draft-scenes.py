#!/usr/bin/env python3
"""Drafted title-bg.svg and play-bg.svg (800 x 1280) with the scenery symbols of map.svg.

The SVG files are the sources from then on; running this again overwrites edits to them."""
import math
import random
import re
from pathlib import Path

HERE = Path(__file__).parent
MAP = (HERE / "../../map/map.svg").read_text()
DEFS = re.search(r"<defs>(.*?)</defs>", MAP, re.S).group(1)
W, H = 800, 1280


def use(kind, x, y, s=1.0, flip=False):
    f = -s if flip else s
    return f'<g transform="translate({x:.0f} {y:.0f}) scale({f:.2f} {s:.2f})"><use href="#{kind}"/></g>'


def sparkle(x, y, r, op):
    return (f'<path transform="translate({x:.0f} {y:.0f}) scale({r:.2f})" d="M0,-10 C1,-2 2,-1 10,0 C2,1 1,2 0,10 '
            f'C-1,2 -2,1 -10,0 C-2,-1 -1,-2 0,-10 Z" fill="#ffffff" opacity="{op:.2f}"/>')


def title():
    rnd = random.Random(11)
    rays = []
    cx, cy = 400, 400
    for k in range(24):
        a0, a1 = 2 * math.pi * k / 24, 2 * math.pi * (k + 0.5) / 24
        p = [(cx, cy)] + [(cx + 1400 * math.cos(a), cy + 1400 * math.sin(a)) for a in (a0, a1)]
        rays.append('<path d="M' + " L".join(f"{x:.0f},{y:.0f}" for x, y in p) + ' Z" fill="#ffffff" opacity="0.13"/>')
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             "  <!-- Title screen background: a sunburst sky over the orchard hills; the logo goes in the upper middle. -->",
             "  <defs>" + DEFS + '''
    <radialGradient id="sky" cx="0.5" cy="0.31" r="0.75">
      <stop offset="0" stop-color="#fff8d0"/><stop offset="0.35" stop-color="#ffe08a"/><stop offset="0.7" stop-color="#8fd3ff"/><stop offset="1" stop-color="#4fb2f0"/>
    </radialGradient>
    <linearGradient id="hill1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b9e77c"/><stop offset="1" stop-color="#7cc257"/></linearGradient>
    <linearGradient id="hill2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd05c"/><stop offset="1" stop-color="#4f9a2a"/></linearGradient>
    <linearGradient id="hill3" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6fb64e"/><stop offset="1" stop-color="#2f7a1c"/></linearGradient>
  </defs>''',
             f'  <rect width="{W}" height="{H}" fill="url(#sky)"/>']
    parts += ["  " + r for r in rays]
    for _ in range(40):
        parts.append("  " + sparkle(rnd.uniform(20, 780), rnd.uniform(20, 700), rnd.uniform(0.4, 1.4), rnd.uniform(0.5, 0.95)))
    for x, y, s in ((120, 160, 1.0), (660, 120, 0.8), (700, 560, 0.9), (90, 620, 0.7)):
        parts.append("  " + use("cloud", x, y, s))
    parts.append('  <path d="M-20,880 C120,800 260,790 400,840 C540,890 680,820 820,800 V1300 H-20 Z" fill="url(#hill1)" stroke="#5f9a2e" stroke-width="4"/>')
    for x, y, s in ((90, 860, 0.9), (230, 830, 0.75), (560, 850, 0.8), (700, 820, 0.95)):
        parts.append("  " + use("apple-tree", x, y, s, x > 400))
    parts.append('  <path d="M-20,1000 C160,940 300,960 420,1010 C560,1060 700,990 820,960 V1300 H-20 Z" fill="url(#hill2)" stroke="#3c7a1e" stroke-width="4"/>')
    for x, y, s in ((60, 1010, 1.2), (740, 990, 1.3)):
        parts.append("  " + use("apple-tree", x, y, s, x > 400))
    for x, y in ((200, 1040), (330, 1060), (480, 1080), (610, 1050)):
        parts.append("  " + use("bush", x, y, 1.0))
    parts.append('  <path d="M-20,1140 C180,1100 360,1120 520,1150 C660,1176 740,1140 820,1120 V1300 H-20 Z" fill="url(#hill3)" stroke="#1f520f" stroke-width="4"/>')
    for _ in range(30):
        parts.append("  " + use(rnd.choice(["flower-pink", "flower-yellow", "flower-white"]),
                                rnd.uniform(10, 790), rnd.uniform(1160, 1270), rnd.uniform(0.9, 1.3)))
    parts.append("</svg>")
    (HERE / "title-bg.svg").write_text("\n".join(parts) + "\n")


def play():
    rnd = random.Random(5)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             "  <!-- Play scene background: a lawn with a picnic blanket under the board (the board covers"
             " the middle, the top panel the upper 220 units). -->",
             "  <defs>" + DEFS + '''
    <linearGradient id="lawn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd05c"/><stop offset="1" stop-color="#a6dc6a"/></linearGradient>
    <pattern id="grass" width="60" height="60" patternUnits="userSpaceOnUse">
      <path d="M10,20 l3,-8 l3,8 M40,48 l3,-8 l3,8 M30,10 l2,-6 l2,6" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.3" stroke-linecap="round"/>
    </pattern>
    <pattern id="gingham" width="64" height="64" patternUnits="userSpaceOnUse">
      <rect width="64" height="64" fill="#fff4ec"/>
      <rect width="32" height="64" fill="#ff9cbd" opacity="0.45"/><rect width="64" height="32" fill="#ff9cbd" opacity="0.45"/>
    </pattern>
    <filter id="drop" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="8"/></filter>
  </defs>''',
             f'  <rect width="{W}" height="{H}" fill="url(#lawn)"/>',
             f'  <rect width="{W}" height="{H}" fill="url(#grass)"/>']
    parts.append('  <g transform="rotate(-2.5 400 640)">'
                 '<rect x="26" y="224" width="748" height="840" rx="18" fill="#000" opacity="0.25" filter="url(#drop)" transform="translate(0 10)"/>'
                 '<rect x="26" y="224" width="748" height="840" rx="18" fill="url(#gingham)" stroke="#d12e68" stroke-width="6"/>'
                 '<rect x="40" y="238" width="720" height="812" rx="12" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="14 10" opacity="0.8"/></g>')
    for x, y, s in ((-30, 760, 1.2), (830, 560, 1.3)):
        parts.append("  " + use("apple-tree", x, y, s, x > 400))
    for x, y, s in ((60, 1250, 1.4), (740, 1262, 1.5), (240, 1270, 1.1), (560, 1274, 1.0)):
        parts.append("  " + use("bush", x, y, s))
    placed = 0
    while placed < 40:
        x, y = rnd.uniform(6, 794), rnd.uniform(230, 1270)
        if 20 < x < 780 and y < 1090:
            continue
        parts.append("  " + use(rnd.choice(["flower-pink", "flower-yellow", "flower-white"]), x, y, rnd.uniform(1.0, 1.4)))
        placed += 1
    parts.append("</svg>")
    (HERE / "play-bg.svg").write_text("\n".join(parts) + "\n")


title()
play()
