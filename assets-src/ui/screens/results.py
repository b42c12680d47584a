# The play scene's banners, the out-of-moves offer, the won and lost dialogs and the star burst.
from interface_kit import *

# ---- banners: one picture that swoops in, holds and fades; the no-possible-move banner,
# shown again on later needs, ends hidden
def banner(path, pic, comment, hold=1.1, ends_hidden=False):
    end = 0.25 + hold + 0.25
    anim = {"scale": [{"time": 0, "value": 0.2, "easing": "out"}, {"time": 0.25, "value": 1.0},
                      {"time": 0.25 + hold, "value": 1.0, "easing": "in"}, {"time": end, "value": 1.2}],
            "opacity": [{"time": 0, "value": 0}, {"time": 0.15, "value": 255},
                        {"time": 0.25 + hold, "value": 255}, {"time": end, "value": 0}]}
    if ends_hidden:
        anim["visible"] = [{"time": 0, "value": True}, {"time": end, "value": False}]
    write(path, {
     "format": "fruit-interface", "version": 1,
     "timelines": [{"name": "appear", "duration": end}, {"name": "disappear", "duration": 0.1}],
     "root": {"class": "Node", "properties": {"position": [400, 640]}, "children": [
        sprite("ui/hint/banner.png", [0, 0], animations={"appear": anim}),
        sprite(pic, [0, 0], animations={"appear": anim})]}}, comment)

banner('ccbi/hint/completed.ccbi', "ui/hint/completed.png", "Banner: the level is completed.")
banner('ccbi/hint/supertime.ccbi', "ui/hint/supertime.png", "Banner: super star time begins.")
banner('ccbi/hint/leftFiveStep.ccbi', "ui/hint/moves5.png", "Banner: five moves left.", hold=0.8)
banner('ccbi/hint/leftTenSec.ccbi', "ui/hint/sec10.png", "Banner: ten seconds left.", hold=0.8)
banner('ccbi/hint/great.ccbi', "ui/hint/great.png", "Banner: a great removal.", hold=0.6)
banner('ccbi/hint/no_possible.ccbi', "ui/hint/no_possible.png",
       "Banner: no move is possible, the board is dealt again; ends hidden, shown again when needed.",
       ends_hidden=True)

# ---- the out-of-moves offer
write('ccbi/hint/no_more_move.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_small.png", [0, 0]),
   sprite("ui/dialog/ribbon_orange.png", [0, 230]),
   label("Out of moves!", [0, 240], 40, member="n_NoMoreTitleLa", memberTarget="owner"),
   sprite("ui/dialog/inset_wide.png", [0, 70]),
   sprite("ui/prompt/f2.png", [-170, 70], member="n_NoMoveCostSp", memberTarget="owner"),
   label("Keep playing?", [60, 70], 34, [255, 245, 220]),
   menu(item("ui/button/buy.png", [0, -70], "touchBuyMoveBtn", "owner", children=[
          sprite("ui/common/gem.png", [80, 50], member="mNoMoreCostGoldSp", memberTarget="owner", scale=0.7),
          label("0", [160, 50], 32, member="n_NoMoveCostLa", memberTarget="owner")]),
        item("ui/button/endgame.png", [0, -180], "touchEndGameBtn", "owner", children=[
          label("Give up", [150, 50], 32)])),
 ])}, "The out-of-moves offer: 5 more moves (or 15 seconds) for gems, or end the level.")

# ---- the won and lost dialogs
def caption(y):
    # The level caption and number inside a box as wide as the panel: the dialog centres them.
    return {"class": "Node", "properties": {"position": [-300, y - 30], "anchor": [0, 0], "contentSize": [600, 60]},
            "children": [
        sprite("ui/game/level_title.png", [180, 30], member="n_LevelSp", memberTarget="owner", anchor=[0, 0.5]),
        gold_label("0", [347, 30], 50, member="n_LevelLa", memberTarget="owner", anchor=[0, 0.5])]}

def goal_slot(slot, x, y, marks):
    children = [label("0/0", [40, -14], 26, member="n_AimLa%d" % slot, memberTarget="owner")]
    if marks:
        children += [sprite("ui/dialog/goal_ok.png", [80, 75], tag=401, visible=False),
                     sprite("ui/dialog/goal_no.png", [80, 75], tag=402, visible=False)]
    else:
        children += [sprite("ui/game/tick.png", [80, 75], member="n_GouSp%d" % slot, memberTarget="owner")]
    return sprite("items/swap/f1_1.png", [x, y], member="n_AimSp%d" % slot, memberTarget="owner", scale=0.9,
                  children=children)

def goal_panel(y, marks):
    return [sprite("ui/dialog/inset_wide.png", [0, y]),
            *[goal_slot(s, -210 + (s - 1) * 140, y + 10, marks) for s in range(1, 5)]]

def score_row(y):
    return [label("Score", [-90, y], 32, [255, 245, 220]),
            label("0", [20, y], 40, member="n_ScoreLa", memberTarget="owner", anchor=[0, 0.5])]

write('ccbi/succeedNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_medium.png", [0, 0]),
   sprite("ui/dialog/ribbon_green.png", [0, 330]),
   label("Well done!", [0, 340], 44),
   caption(230),
   *[sprite("ui/dialog/star_off.png", [x, y], scale=s) for x, y, s in ((-170, 90, 0.8), (0, 120, 1.0), (170, 90, 0.8))],
   *[sprite("ui/dialog/star_on.png", [x, y], scale=s, member="s_StarSp%d" % k, memberTarget="owner", visible=False)
     for k, (x, y, s) in enumerate(((-170, 90, 0.8), (0, 120, 1.0), (170, 90, 0.8)), 1)],
   *score_row(-20),
   *goal_panel(-140, False),
   menu(item("ui/button/retry.png", [-190, -290], "touchRetryBtn", "owner"),
        item("ui/button/next.png", [0, -290], "touchNextBtn", "owner"),
        item("ui/button/invite.png", [190, -290], "touchInviteBtn", "owner")),
 ])}, "The level-won dialog: level, stars s_StarSp1-3, score, goals n_AimSp/n_AimLa/n_GouSp 1-4; retry, next, invite.")

write('ccbi/failedNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_medium.png", [0, 0]),
   sprite("ui/dialog/ribbon_red.png", [0, 330]),
   label("Level failed", [0, 340], 44),
   caption(230),
   label("You lost a life", [0, 130], 30, [255, 245, 220]),
   *score_row(40),
   *goal_panel(-110, True),
   menu(item("ui/button/retry.png", [-190, -290], "touchRetryBtn", "owner"),
        item("ui/button/home.png", [0, -290], "touchHomeBtn", "owner"),
        item("ui/button/invite.png", [190, -290], "touchInviteBtn", "owner")),
 ])}, "The level-lost dialog: level, score, goals n_AimSp/n_AimLa 1-4 with marks 401 (reached) and 402 (missed); retry, home, invite.")

# ---- the burst on a star as it pops in
write('par_ccb/star_in_star.ccbi', {
 "format": "fruit-interface", "version": 1,
 "timelines": [{"name": "Default Timeline", "duration": 0.7, "autoplay": True}],
 "root": {"class": "Node", "children": [
   sprite("particle/ring.png", [0, 0], blend="additive", animations={"Default Timeline": {
       "scale": [{"time": 0, "value": 0.3, "easing": "out"}, {"time": 0.7, "value": 1.6}],
       "opacity": [{"time": 0, "value": 255}, {"time": 0.7, "value": 0}]}}),
   sprite("particle/star.png", [0, 0], blend="additive", animations={"Default Timeline": {
       "scale": [{"time": 0, "value": 0.5, "easing": "out"}, {"time": 0.25, "value": 1.8}, {"time": 0.7, "value": 0.8}],
       "opacity": [{"time": 0, "value": 255}, {"time": 0.25, "value": 255}, {"time": 0.7, "value": 0}]}}),
 ]}}, "A burst on a star of the won dialog as it pops in.")
