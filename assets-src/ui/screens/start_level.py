# The level start dialog of the map.
from interface_kit import *

# Goal pictures sit in a 446 x 212 row node whose own points (83, 106) ... (363, 106) are the
# four goal points; each goal's amount is a child of its picture, so a hidden goal hides it.
def goal(slot, x):
    return sprite("items/swap/f1_1.png", [x, 106], member="n_AimSp%d" % slot, memberTarget="owner", children=[
        label("0", [60, 8], 28, member="n_AimLa%d" % slot, memberTarget="owner")])

write('ccbi/startLevelNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_medium.png", [0, 0]),
   sprite("ui/dialog/ribbon_orange.png", [0, 330]),
   {"class": "Node", "properties": {"position": [-300, 300], "contentSize": [600, 80], "anchor": [0, 0]}, "children": [
     sprite("ui/game/level_title.png", [215, 45], member="n_LevelSp", memberTarget="owner"),
     gold_label("1", [287, 45], 50, member="n_LevelLa", memberTarget="owner", anchor=[0, 0.5])]},
   sprite("ui/dialog/star_off.png", [-170, 190], scale=0.7),
   sprite("ui/dialog/star_off.png", [0, 210], scale=0.7),
   sprite("ui/dialog/star_off.png", [170, 190], scale=0.7),
   sprite("ui/dialog/star_on.png", [-170, 190], scale=0.7, member="s_StarSp1", memberTarget="owner", visible=False),
   sprite("ui/dialog/star_on.png", [0, 210], scale=0.7, member="s_StarSp2", memberTarget="owner", visible=False),
   sprite("ui/dialog/star_on.png", [170, 190], scale=0.7, member="s_StarSp3", memberTarget="owner", visible=False),
   label("Goals", [0, 66], 32, [255, 245, 220]),
   sprite("ui/dialog/inset_wide.png", [0, -50]),
   {"class": "Node", "properties": {"position": [-223, -156], "contentSize": [446, 212], "anchor": [0, 0]},
    "children": [goal(1, 83), goal(2, 176), goal(3, 270), goal(4, 363)]},
   label("", [0, -150], 24, member="m_BestScoreLa", memberTarget="owner", visible=False),
   # Shown on time-limited levels only: the dialog writes the seconds in.
   sprite("ui/game/clock.png", [-150, 124], member="n_TimedSp", memberTarget="owner", visible=False),
   label("", [-120, 124], 26, [255, 245, 220], member="n_TimedLa", memberTarget="owner", anchor=[0, 0.5], visible=False),
   menu(
     item("ui/button/play.png", [0, -250], "touchPlayBtn", "owner"),
     item("ui/button/invite.png", [-250, -250], "touchInviteBtn", "owner", scale=0.8),
     item("ui/button/close.png", [300, 330], "touchCloseBtn", "owner")),
 ])}, "The level start dialog: level number, goals n_AimSp1-4 with amounts n_AimLa1-4, stars s_StarSp1-3, play, invite, close.")
