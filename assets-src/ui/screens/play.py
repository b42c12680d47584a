# The play scene and its mascot.
from interface_kit import *

# ---- play scene: the layer builds its own display for now
write('ccbi/GamePlayLayer.ccbi', {
 "format": "fruit-interface", "version": 1,
 "timelines": [{"name": "disappear", "duration": 0.3}],
 "root": {"class": "Layer", "custom": "GamePlayLayer"}},
 "The play scene; its layer lays out its own display.")

# ---- mascot
write('active/boy/boy.csb', {
 "format": "fruit-armature", "version": 1, "name": "boy",
 "bones": [
   {"name": "body", "picture": "body.png", "position": [0, 90], "z": 2},
   {"name": "leg_l", "parent": "body", "picture": "leg_l.png", "position": [-18, -50], "anchor": [0.5, 1], "z": 1},
   {"name": "leg_r", "parent": "body", "picture": "leg_r.png", "position": [18, -50], "anchor": [0.5, 1], "z": 1},
   {"name": "arm_l", "parent": "body", "picture": "arm_l.png", "position": [-42, 35], "anchor": [0.5, 0.9], "z": 3},
   {"name": "arm_r", "parent": "body", "picture": "arm_r.png", "position": [42, 35], "anchor": [0.5, 0.9], "z": 3},
   {"name": "head", "parent": "body", "picture": "head.png", "position": [0, 110], "z": 4}],
 "animations": [
   {"name": "putong", "duration": 1.2, "loop": True, "bones": {
     "head": {"position": [{"time": 0, "value": [0, 110]}, {"time": 0.6, "value": [0, 116], "easing": "inOut"}, {"time": 1.2, "value": [0, 110]}]},
     "arm_l": {"rotation": [{"time": 0, "value": 0}, {"time": 0.6, "value": -6}, {"time": 1.2, "value": 0}]},
     "arm_r": {"rotation": [{"time": 0, "value": 0}, {"time": 0.6, "value": 6}, {"time": 1.2, "value": 0}]}}},
   {"name": "zhaoshou", "duration": 1.0, "bones": {
     "arm_r": {"rotation": [{"time": 0, "value": 0}, {"time": 0.25, "value": -150}, {"time": 0.5, "value": -110},
                            {"time": 0.75, "value": -150}, {"time": 1.0, "value": 0}]}}},
   {"name": "huanhu", "duration": 0.8, "bones": {
     "body": {"position": [{"time": 0, "value": [0, 90]}, {"time": 0.2, "value": [0, 130], "easing": "out"},
                           {"time": 0.4, "value": [0, 90]}, {"time": 0.6, "value": [0, 120]}, {"time": 0.8, "value": [0, 90]}]},
     "arm_l": {"rotation": [{"time": 0, "value": 0}, {"time": 0.2, "value": 160}, {"time": 0.8, "value": 0}]},
     "arm_r": {"rotation": [{"time": 0, "value": 0}, {"time": 0.2, "value": -160}, {"time": 0.8, "value": 0}]}}}]},
 "The mascot: idles (putong), waves (zhaoshou) and cheers (huanhu).")
