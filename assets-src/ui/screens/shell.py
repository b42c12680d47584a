# The loading screen, the title, settings, the shops and the dialog leaves.
from interface_kit import *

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
   sprite("ui/buy/heart_big.png", [0, 200]),
   label("you have 0", [0, 95], 32, [255, 245, 220], member="mLeftEnergyExplainLa", memberTarget="owner"),
   label("+ 1 in 00:00", [0, 52], 28, [255, 245, 220], member="mLeftTimeExplainLa", memberTarget="owner"),
   *buy_row(-45, "ui/buy/heart_one.png", "mBuyOneBtn", "m_BuyOneEnergyCostLa", "mAddOneLifeGoldSp", "touchBuyOneBtn", "1 life"),
   *buy_row(-170, "ui/buy/heart_full.png", "mBuyFullBtn", "m_BuyFiveEnergyCostLa", "mAddFullLifeGoldSp", "touchBuyFullBtn", "Refill"),
   # The ask button and its label as one group, centred inside the frame above its edge.
   menu(item("ui/button/close.png", [300, 330], "touchCloseBtn", "owner"),
        item("ui/button/ask.png", [-95, -285], "touchAskFriendBtn", "owner", scale=0.8)),
   label("Ask friends", [-40, -285], 28, anchor=[0, 0.5]),
 ])}, "The lives shop: one life or a refill for gems, or ask friends.")

# ---- gem shop
rows = []
for pack in range(1, 7):
    y = 295 - (pack - 1) * 125
    rows.append({"class": "Node", "properties": {"tag": 700 + pack, "position": [0, y]}, "children": [
      sprite("ui/buy/row_bg.png", [0, 0]),
      sprite("ui/buy/diamond1.png", [-225, 0], tag=1001),
      # The amount with its bonus below it, clear of the picture and the row's edges.
      label("x0", [-40, 14], 34, tag=1003),
      label("+0%", [-40, -26], 24, [255, 224, 90], tag=1002),
      {"class": "ParticleSystem", "properties": {"tag": 777, "position": [-225, 0], "totalParticles": 12,
        "emissionRate": 4, "duration": -1, "picture": "particle/sparkle.png", "additive": True,
        "positionVariance": [50, 35], "life": [1.0, 0.3], "speed": [6, 3], "startSize": [22, 6], "endSize": 2,
        "seed": 700 + pack, "startColor": [255, 255, 255, 255], "endColor": [180, 220, 255, 0]}},
      {"class": "Node", "properties": {"position": [0, 0]}, "children": [
        menu(item("ui/button/buy.png", [190, 0], "touchBuyGemsBtn", "owner", scale=0.75, name="buyPack%d" % pack))]},
      # The price right of the button's cart mark.
      label("$0.00", [160, 0], 26, tag=1004, anchor=[0, 0.5]),
    ]})
write('ccbi/GetDiamondsNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_large.png", [0, 0]),
   sprite("ui/dialog/ribbon_blue.png", [0, 470]),
   label("Gem shop", [0, 480], 44),
   # The player's gems, and what a purchase just added, shown for a moment.
   sprite("ui/common/gem.png", [-60, 392], scale=0.6),
   label("0", [-30, 392], 32, [255, 245, 220], member="n_GemNumLa", memberTarget="owner", anchor=[0, 0.5]),
   label("", [150, 392], 32, [140, 230, 90], member="n_GemAddLa", memberTarget="owner", anchor=[0, 0.5], visible=False),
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
