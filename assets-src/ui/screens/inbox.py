# The message inbox of the map and its row layout.
from interface_kit import *

write('ccbi/fbMsgNode.ccbi', {
 "format": "fruit-interface", "version": 1, "timelines": dialog_timelines,
 "root": dialog_root([
   sprite("ui/dialog/panel_medium.png", [0, 0]),
   sprite("ui/dialog/ribbon_red.png", [0, 330]),
   label("Messages", [0, 340], 44),
   sprite("ui/dialog/inset_large.png", [0, 20], scale=[1.05, 1.42]),
   {"class": "ScrollView", "member": "m_MsgRect", "memberTarget": "owner",
    "properties": {"viewSize": [620, 500], "position": [-310, -230], "direction": "vertical"}},
   menu(item("ui/button/btn_green_small.png", [0, -310], "touchMsgAcceptBtn", "owner"),
        item("ui/button/close.png", [300, 330], "touchCloseBtn", "owner")),
   label("Accept", [0, -305], 30),
 ])}, "The message inbox: the rows in the scroll view m_MsgRect, accept the ticked rows, close.")

FONT_PLAIN = 'fonts/DejaVuSans-Bold.ttf'
doc = {"format": "fruit-layout", "version": 1,
 "root": {"type": "node", "name": "msgRow", "contentSize": [600, 100], "children": [
   {"type": "image", "name": "bg", "picture": "ui/msg/row_bg.png", "position": [300, 50], "scale": [1.0, 0.85]},
   {"type": "image", "name": "heart", "picture": "ui/msg/heart_small.png", "position": [50, 50]},
   # Left-aligned from beside the heart: the names are cut to end before the button.
   {"type": "text", "name": "xinxi", "text": "Friend\nSend you a heart!", "font": FONT_PLAIN, "fontSize": 22,
    "position": [96, 50], "anchor": [0, 0.5], "alignment": "left", "color": [90, 45, 10]},
   {"type": "button", "name": "redBtn", "normal": "ui/msg/btn_send.png", "position": [440, 50],
    "title": {"text": "Heart", "font": FONT_PLAIN, "fontSize": 24}},
   {"type": "checkbox", "name": "check", "box": "ui/msg/check_off.png", "tick": "ui/msg/check_on.png",
    "selected": False, "position": [560, 50]},
 ]}}
os.makedirs(R + 'csb', exist_ok=True)
with open(R + 'csb/msg.csb', 'w') as f:
    f.write('// One row of the message inbox: the text "xinxi", the heart button "redBtn", the check box "check".\n'
            + json.dumps(doc, indent=1) + '\n')
