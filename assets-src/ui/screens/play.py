# The play scene, its booster button, the booster selection effects and the mascot.
from interface_kit import *

# ---- booster button: one file, nested four times in the play scene; each copy binds its own
# members. The menu item is the slot's face; the lock shows when m_ToolShow is hidden.
TOOL_SIZE = 120
C = TOOL_SIZE / 2
write('ccbi/ToolBoxSp.ccbi', {
 "format": "fruit-interface", "version": 1,
 "root": {"class": "Sprite", "custom": "ToolBoxSp",
          "properties": {"picture": "ui/game/tool_slot.png"}, "children": [
   menu(item("ui/game/tool_slot.png", [C, C], "touchToolMenu")),
   sprite("ui/game/tool_lock.png", [C, C]),
   sprite("ui/game/tool_slot.png", [C, C], member="m_ToolShow", children=[
     sprite("ui/game/daoju1.png", [C, C + 8], member="m_ToolImage"),
     {"class": "Node", "member": "m_FlashCricle", "properties": {"position": [C, C]}},
     sprite("ui/game/tool_badge.png", [TOOL_SIZE - 22, TOOL_SIZE - 22], member="m_Cricle", children=[
       label("0", [22, 22], 26, member="m_NumLa")]),
     # The price with its pill and gem mark shows only while the stock is empty: the button
     # hides the price label, and its pill and mark with it.
     label("0", [46, 8], 24, member="m_BuyToolCostLa", anchor=[0, 0], children=[
       sprite("ui/game/tool_price.png", [14, 15], z=-1),
       sprite("ui/common/gem.png", [-18, 15], scale=0.45, member="mToolGoldSp")]),
   ]),
 ]}}, "A booster button of the play scene: face, picture, stock badge, price, selection holder; all inside its 120 x 120 box.")

# ---- selection effects of a booster button (added to its m_FlashCricle)
write('par_ccb/item_cycle.ccbi', {
 "format": "fruit-interface", "version": 1,
 "timelines": [{"name": "Default Timeline", "duration": 2.0, "autoplay": True, "next": "Default Timeline"}],
 "root": {"class": "Node", "children": [
   {"class": "Sprite", "properties": {"picture": "ui/game/tool_select.png", "position": [0, 0]},
    "animations": {"Default Timeline": {"rotation": [{"time": 0, "value": 0}, {"time": 2.0, "value": 360}]}}}]}},
 "The turning ring round a selected booster.")
write('par_ccb/item_btn_click.ccbi', {
 "format": "fruit-interface", "version": 1,
 "timelines": [{"name": "Default Timeline", "duration": 0.4, "autoplay": True}],
 "root": {"class": "Node", "children": [
   {"class": "Sprite", "properties": {"picture": "particle/ring.png", "position": [0, 0], "blend": "additive"},
    "animations": {"Default Timeline": {
      "scale": [{"time": 0, "value": 0.4, "easing": "out"}, {"time": 0.4, "value": 1.4}],
      "opacity": [{"time": 0, "value": 255}, {"time": 0.4, "value": 0}]}}}]}},
 "The flash when a booster is selected.")

# ---- play scene. The top panel (mHud, 800 x 230) holds the level title, the settings and
# gem buttons, the moves or seconds counter with the score, the goal panel, the progress bar
# and the mascot or the boss (placed by the layer); the booster tray sits under the board.
def goal_slot(i, x):
    return sprite("items/swap/f1_1.png", [x, 135], scale=0.7, member="n_AimSp%d" % i, children=[
        label("0/0", [45, -12], 30, member="n_AimLa%d" % i),
        sprite("ui/game/tick.png", [72, 18], member="n_AimRight%d" % i)])

def tool_box(i, x):
    return {"class": "File", "file": "ccbi/ToolBoxSp.ccbi", "properties": {"position": [x, 120], "tag": 2000 + i}}

hud = sprite("ui/game/top_panel.png", [400, 1165], member="mHud", z=1, children=[
  menu(item("ui/button/settings.png", [40, 192], "touchSettingBtn", scale=0.55),
       item("ui/button/plus.png", [210, 200], "touchAddCoinBtn", scale=0.6)),
  sprite("ui/game/level_title.png", [300, 188], member="mLevelSp"),
  gold_label("0", [372, 188], 46, member="mLevelLa", anchor=[0, 0.5]),
  sprite("ui/common/gem.png", [92, 200], scale=0.5, member="n_JinBiLanSp"),
  label("0", [114, 200], 28, member="n_GemNumLa", anchor=[0, 0.5]),
  sprite("ui/game/moves_bg.png", [100, 88], scale=0.75, member="m_MoveSp", children=[
    label("0", [75, 75], 60, member="mMoveLa")]),
  sprite("ui/game/time_bg.png", [100, 88], scale=0.75, member="m_TimeSp", visible=False, children=[
    label("0", [75, 75], 60, member="mTimeLa")]),
  sprite("ui/game/star_mark.png", [52, 22], scale=0.6),
  label("0", [70, 22], 26, member="mScoreLa", anchor=[0, 0.5]),
  {"class": "Node", "member": "n_TargetBox", "properties": {"position": [0, 0]}, "children": [
    goal_slot(1, 245), goal_slot(2, 335), goal_slot(3, 425), goal_slot(4, 515)]},
  # The bar's own picture turns transparent at set-up (the fill grows over it): the trough
  # below shows the empty bar from the start.
  sprite("ui/game/progress_bg.png", [380, 36]),
  sprite("ui/game/progress_bg.png", [380, 36], member="n_progress_bar"),
  sprite("ui/game/star_mark_off.png", [0, 0], member="xing01", z=2),
  sprite("ui/game/star_mark_off.png", [0, 0], member="xing02", z=2),
  sprite("ui/game/star_mark_off.png", [0, 0], member="xing03", z=2),
])

write('ccbi/GamePlayLayer.ccbi', {
 "format": "fruit-interface", "version": 1,
 "timelines": [{"name": "disappear", "duration": 0.3}],
 "root": {"class": "Layer", "custom": "GamePlayLayer", "properties": {"cascadeOpacity": True},
  "animations": {"disappear": {"opacity": [{"time": 0, "value": 255}, {"time": 0.3, "value": 0}]}},
  "children": [
   sprite("ui/game/play_bg.jpg", [400, 640], member="m_PlayBgSp", z=0),
   {"class": "Layer", "member": "m_BoxLayer", "properties": {"z": 3}},
   {"class": "LayerColor", "member": "m_ToolMask", "properties": {"contentSize": [800, 1280], "color": [0, 0, 0], "opacity": 120, "visible": False, "z": 2}},
   {"class": "LayerColor", "member": "m_SuperMask", "properties": {"contentSize": [800, 1280], "color": [0, 0, 0], "opacity": 90, "visible": False, "z": 2}},
   hud,
   {"class": "Node", "properties": {"position": [0, 0], "z": 1}, "children": [
     tool_box(1, 190), tool_box(2, 330), tool_box(3, 470), tool_box(4, 610)]},
 ]}},
 "The play scene: background, board box, veils, top panel and booster tray.")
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
