# The first-play tutorial's text panel. The panel is opaque paper with dark text, so the
# message reads wherever it stands, lit fruit below included; its size keeps it on screen at
# every text position and clear of the cells the matching lessons light.
from interface_kit import *

W, H = 360, 140
write('csb/zhidao.csb', {
 "format": "fruit-layout", "version": 1,
 "root": {"type": "node", "name": "zhidao", "contentSize": [W, H], "anchor": [0.5, 0.5], "children": [
   {"type": "image", "name": "panel", "picture": "ui/help/panel.png", "position": [W / 2, H / 2]},
   {"type": "text", "name": "hintStr", "text": "", "font": FONT, "fontSize": 22,
    "areaSize": [W - 44, H - 36], "alignment": "center", "verticalAlignment": "center",
    "color": [96, 44, 12], "position": [W / 2, H / 2 + 2]},
 ]}}, "The tutorial's text panel: a paper panel and the step's message (hintStr).")
