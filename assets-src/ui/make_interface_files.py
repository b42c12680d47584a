#!/usr/bin/env python3
# Writes the screens' and dialogs' interface files and the mascot armature into Resources/
# (run from the repository root: python3 assets-src/ui/make_interface_files.py). The files are
# committed; edit here and run again rather than editing the output by hand.
import json, os
R = 'Resources/'
FONT = 'fonts/DejaVuSans-Bold.ttf'
def write(path, doc, comment):
    os.makedirs(os.path.dirname(R + path), exist_ok=True)
    with open(R + path, 'w') as f:
        f.write('// ' + comment + '\n' + json.dumps(doc, indent=1) + '\n')

def sprite(pic, pos, **kw):
    n = {"class": "Sprite", "properties": {"picture": pic, "position": pos}}
    for k, v in kw.items():
        if k in ('member', 'memberTarget', 'animations', 'children'): n[k] = v
        else: n["properties"][k] = v
    return n
def label(text, pos, size=32, color=[255,255,255], **kw):
    n = {"class": "Label", "properties": {"text": text, "font": FONT, "fontSize": size, "position": pos, "color": color,
         "outline": {"color": [90, 40, 10, 255], "width": 2}}}
    for k, v in kw.items():
        if k in ('member', 'memberTarget'): n[k] = v
        else: n["properties"][k] = v
    return n
def item(pic, pos, handler, target="root", children=None, **kw):
    n = {"class": "MenuItemImage", "handler": handler, "handlerTarget": target,
         "properties": {"normal": pic, "position": pos}}
    for k, v in kw.items():
        if k in ('member', 'memberTarget'): n[k] = v
        else: n["properties"][k] = v
    if children: n["children"] = children
    return n
def menu(*items, pos=[0, 0]):
    return {"class": "Menu", "properties": {"position": pos}, "children": list(items)}

dialog_timelines = [{"name": "appear", "duration": 0.3}, {"name": "disappear", "duration": 0.2}]
def dialog_root(children, y=640):
    return {"class": "Node", "properties": {"position": [400, y], "cascadeOpacity": True, "visible": False},
            "animations": {
                "appear": {"scale": [{"time": 0, "value": 0.6, "easing": "out"}, {"time": 0.3, "value": 1.0}],
                           "opacity": [{"time": 0, "value": 0}, {"time": 0.15, "value": 255}]},
                "disappear": {"scale": [{"time": 0, "value": 1.0, "easing": "in"}, {"time": 0.2, "value": 0.8}],
                              "opacity": [{"time": 0, "value": 255}, {"time": 0.2, "value": 0}]}},
            "children": children}

# ---- loading screen
write('ui/loading/loading.ccbi', {
 "format": "fruit-interface", "version": 1,
 "timelines": [{"name": "Default Timeline", "duration": 1.5, "autoplay": True, "next": "spin"},
               {"name": "spin", "duration": 1.0, "next": "spin"}],
 "root": {"class": "Node", "children": [
   sprite("ui/main/star-bg.jpg", [400, 640]),
   sprite("ui/main/logo.png", [400, 900], animations={"Default Timeline": {
       "scale": [{"time": 0, "value": 0.8, "easing": "out"}, {"time": 0.5, "value": 1.0}]}}),
   sprite("items/swap/f1_1.png", [400, 560], scale=1.3, animations={
       "Default Timeline": {"rotation": [{"time": 0, "value": 0}, {"time": 1.5, "value": 540}]},
       "spin": {"rotation": [{"time": 0, "value": 180}, {"time": 1.0, "value": 540}]}}),
   sprite("ui/loading/bar_bg.png", [400, 380]),
   sprite("ui/loading/bar_fill.png", [148, 380], anchor=[0, 0.5], animations={
       "Default Timeline": {"scale": [{"time": 0, "value": [0.02, 1]}, {"time": 1.5, "value": [1, 1]}]},
       "spin": {"scale": [{"time": 0, "value": [1, 1]}]}}),
   label("Loading...", [400, 310], 34),
 ]}}, "The loading screen: title art, a spinning fruit and a bar that fills while the game prepares.")

# ---- title
write('ccbi/GameMainLayer.ccbi', {
 "format": "fruit-interface", "version": 1,
 "root": {"class": "Layer", "custom": "GameMainLayer", "children": [
   sprite("ui/main/star-bg.jpg", [400, 640]),
   {"class": "ParticleSystem", "properties": {"tag": 777, "position": [400, 960], "totalParticles": 40,
     "emissionRate": 12, "duration": -1, "picture": "particle/sparkle.png", "additive": True,
     "positionType": "free", "positionVariance": [300, 120], "life": [1.6, 0.4], "speed": [20, 10],
     "angle": [90, 30], "startSize": [28, 8], "endSize": 4, "seed": 777,
     "startColor": [255, 250, 200, 255], "endColor": [255, 220, 120, 0]}},
   sprite("ui/main/logo.png", [400, 960]),
   menu(
     item("ui/button/play.png", [400, 600], "touchPlayBtn"),
     item("ui/button/friends.png", [400, 420], "touchFaceBookBtn"),
     item("ui/button/music.png", [160, 190], "touchMusicBtn"),
     item("ui/button/sound.png", [320, 190], "touchSoundBtn"),
     item("ui/button/more.png", [480, 190], "touchMoreBtn"),
     item("ui/button/rate.png", [640, 190], "touchRateBtn")),
   sprite("ui/button/off.png", [160, 190], member="m_MusicOffSp", visible=False),
   sprite("ui/button/off.png", [320, 190], member="m_SoundOffSp", visible=False),
 ]}}, "The title screen: play, the social button, and music, sound, more games and rating.")

# ---- settings
write('ccbi/settingNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_medium.png", [0, 0]),
   sprite("ui/dialog/ribbon_blue.png", [0, 330]),
   label("Paused", [0, 340], 44),
   label("Music", [-130, 200], 28), label("Sound", [130, 200], 28),
   label("Resume", [-130, -100], 28), label("Quit level", [130, -100], 28),
   menu(
     item("ui/button/music.png", [-130, 100], "touchMusicBtn", "owner"),
     item("ui/button/sound.png", [130, 100], "touchSoundBtn", "owner"),
     item("ui/button/resume.png", [-130, -200], "touchResumeBtn", "owner"),
     item("ui/button/quit.png", [130, -200], "touchQuitBtn", "owner")),
   sprite("ui/button/off.png", [-130, 100], member="m_MusicOffSp", memberTarget="owner", visible=False),
   sprite("ui/button/off.png", [130, 100], member="m_SoundOffSp", memberTarget="owner", visible=False),
   label("Quitting costs a life", [0, -320], 24, [255, 240, 210]),
 ])}, "The settings (pause) dialog of the play scene.")

# ---- lives shop
def buy_row(y, heart, btn, price_member, gold_member, handler, title):
    return [
      sprite("ui/buy/row_bg.png", [0, y]),
      sprite(heart, [-210, y]),
      label(title, [-40, y], 30),
      menu(item("ui/button/buy.png", [180, y], handler, "owner", member=btn, memberTarget="owner", scale=0.8,
                cascadeColor=True, children=[
                  sprite("ui/common/gem.png", [70, 50], member=gold_member, memberTarget="owner", scale=0.7),
                  label("0", [145, 50], 30, member=price_member, memberTarget="owner")])),
    ]
write('ccbi/GetEnergyNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_medium.png", [0, 0]),
   sprite("ui/dialog/ribbon_red.png", [0, 330]),
   label("More lives", [0, 340], 44),
   sprite("ui/buy/heart_big.png", [0, 180]),
   label("you have 0", [0, 70], 32, [255, 245, 220], member="mLeftEnergyExplainLa", memberTarget="owner"),
   label("+ 1 in 00:00", [0, 25], 28, [255, 245, 220], member="mLeftTimeExplainLa", memberTarget="owner"),
   *buy_row(-80, "ui/buy/heart_one.png", "mBuyOneBtn", "m_BuyOneEnergyCostLa", "mAddOneLifeGoldSp", "touchBuyOneBtn", "1 life"),
   *buy_row(-210, "ui/buy/heart_full.png", "mBuyFullBtn", "m_BuyFiveEnergyCostLa", "mAddFullLifeGoldSp", "touchBuyFullBtn", "Refill"),
   menu(item("ui/button/close.png", [300, 330], "touchCloseBtn", "owner"),
        item("ui/button/ask.png", [0, -320], "touchAskFriendBtn", "owner")),
   label("Ask friends", [150, -320], 24),
 ])}, "The lives shop: one life or a refill for gems, or ask friends.")

# ---- gem shop
rows = []
for pack in range(1, 7):
    y = 330 - (pack - 1) * 125
    rows.append({"class": "Node", "properties": {"tag": 700 + pack, "position": [0, y]}, "children": [
      sprite("ui/buy/row_bg.png", [0, 0]),
      sprite("ui/buy/diamond1.png", [-225, 0], tag=1001),
      label("+0%", [-225, 42], 22, [255, 255, 140], tag=1002),
      label("x0", [-40, 0], 34, tag=1003),
      {"class": "ParticleSystem", "properties": {"tag": 777, "position": [-225, 0], "totalParticles": 12,
        "emissionRate": 4, "duration": -1, "picture": "particle/sparkle.png", "additive": True,
        "positionVariance": [50, 35], "life": [1.0, 0.3], "speed": [6, 3], "startSize": [22, 6], "endSize": 2,
        "seed": 700 + pack, "startColor": [255, 255, 255, 255], "endColor": [180, 220, 255, 0]}},
      {"class": "Node", "properties": {"position": [0, 0]}, "children": [
        menu(item("ui/button/buy.png", [190, 0], "touchBuyGemsBtn", "owner", scale=0.75, name="buyPack%d" % pack))]},
      label("$0.00", [190, 0], 28, tag=1004),
    ]})
write('ccbi/GetDiamondsNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_large.png", [0, 0]),
   sprite("ui/dialog/ribbon_blue.png", [0, 470]),
   label("Gem shop", [0, 480], 44),
   *rows,
   menu(item("ui/button/close.png", [310, 470], "touchCloseBtn", "owner")),
 ])}, "The gem shop: six packs; rows 701-706 with picture 1001, bonus 1002, amount 1003, price 1004, sparkle 777.")

# ---- falling leaves over a modal dialog
write('par_ccb/tankuang_leaf.ccbi', {
 "format": "fruit-interface", "version": 1,
 "root": {"class": "ParticleSystem", "properties": {"totalParticles": 24, "emissionRate": 14, "duration": 1.2,
   "picture": "particle/leaf_1.png", "additive": True, "positionType": "free", "positionVariance": [380, 10],
   "life": [3.0, 0.6], "speed": [160, 50], "angle": [270, 25], "gravity": [0, -40],
   "startSize": [40, 10], "endSize": [30, 8], "autoRemove": True,
   "startColor": [255, 255, 255, 255], "endColor": [255, 255, 255, 0]}}},
 "Leaves falling from above the screen while a dialog opens.")

# ---- level map (a stand-in until the map is built)
write('ccbi/GameLevelLayer.ccbi', {
 "format": "fruit-interface", "version": 1,
 "root": {"class": "Layer", "custom": "GameLevelLayer", "children": [
   sprite("ui/map/mapbg1.jpg", [400, 0], anchor=[0.5, 0]),
   sprite("ui/map/hud_bar.png", [400, 1220]),
   sprite("ui/map/heart1.png", [70, 1220]),
   label("5", [150, 1220], 36, member="n_LifeNumLa"),
   sprite("ui/map/diamond1.png", [470, 1220]),
   label("0", [590, 1220], 36, member="n_GemNumLa"),
   menu(
     item("ui/map/more1.png", [230, 1220], "touchAddLifeBtn"),
     item("ui/map/more1.png", [720, 1220], "touchAddCoinBtn"),
     item("ui/button/btn_green.png", [400, 640], "touchPlayLevelBtn"),
     item("ui/button/back.png", [80, 80], "touchBackBtn")),
   label("Play", [400, 645], 44),
 ]}}, "The level map scene; for now the counters with their shops, back, and one button that plays the highest open level.")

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
