# The level map scene.
from interface_kit import *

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
