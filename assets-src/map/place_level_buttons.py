#!/usr/bin/env python3
# Places the 120 level buttons of the map at the pad centres of level-spots.txt and writes the
# map content's interface file, Resources/ccbi/mapDelegate.ccbi. Run from the repository root,
# on its own (python3 assets-src/map/place_level_buttons.py) after moving a pad in map.svg
# and rebuilding level-spots.txt, or through assets-src/ui/make_interface_files.py, which
# runs it with the other screens. The output is committed.
import json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
SPOTS = os.path.join(HERE, 'level-spots.txt')
LEVELS = 120
MAP_SIZE = [800, 8192]
PICTURE_HEIGHT = 2048
OUT = 'ccbi/mapDelegate.ccbi'

def read_spots(path=SPOTS):
    """{level: (x, y)} from the spot file; every level 1..LEVELS exactly once."""
    spots = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            parts = line.split()
            if len(parts) != 3:
                sys.exit('%s:%d: expected "level x y", got %r' % (path, number, line))
            level, x, y = int(parts[0]), float(parts[1]), float(parts[2])
            if not 1 <= level <= LEVELS or level in spots:
                sys.exit('%s:%d: level %d out of range or given twice' % (path, number, level))
            if not (0 <= x <= MAP_SIZE[0] and 0 <= y <= MAP_SIZE[1]):
                sys.exit('%s:%d: level %d lies outside the map' % (path, number, level))
            spots[level] = (x, y)
    missing = [level for level in range(1, LEVELS + 1) if level not in spots]
    if missing:
        sys.exit('%s: no spot for level(s) %s' % (path, ', '.join(map(str, missing))))
    return spots

def level_button(level, spot):
    return {"class": "File", "file": "ccbi/levelHitNode.ccbi", "member": "level%d" % level,
            "properties": {"position": [spot[0], spot[1]]}}

def avatar():
    return {"class": "Node", "member": "m_RoleHit", "properties": {"z": 10}, "children": [
        {"class": "Sprite", "properties": {"picture": "ui/map/avatar_frame.png", "position": [0, 125]}},
        {"class": "Sprite", "properties": {"picture": "ui/map/avatar.png", "position": [0, 135], "tag": 456}},
    ]}

def document(spots):
    pictures = [{"class": "Sprite", "properties": {"picture": "ui/map/mapbg%d.jpg" % (i + 1), "anchor": [0, 0],
                 "position": [0, i * PICTURE_HEIGHT]}} for i in range(MAP_SIZE[1] // PICTURE_HEIGHT)]
    buttons = [level_button(level, spots[level]) for level in range(1, LEVELS + 1)]
    return {"format": "fruit-interface", "version": 1,
            "root": {"class": "Node", "custom": "MapDelegate",
                     "properties": {"contentSize": MAP_SIZE, "anchor": [0, 0]},
                     "children": pictures + buttons + [avatar()]}}

def write(root='Resources/'):
    path = os.path.join(root, OUT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write('// The map content: the four map pictures, the level buttons "level1" ... "level120" at the pads'
                ' of assets-src/map/level-spots.txt and the avatar. Made by assets-src/map/place_level_buttons.py.\n')
        f.write(json.dumps(document(read_spots()), indent=1) + '\n')

if __name__ == '__main__':
    write()
