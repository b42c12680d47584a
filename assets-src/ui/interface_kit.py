# Builders shared by the screen scripts in screens/: nodes of the interface-file format and
# write(), which puts a file under Resources/ with its one-line comment.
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
        if k in ('member', 'memberTarget', 'children'): n[k] = v
        else: n["properties"][k] = v
    return n
# The level number beside the "Level" word art: the word's bold face, gold, with its dark outline.
GOLD, GOLD_OUTLINE = [255, 208, 40], [122, 76, 0, 255]
def gold_label(text, pos, size, **kw):
    n = label(text, pos, size, GOLD, **kw)
    n["properties"]["outline"] = {"color": GOLD_OUTLINE, "width": 3}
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
