# The level map scene: the layer with its scroll view and head-up display, one level button,
# the unlock effects, and (through assets-src/map/place_level_buttons.py) the map content.
import os, runpy
from interface_kit import *

here = os.path.dirname(os.path.abspath(__file__))
runpy.run_path(os.path.join(here, '..', '..', 'map', 'place_level_buttons.py'))['write']()

# ---- one level button: pad, number, three stars, the light ring (tag 777) below them
write('ccbi/levelHitNode.ccbi', {
 "format": "fruit-interface", "version": 1,
 "root": {"class": "Node", "custom": "LevelHitNode", "children": [
   sprite("ui/map/light_ring.png", [0, -22], tag=777, z=-1),
   sprite("ui/map/Checkpoint1.png", [0, 0], member="m_LevelSp"),
   label("0", [0, 6], 30, member="m_LevelLa"),
   sprite("ui/map/xingxing1.png", [-30, -40], member="star1", visible=False),
   sprite("ui/map/xingxing1.png", [0, -48], member="star2", visible=False),
   sprite("ui/map/xingxing1.png", [30, -40], member="star3", visible=False),
 ]}}, "One level button of the map: pad m_LevelSp, number m_LevelLa, stars star1-3, light ring tag 777.")

def sparkles(tag, pos, seed, color):
    return {"class": "ParticleSystem", "properties": {"tag": tag, "position": pos, "totalParticles": 24,
      "emissionRate": 6, "duration": -1, "picture": "particle/sparkle.png", "additive": True,
      "positionType": "free", "positionVariance": [380, 500], "life": [3.0, 0.8], "speed": [12, 6],
      "angle": [90, 40], "startSize": [18, 6], "endSize": 4, "seed": seed,
      "startColor": color, "endColor": color[:3] + [0]}}

def control(handler, pic, pos, **kw):
    n = {"class": "ControlButton", "handler": handler, "handlerEvents": ["touchDown", "touchUpInside"],
         "properties": {"background": pic, "position": pos, "opacity": 0}}
    n.update(kw)
    return n

# ---- the map scene
write('ccbi/GameLevelLayer.ccbi', {
 "format": "fruit-interface", "version": 1,
 "root": {"class": "Layer", "custom": "GameLevelLayer", "children": [
   {"class": "ScrollView", "member": "m_MapScrollView",
    "properties": {"viewSize": [800, 1280], "containerSize": [800, 8192], "direction": "vertical",
                   "bounceable": False, "position": [0, 0]},
    "children": [{"class": "File", "file": "ccbi/mapDelegate.ccbi"}]},
   {"class": "Node", "properties": {"tag": 1777, "position": [400, 640]}, "children": [
     sparkles(801, [0, 0], 801, [255, 250, 200, 200]), sparkles(802, [0, 0], 802, [200, 255, 220, 160])]},
   sprite("ui/map/hud_bar.png", [400, 1220]),
   sprite("ui/map/counter.png", [180, 1220], member="n_LifeBarSp"),
   sprite("ui/map/heart1.png", [80, 1222], member="n_RedHeartBtnSp"),
   label("5", [80, 1222], 32, member="n_LifeNumLa"),
   label("00:00", [185, 1220], 30, member="n_LifeTimeLa"),
   sprite("ui/map/more1.png", [280, 1220], member="n_LifeAddBtnSp"),
   control("touchAddLifeBtn", "ui/map/counter.png", [180, 1220]),
   sprite("ui/map/counter.png", [580, 1220]),
   sprite("ui/map/diamond1.png", [480, 1222], member="n_DiamondBtnSp"),
   label("0", [590, 1220], 32, member="n_GemNumLa"),
   sprite("ui/map/more1.png", [680, 1220], member="n_GemAddBtnSp"),
   control("touchAddCoinBtn", "ui/map/counter.png", [580, 1220], member="mAddGoldBtn"),
   menu(
     item("ui/map/letter.png", [720, 1090], "touchMsgLetterBtn", member="m_MsgLetterNode"),
     item("ui/button/back.png", [80, 80], "touchBackBtn")),
   sprite("ui/map/msg_new.png", [755, 1120], member="m_MsgNewHint", visible=False),
 ]}}, "The level map scene: the map in m_MapScrollView, lives and gems with their shops, the inbox letter, back.")

# ---- unlock effects played on a newly opened level's button
write('par_ccb/map_unlock_light.ccbi', {
 "format": "fruit-interface", "version": 1,
 "timelines": [{"name": "Default Timeline", "duration": 0.85, "autoplay": True}],
 "root": {"class": "Sprite", "properties": {"picture": "ui/map/light_ring.png", "blend": "additive"},
   "animations": {"Default Timeline": {
     "scale": [{"time": 0, "value": 0.3, "easing": "out"}, {"time": 0.85, "value": 2.2}],
     "opacity": [{"time": 0, "value": 255}, {"time": 0.5, "value": 230}, {"time": 0.85, "value": 0}]}}}},
 "A light ring that widens and fades under a level button as the level opens.")
write('par_ccb/map_unlock_star.ccbi', {
 "format": "fruit-interface", "version": 1,
 "root": {"class": "ParticleSystem", "properties": {"totalParticles": 30, "emissionRate": 60, "duration": 0.4,
   "picture": "particle/sparkle.png", "additive": True, "positionType": "relative", "positionVariance": [20, 20],
   "life": [0.6, 0.2], "speed": [160, 40], "angle": [90, 180], "gravity": [0, -200],
   "startSize": [30, 8], "endSize": 6, "seed": 1313,
   "startColor": [255, 240, 140, 255], "endColor": [255, 200, 80, 0]}}},
 "Sparks bursting over a level button as the level opens.")
