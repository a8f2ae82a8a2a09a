#!/usr/bin/env python3
"""Writes the playground's pictures (SVG) and skeletons (JSON) under data/game07_playground/.

Run from the repository root after changing a shape or a colour; the output is committed.
"""
import json
import os

ROOT = os.path.join("data", "game07_playground", "source")
SRC = "game07_playground/source/"
TOKENS = ["tami", "ruvo", "reeta", "pim"]
# hair, shirt, mower deck
COLOURS = {
    "tami": ("#ff8c42", "#ff5d8f", "#e8413c"),
    "ruvo": ("#3d5bd9", "#3ec1d3", "#2f8fe8"),
    "reeta": ("#9b4dde", "#ffcd3c", "#f08bd0"),
    "pim": ("#2e9e49", "#ff9f1c", "#7cc242"),
}
SKIN = "#ffd9b3"
INK = "#4a3020"


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n'


# ---------------------------------------------------------------- character parts
def face(happy=True, surprised=False):
    eyes = f'<circle cx="22" cy="24" r="5" fill="{INK}"/><circle cx="48" cy="24" r="5" fill="{INK}"/>'
    if surprised:
        mouth = f'<ellipse cx="35" cy="42" rx="6" ry="8" fill="{INK}"/>'
    elif happy:
        mouth = f'<path d="M24 38 Q35 50 46 38" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    else:
        mouth = f'<path d="M25 46 Q35 36 45 46" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
        eyes = (f'<path d="M16 26 L28 22" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="M54 26 L42 22" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    cheeks = '<circle cx="12" cy="36" r="5" fill="#ff9aa2" opacity="0.8"/><circle cx="58" cy="36" r="5" fill="#ff9aa2" opacity="0.8"/>'
    return svg(70, 56, eyes + mouth + cheeks)


def head(token):
    hair = COLOURS[token][0]
    extra = {
        "tami": f'<circle cx="14" cy="40" r="14" fill="{hair}"/><circle cx="106" cy="40" r="14" fill="{hair}"/>',
        "ruvo": f'<path d="M40 10 L52 -2 L60 12 Z" fill="{hair}"/>',
        "reeta": f'<circle cx="60" cy="8" r="12" fill="{hair}"/>',
        "pim": f'<path d="M60 6 Q74 -6 80 10" fill="none" stroke="{hair}" stroke-width="6"/>',
    }[token]
    return svg(120, 120, extra + f'<circle cx="60" cy="64" r="48" fill="{SKIN}" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M14 56 Q20 14 60 14 Q100 14 106 56 Q84 38 60 40 Q36 38 14 56 Z" fill="{hair}"/>')


def back_of_head(token):
    hair = COLOURS[token][0]
    return svg(120, 120, f'<circle cx="60" cy="64" r="48" fill="{hair}" stroke="{INK}" stroke-width="3"/>')


def body(token):
    shirt = COLOURS[token][1]
    return svg(100, 110, f'<path d="M20 10 Q50 0 80 10 L92 100 Q50 112 8 100 Z" fill="{shirt}" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="50" cy="50" r="9" fill="#ffffff" opacity="0.7"/>')


def limb(colour):
    return svg(30, 80, f'<rect x="4" y="2" width="22" height="72" rx="11" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="15" cy="68" r="10" fill="{SKIN}" stroke="{INK}" stroke-width="2"/>')


def tear():
    return svg(20, 30, '<path d="M10 2 Q18 18 10 28 Q2 18 10 2 Z" fill="#6ec6ff"/>')


def mower_deck(token):
    deck = COLOURS[token][2]
    return svg(160, 90, f'<rect x="6" y="20" width="148" height="56" rx="24" fill="{deck}" stroke="{INK}" stroke-width="4"/>'
               f'<rect x="30" y="6" width="100" height="24" rx="10" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="80" cy="48" r="10" fill="#ffe066" stroke="{INK}" stroke-width="3"/>')


def wheel():
    return svg(50, 50, f'<circle cx="25" cy="25" r="21" fill="#3a3a3a" stroke="{INK}" stroke-width="3"/>'
               '<circle cx="25" cy="25" r="8" fill="#cfcfcf"/><rect x="22" y="6" width="6" height="12" fill="#cfcfcf"/>')


def glow():
    return svg(200, 200, '<circle cx="100" cy="100" r="92" fill="#fff27a" opacity="0.55"/>'
               '<path d="M110 20 L70 110 L100 110 L86 180 L134 86 L104 86 Z" fill="#ffd000" opacity="0.8"/>')


def write_character_parts(token):
    folder = f"export/common/parts/{token}_"
    write(folder + "head.svg", head(token))
    write(folder + "head_back.svg", back_of_head(token))
    write(folder + "body.svg", body(token))
    write(folder + "arm.svg", limb(COLOURS[token][1]))
    write(folder + "leg.svg", limb("#4a4a7a"))
    write(folder + "deck.svg", mower_deck(token))
    write(f"export/common/parts/{token}_face_happy.svg", face(True))
    write(f"export/common/parts/{token}_face_sad.svg", face(False))
    write(f"export/common/parts/{token}_face_wow.svg", face(True, True))


def part(token, name, size, x=0.0, y=0.0, pivot=(0.5, 0.5), rotation=0):
    return {"picture": SRC + f"export/common/parts/{token}_{name}", "size": size, "x": x, "y": y,
            "rotation": rotation, "pivot": list(pivot)}


def shared(name, size, x=0.0, y=0.0, pivot=(0.5, 0.5)):
    return {"picture": SRC + f"export/common/parts/{name}", "size": size, "x": x, "y": y, "pivot": list(pivot)}


# ---------------------------------------------------------------- the standing figure
def figure(token):
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 0.7},
        {"name": "body", "parent": "hip"},
        {"name": "head", "parent": "body", "y": 0.95},
        {"name": "arm_l", "parent": "body", "x": -0.42, "y": 0.85, "rotation": -20},
        {"name": "arm_r", "parent": "body", "x": 0.42, "y": 0.85, "rotation": 20},
        {"name": "leg_l", "parent": "hip", "x": -0.2, "y": 0.05},
        {"name": "leg_r", "parent": "hip", "x": 0.2, "y": 0.05},
        {"name": "tear", "parent": "head", "x": 0.35, "y": 0.45},
    ]
    slots = [
        {"name": "leg_l", "bone": "leg_l", "attachment": "leg"},
        {"name": "leg_r", "bone": "leg_r", "attachment": "leg"},
        {"name": "arm_l", "bone": "arm_l", "attachment": "arm"},
        {"name": "arm_r", "bone": "arm_r", "attachment": "arm"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "face", "bone": "head", "attachment": "face_happy"},
        {"name": "tear", "bone": "tear", "attachment": None},
    ]
    attachments = {
        "leg": part(token, "leg", [0.3, 0.8], pivot=(0.5, 1)),
        "arm": part(token, "arm", [0.3, 0.8], pivot=(0.5, 1)),
        "body": part(token, "body", [1.0, 1.1], pivot=(0.5, 0)),
        "head": part(token, "head", [1.2, 1.2], y=0.55),
        "face_happy": part(token, "face_happy", [0.7, 0.56], y=0.5),
        "face_sad": part(token, "face_sad", [0.7, 0.56], y=0.5),
        "face_wow": part(token, "face_wow", [0.7, 0.56], y=0.5),
        "tear": shared("tear", [0.2, 0.3]),
    }

    def anim(name, duration, bones_, slots_=None):
        a = {"name": name, "duration": duration, "bones": bones_}
        if slots_:
            a["slots"] = slots_
        return a

    def keys(*pairs, field="angle"):
        return [{"time": t, field: v, "curve": "easeInOut"} for t, v in pairs]

    def hop(duration, height, n=1):
        out = []
        for i in range(n):
            t0 = duration * i / n
            out += [{"time": t0, "x": 0, "y": 0, "curve": "easeOut"},
                    {"time": t0 + duration / n / 2, "x": 0, "y": height, "curve": "easeIn"}]
        out.append({"time": duration, "x": 0, "y": 0})
        return out

    face_key = lambda n: {"face": {"attachment": [{"time": 0, "name": n}]}}
    animations = [
        anim("01_mini_contents/idle_01", 1.0, {
            "body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeInOut"}, {"time": 0.5, "x": 1.03, "y": 0.97, "curve": "easeInOut"}, {"time": 1, "x": 1, "y": 1}]},
            "head": {"rotate": keys((0, 0), (0.5, 4), (1, 0))}}, face_key("face_happy")),
        anim("01_mini_contents/idle_02", 1.67, {
            "arm_r": {"rotate": keys((0, 0), (0.3, 130), (0.6, 100), (0.9, 130), (1.2, 100), (1.67, 0))},
            "head": {"rotate": keys((0, 0), (0.4, -8), (1.2, -8), (1.67, 0))}}, face_key("face_wow")),
        anim("02_opening/pose", 1.0, {
            "arm_l": {"rotate": keys((0, -150), (0.5, -140), (1, -150))},
            "arm_r": {"rotate": keys((0, 60), (0.5, 70), (1, 60))},
            "hip": {"translate": hop(1.0, 0.1)}}, face_key("face_happy")),
        anim("06_ending/joy", 0.8, {
            "hip": {"translate": hop(0.8, 0.45)},
            "arm_l": {"rotate": keys((0, -140), (0.4, -160), (0.8, -140))},
            "arm_r": {"rotate": keys((0, 140), (0.4, 160), (0.8, 140))}}, face_key("face_happy")),
        anim("06_ending/sad", 2.0, {
            "head": {"rotate": keys((0, -6), (1, -12), (2, -6)), "translate": [{"time": 0, "x": 0, "y": -0.12}]},
            "arm_l": {"rotate": [{"time": 0, "angle": 18}]},
            "arm_r": {"rotate": [{"time": 0, "angle": -18}]},
            "tear": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.2, "x": 0, "y": -0.5}, {"time": 2, "x": 0, "y": -0.5}]}},
            {"face": {"attachment": [{"time": 0, "name": "face_sad"}]},
             "tear": {"attachment": [{"time": 0, "name": "tear"}],
                      "color": [{"time": 0, "color": "#ffffffff"}, {"time": 1.2, "color": "#ffffffff"}, {"time": 1.6, "color": "#ffffff00"}]}}),
    ]
    for i, n in enumerate((2, 3, 1)):
        animations.append(anim(f"01_mini_contents/passion_0{i + 1}", 1.5, {
            "hip": {"translate": hop(1.5, 0.5, n)},
            "arm_l": {"rotate": keys((0, -20), (0.3, -150), (1.5, -150))},
            "arm_r": {"rotate": keys((0, 20), (0.3, 150), (1.5, 150))}}, face_key("face_wow")))
    return {"name": "mini_figure_" + token, "size": [1.4, 2.6], "bones": bones, "slots": slots,
            "attachments": attachments, "skins": [{"name": "default"}], "animations": animations}


# ---------------------------------------------------------------- the mower
def mower(token):
    bones = [
        {"name": "root"},
        {"name": "facing", "parent": "root"},
        {"name": "deck", "parent": "facing", "y": 0.35},
        {"name": "wheel_b", "parent": "deck", "x": -0.5, "y": -0.2},
        {"name": "wheel_f", "parent": "deck", "x": 0.5, "y": -0.2},
        {"name": "rider", "parent": "deck", "y": 0.25},
        {"name": "head", "parent": "rider", "y": 0.6},
        {"name": "arm", "parent": "rider", "x": 0.25, "y": 0.5, "rotation": 60},
        {"name": "glow", "parent": "root", "y": 0.8},
    ]
    slots = [
        {"name": "glow", "bone": "glow", "attachment": None},
        {"name": "rider", "bone": "rider", "attachment": "body"},
        {"name": "arm", "bone": "arm", "attachment": "arm"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "face", "bone": "head", "attachment": "face_happy"},
        {"name": "deck", "bone": "deck", "attachment": "deck"},
        {"name": "wheel_b", "bone": "wheel_b", "attachment": "wheel"},
        {"name": "wheel_f", "bone": "wheel_f", "attachment": "wheel"},
    ]
    attachments = {
        "glow": shared("glow", [1.9, 1.9]),
        "body": part(token, "body", [0.55, 0.6], pivot=(0.5, 0)),
        "arm": part(token, "arm", [0.18, 0.45], pivot=(0.5, 1)),
        "head": part(token, "head", [0.75, 0.75], y=0.3),
        "head_back": part(token, "head_back", [0.75, 0.75], y=0.3),
        "face_happy": part(token, "face_happy", [0.44, 0.35], y=0.27),
        "face_wow": part(token, "face_wow", [0.44, 0.35], y=0.27),
        "face_sad": part(token, "face_sad", [0.44, 0.35], y=0.27),
        "deck": part(token, "deck", [1.5, 0.85]),
        "wheel": shared("wheel", [0.42, 0.42]),
    }
    # Sideways the mower is seen in profile, flipped for "l"; up and down the board it is
    # narrower and shows the rider's face ("fb") or the back of the head ("b").
    facing = {"r": (1, 1), "l": (-1, 1), "b": (0.78, 1), "fb": (0.78, 1)}
    animations = []

    def base(direction, face_name):
        sx, sy = facing[direction]
        head_name = "head_back" if direction == "b" else "head"
        return ({"facing": {"scale": [{"time": 0, "x": sx, "y": sy}]}},
                {"head": {"attachment": [{"time": 0, "name": head_name}]},
                 "face": {"attachment": [{"time": 0, "name": None if direction == "b" else face_name}]}})

    def spin(duration, turns):
        return {"rotate": [{"time": 0, "angle": 0}, {"time": duration, "angle": -360 * turns}]}

    for d in facing:
        b, s = base(d, "face_happy")
        b.update({"deck": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "easeInOut"}, {"time": 0.5, "x": 0, "y": 0.03, "curve": "easeInOut"}, {"time": 1, "x": 0, "y": 0}]}})
        animations.append({"name": "idle_" + d, "duration": 1.0, "bones": b, "slots": s})

        b, s = base(d, "face_happy")
        b.update({"wheel_b": spin(0.5, 1), "wheel_f": spin(0.5, 1),
                  "deck": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.125, "x": 0, "y": 0.05}, {"time": 0.25, "x": 0, "y": 0}, {"time": 0.375, "x": 0, "y": 0.05}, {"time": 0.5, "x": 0, "y": 0}],
                           "rotate": [{"time": 0, "angle": -3}]},
                  "arm": {"rotate": [{"time": 0, "angle": 30}, {"time": 0.25, "angle": 50}, {"time": 0.5, "angle": 30}]}})
        animations.append({"name": "walk_" + d, "duration": 0.5, "bones": b, "slots": s})

        b, s = base(d, "face_wow")
        b.update({"wheel_b": spin(0.3, 2), "wheel_f": spin(0.3, 2),
                  "glow": {"scale": [{"time": 0, "x": 0.9, "y": 0.9}, {"time": 0.15, "x": 1.1, "y": 1.1}, {"time": 0.3, "x": 0.9, "y": 0.9}]},
                  "deck": {"rotate": [{"time": 0, "angle": -6}]}})
        s["glow"] = {"attachment": [{"time": 0, "name": "glow"}]}
        animations.append({"name": "light_" + d, "duration": 0.3, "bones": b, "slots": s})

        b, s = base(d, "face_wow")
        b.update({"deck": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "easeOut"}, {"time": 0.25, "x": 0, "y": 0.35, "curve": "easeIn"}, {"time": 0.5, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": 0}]},
                  "head": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 1.15, "y": 1.15}, {"time": 0.8, "x": 1, "y": 1}]},
                  "arm": {"rotate": [{"time": 0, "angle": 60}, {"time": 0.25, "angle": 150}, {"time": 0.8, "angle": 60}]}})
        animations.append({"name": "wow_" + d, "duration": 0.8, "bones": b, "slots": s})

        b, s = base(d, "face_sad")
        b.update({"facing": {"scale": [{"time": 0, "x": facing[d][0], "y": 1}],
                             "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.15, "x": -0.25 if d != "l" else 0.25, "y": 0.1}, {"time": 0.6, "x": 0, "y": 0}, {"time": 1.0, "x": 0, "y": 0}]},
                  "deck": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.15, "angle": 12}, {"time": 0.3, "angle": -8}, {"time": 0.45, "angle": 5}, {"time": 0.6, "angle": 0}]},
                  "head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": -15}, {"time": 0.5, "angle": 15}, {"time": 0.8, "angle": 0}]}})
        animations.append({"name": "hedgehog_" + d, "duration": 1.0, "bones": b, "slots": s})

    b, s = base("fb", "face_happy")
    b.update({"rider": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "easeOut"}, {"time": 0.3, "x": 0, "y": 0.4, "curve": "easeIn"}, {"time": 0.6, "x": 0, "y": 0}]},
              "arm": {"rotate": [{"time": 0, "angle": 150}, {"time": 0.3, "angle": 175}, {"time": 0.6, "angle": 150}]}})
    animations.append({"name": "ending_01_fb", "duration": 0.6, "bones": b, "slots": s})
    b, s = base("fb", "face_sad")
    b.update({"head": {"rotate": [{"time": 0, "angle": -8}, {"time": 1, "angle": 8}, {"time": 2, "angle": -8}],
                       "translate": [{"time": 0, "x": 0, "y": -0.08}]},
              "arm": {"rotate": [{"time": 0, "angle": 10}]}})
    animations.append({"name": "ending_02_fb", "duration": 2.0, "bones": b, "slots": s})
    return {"name": f"mini_grass_c_{token}_SkeletonData", "size": [1.6, 1.7], "bones": bones, "slots": slots,
            "attachments": attachments, "skins": [{"name": "default"}], "animations": animations}


# ---------------------------------------------------------------- lawn pieces
def grass_tile():
    tall = svg(180, 180, '<rect x="0" y="0" width="180" height="180" fill="#5fbf45"/>'
               + "".join(f'<path d="M{x} 170 Q{x + 6} 110 {x + 2} 70" stroke="#3f9a2f" stroke-width="7" fill="none" stroke-linecap="round"/>'
                         for x in range(14, 180, 26))
               + '<rect x="1" y="1" width="178" height="178" fill="none" stroke="#4aa537" stroke-width="2"/>')
    short = svg(180, 180, '<rect x="0" y="0" width="180" height="180" fill="#b6e27a"/>'
                '<path d="M0 45 L180 45 M0 90 L180 90 M0 135 L180 135" stroke="#a4d468" stroke-width="14"/>'
                '<rect x="1" y="1" width="178" height="178" fill="none" stroke="#9fcf63" stroke-width="2"/>')
    write("05_mini_grass/parts/grass_tall.svg", tall)
    write("05_mini_grass/parts/grass_short.svg", short)
    pic = lambda n: {"picture": SRC + "05_mini_grass/parts/" + n, "size": [1.8, 1.8]}
    data = {
        "name": "mini_grass_tile", "size": [1.8, 1.8],
        "bones": [{"name": "root"}, {"name": "blades", "parent": "root"}],
        "slots": [{"name": "short", "bone": "root", "attachment": "short"},
                  {"name": "tall", "bone": "blades", "attachment": "tall"}],
        "attachments": {"short": pic("grass_short"), "tall": pic("grass_tall")},
        "skins": [{"name": "default"}],
        "animations": [
            {"name": "idle_01", "duration": 2.0, "bones": {"blades": {"scale": [
                {"time": 0, "x": 1, "y": 1, "curve": "easeInOut"}, {"time": 1, "x": 1, "y": 0.96, "curve": "easeInOut"}, {"time": 2, "x": 1, "y": 1}]}},
             "slots": {"tall": {"color": [{"time": 0, "color": "#ffffffff"}]}}},
            {"name": "idle_02", "duration": 1.0, "bones": {},
             "slots": {"tall": {"attachment": [{"time": 0, "name": None}]}}},
        ]}
    write("05_mini_grass/mini_grass_tile.json", json.dumps(data, indent=1))


def hedgehog():
    mound = svg(150, 60, '<ellipse cx="75" cy="40" rx="70" ry="20" fill="#8a5a3b"/><ellipse cx="75" cy="34" rx="52" ry="12" fill="#6e4428"/>')
    spikes = "".join(f'<path d="M{20 + i * 14} 60 L{26 + i * 14} 8 L{34 + i * 14} 60 Z" fill="#6b4a2e"/>' for i in range(8))
    body = svg(150, 120, spikes + '<ellipse cx="75" cy="78" rx="62" ry="40" fill="#8c6239" stroke="#4a3020" stroke-width="3"/>'
               '<ellipse cx="112" cy="88" rx="28" ry="22" fill="#f2cfa0"/><circle cx="112" cy="80" r="5" fill="#2a1a10"/>'
               '<circle cx="138" cy="92" r="6" fill="#2a1a10"/>')
    write("05_mini_grass/parts/hedgehog_mound.svg", mound)
    write("05_mini_grass/parts/hedgehog_body.svg", body)
    pic = lambda n, size, pivot: {"picture": SRC + "05_mini_grass/parts/" + n, "size": size, "pivot": pivot}
    down = [{"time": 0, "x": 0, "y": -0.8}]
    data = {
        "name": "mini_grass_hedgehog", "size": [1.5, 1.3],
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.2}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "mound", "bone": "root", "attachment": "mound"}],
        "attachments": {"mound": pic("hedgehog_mound", [1.5, 0.6], [0.5, 0]), "body": pic("hedgehog_body", [1.5, 1.2], [0.5, 0])},
        "skins": [{"name": "default"}],
        "animations": [
            {"name": "idle", "duration": 1.0, "bones": {"body": {"translate": down}},
             "slots": {"body": {"color": [{"time": 0, "color": "#ffffff00"}]}}},
            {"name": "up", "duration": 0.5, "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": -0.8, "curve": "outBack"}, {"time": 0.4, "x": 0, "y": 0}]}},
             "slots": {"body": {"color": [{"time": 0, "color": "#ffffffff"}]}}},
            {"name": "down", "duration": 0.5, "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "easeIn"}, {"time": 0.4, "x": 0, "y": -0.8}]}},
             "slots": {"body": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.4, "color": "#ffffffff"}, {"time": 0.5, "color": "#ffffff00"}]}}},
            {"name": "attack", "duration": 0.67, "bones": {"body": {
                "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.15, "x": 0, "y": 0.3}, {"time": 0.3, "x": 0, "y": 0}],
                "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.15, "x": 1.25, "y": 1.25}, {"time": 0.35, "x": 0.95, "y": 0.95}, {"time": 0.67, "x": 1, "y": 1}],
                "rotate": [{"time": 0, "angle": 0}, {"time": 0.1, "angle": 10}, {"time": 0.2, "angle": -10}, {"time": 0.3, "angle": 8}, {"time": 0.4, "angle": 0}]}},
             "slots": {"body": {"color": [{"time": 0, "color": "#ffffffff"}]}}},
        ]}
    write("05_mini_grass/mini_grass_hedgehog.json", json.dumps(data, indent=1))


def magic():
    write("05_mini_grass/parts/magic_ring.svg", svg(200, 200, '<circle cx="100" cy="100" r="80" fill="none" stroke="#ffe45c" stroke-width="14" stroke-dasharray="20 14"/>'
                                                  '<path d="M100 20 L110 90 L180 100 L110 110 L100 180 L90 110 L20 100 L90 90 Z" fill="#fff3a8"/>'))
    data = {"name": "mini_grass_magic", "size": [2, 2],
            "bones": [{"name": "root"}, {"name": "ring", "parent": "root", "y": 0.6}],
            "slots": [{"name": "ring", "bone": "ring", "attachment": "ring", "color": "#ffffffff"}],
            "attachments": {"ring": {"picture": SRC + "05_mini_grass/parts/magic_ring", "size": [2, 2]}},
            "skins": [{"name": "default"}],
            "animations": [{"name": "idle", "duration": 1.0,
                            "bones": {"ring": {"scale": [{"time": 0, "x": 0.2, "y": 0.2, "curve": "outBack"}, {"time": 0.5, "x": 1.2, "y": 1.2}, {"time": 1, "x": 1.5, "y": 1.5}],
                                               "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 180}]}},
                            "slots": {"ring": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.6, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]}}}]}
    write("05_mini_grass/mini_grass_magic.json", json.dumps(data, indent=1))


# ---------------------------------------------------------------- flat pictures
def pictures():
    sky = '<rect width="1280" height="720" fill="#9fdcff"/><circle cx="1120" cy="110" r="60" fill="#ffe36e"/>'
    hills = '<path d="M0 470 Q320 380 640 460 Q960 540 1280 440 L1280 720 L0 720 Z" fill="#7ccf5a"/><path d="M0 560 Q400 500 800 570 Q1100 620 1280 560 L1280 720 L0 720 Z" fill="#5fb845"/>'
    fence = "".join(f'<rect x="{x}" y="420" width="22" height="90" rx="6" fill="#fff4e0" stroke="#c9a77a" stroke-width="3"/>' for x in range(20, 1280, 60))
    fence += '<rect x="0" y="440" width="1280" height="14" fill="#fff4e0"/><rect x="0" y="480" width="1280" height="14" fill="#fff4e0"/>'
    write("01_mini_contents/mini_bg.svg", svg(1280, 720, sky + hills + fence))

    def card(colour, icon, label):
        return svg(320, 260, f'<rect x="8" y="8" width="304" height="244" rx="40" fill="{colour}" stroke="#ffffff" stroke-width="10"/>'
                   f'<rect x="8" y="8" width="304" height="244" rx="40" fill="none" stroke="{INK}" stroke-width="3"/>{icon}'
                   f'<rect x="60" y="196" width="200" height="36" rx="18" fill="#ffffff" opacity="0.85"/>'
                   f'<text x="160" y="224" font-family="sans-serif" font-size="28" font-weight="bold" fill="{INK}" text-anchor="middle">{label}</text>')
    mower_icon = ('<rect x="70" y="100" width="180" height="70" rx="30" fill="#e8413c" stroke="#4a3020" stroke-width="5"/>'
                  '<circle cx="100" cy="175" r="22" fill="#3a3a3a"/><circle cx="220" cy="175" r="22" fill="#3a3a3a"/>'
                  '<path d="M230 100 L270 40" stroke="#4a3020" stroke-width="10" stroke-linecap="round"/>'
                  '<path d="M40 190 Q50 150 46 130 M60 190 Q66 160 62 140 M270 190 Q280 150 276 130" stroke="#3f9a2f" stroke-width="8" fill="none" stroke-linecap="round"/>')
    vacuum_icon = ('<circle cx="160" cy="115" r="70" fill="#6c7bd9" stroke="#4a3020" stroke-width="5"/>'
                   '<circle cx="160" cy="115" r="40" fill="#a9b4ff"/><circle cx="145" cy="105" r="7" fill="#4a3020"/><circle cx="175" cy="105" r="7" fill="#4a3020"/>'
                   '<path d="M145 125 Q160 138 175 125" stroke="#4a3020" stroke-width="5" fill="none"/>')
    run_icon = ('<path d="M110 60 L210 60 L230 170 L90 170 Z" fill="#39b5e0" stroke="#4a3020" stroke-width="5"/>'
                '<rect x="130" y="40" width="60" height="26" rx="8" fill="#ffcd3c" stroke="#4a3020" stroke-width="4"/>'
                '<circle cx="250" cy="80" r="12" fill="#9fe3ff"/><circle cx="270" cy="110" r="8" fill="#9fe3ff"/>')
    write("01_mini_contents/mini_btn_mowing.svg", card("#9be15d", mower_icon, "Mowing"))
    write("01_mini_contents/mini_btn_vacuum.svg", card("#ffd166", vacuum_icon, "Robot"))
    write("01_mini_contents/mini_btn_run.svg", card("#ff9fb2", run_icon, "Race"))

    rays = "".join(f'<path d="M640 360 L{640 + 1200 * __import__("math").cos(a / 12 * 6.283):.0f} {360 + 1200 * __import__("math").sin(a / 12 * 6.283):.0f} L{640 + 1200 * __import__("math").cos((a + 0.5) / 12 * 6.283):.0f} {360 + 1200 * __import__("math").sin((a + 0.5) / 12 * 6.283):.0f} Z" fill="#ffd36b"/>' for a in range(12))
    write("02_opening/opening_bg.svg", svg(1280, 720, '<rect width="1280" height="720" fill="#ffb84d"/>' + rays + '<rect y="560" width="1280" height="160" fill="#7ccf5a"/>'))
    write("02_opening/opening_vs.svg", svg(300, 200, '<path d="M20 100 L150 10 L280 100 L150 190 Z" fill="#e8413c" stroke="#ffffff" stroke-width="10"/>'
                                          '<text x="150" y="128" font-family="sans-serif" font-size="84" font-weight="bold" fill="#ffffff" text-anchor="middle">VS</text>'))
    for name, colour, deco in [("grass", "#7ccf5a", '<path d="M0 560 Q640 480 1280 560 L1280 720 L0 720 Z" fill="#5fb845"/>'),
                               ("vacuum", "#c7b8ff", '<rect y="540" width="1280" height="180" fill="#e6d2b0"/>'),
                               ("run", "#9fe3ff", '<rect y="540" width="1280" height="180" fill="#f0f0f0"/>')]:
        write(f"06_ending/ending_bg_{name}.svg", svg(1280, 720, f'<rect width="1280" height="720" fill="#bfe8ff"/><rect y="360" width="1280" height="360" fill="{colour}"/>{deco}'
                                                   '<circle cx="160" cy="120" r="60" fill="#fff27a"/>'))
    write("06_ending/ending_podium.svg", svg(300, 150, '<rect x="10" y="10" width="280" height="140" rx="16" fill="#ffd166" stroke="#4a3020" stroke-width="5"/>'
                                             '<text x="150" y="110" font-family="sans-serif" font-size="90" font-weight="bold" fill="#ffffff" text-anchor="middle">1</text>'))

    write("05_mini_grass/mini_grass_bg.svg", svg(2600, 1400, '<rect width="2600" height="1400" fill="#4e9e3a"/>'
                                                 + "".join(f'<circle cx="{(i * 397) % 2600}" cy="{(i * 211) % 1400}" r="{30 + i % 4 * 10}" fill="#5aae44"/>' for i in range(40))))
    write("05_mini_grass/mini_grass_tree.svg", svg(150, 190, '<rect x="62" y="120" width="26" height="70" rx="8" fill="#8a5a3b"/>'
                                                  '<circle cx="75" cy="70" r="62" fill="#2f8a3a" stroke="#1f5e27" stroke-width="4"/>'
                                                  '<circle cx="50" cy="55" r="10" fill="#e8413c"/><circle cx="95" cy="80" r="10" fill="#e8413c"/>'))
    write("05_mini_grass/mini_grass_thunder.svg", svg(80, 110, '<circle cx="40" cy="55" r="38" fill="#fff7b0" opacity="0.8"/>'
                                                     '<path d="M46 6 L14 62 L36 62 L28 104 L66 44 L44 44 Z" fill="#ffd000" stroke="#c98a00" stroke-width="4"/>'))
    for token in TOKENS:
        hair, shirt, _ = COLOURS[token]
        badge = f'<circle cx="30" cy="30" r="27" fill="#ffffff" stroke="{hair}" stroke-width="5"/><circle cx="30" cy="33" r="16" fill="{SKIN}"/><path d="M14 30 Q16 12 30 12 Q44 12 46 30 Q38 22 30 23 Q22 22 14 30 Z" fill="{hair}"/><circle cx="25" cy="34" r="2.5" fill="{INK}"/><circle cx="35" cy="34" r="2.5" fill="{INK}"/>'
        write(f"05_mini_grass/mini_grass_b_face_{token}.svg", svg(60, 60, badge))
        write(f"common/gauge_icon_{token}.svg", svg(70, 70, badge.replace('cx="30"', 'cx="35"').replace('cy="30"', 'cy="35"').replace('r="27"', 'r="32"')
                                                   .replace('cy="33"', 'cy="38"').replace('M14 30 Q16 12 30 12 Q44 12 46 30 Q38 22 30 23 Q22 22 14 30 Z', 'M19 35 Q21 17 35 17 Q49 17 51 35 Q43 27 35 28 Q27 27 19 35 Z')
                                                   .replace('cx="25" cy="34"', 'cx="30" cy="39"').replace('cx="35" cy="34"', 'cx="40" cy="39"')))
    write("common/gauge_frame.svg", svg(700, 120, '<rect x="4" y="4" width="692" height="112" rx="30" fill="#fff8e8" opacity="0.6" stroke="#4a3020" stroke-width="6"/>'))
    write("common/gauge_fill_tami.svg", svg(620, 30, '<rect width="620" height="30" rx="15" fill="#ff5d8f"/>'))
    write("common/gauge_fill_other.svg", svg(620, 30, '<rect width="620" height="30" rx="15" fill="#3d8bff"/>'))
    for n in (1, 2, 3):
        write(f"common/countdown_{n}.svg", svg(200, 200, f'<circle cx="100" cy="100" r="90" fill="#ffffff" stroke="#e8413c" stroke-width="12"/>'
                                               f'<text x="100" y="140" font-family="sans-serif" font-size="120" font-weight="bold" fill="#e8413c" text-anchor="middle">{n}</text>'))
    write("common/countdown_start.svg", svg(360, 200, '<rect x="10" y="30" width="340" height="140" rx="60" fill="#ffd000" stroke="#e8413c" stroke-width="10"/>'
                                           '<text x="180" y="128" font-family="sans-serif" font-size="80" font-weight="bold" fill="#e8413c" text-anchor="middle">GO!</text>'))
    hand = ('<circle cx="470" cy="300" r="40" fill="#b6e27a" stroke="#4a3020" stroke-width="4"/>'
            '<path d="M470 300 L470 350" stroke="#4a3020" stroke-width="6"/>')
    write("05_mini_grass/mini_grass_tutorial_panel.svg", svg(800, 560, '<rect x="10" y="10" width="780" height="540" rx="50" fill="#fffaf0" stroke="#4a3020" stroke-width="6"/>'
                                                          '<rect x="160" y="60" width="480" height="300" rx="20" fill="#7ccf5a"/>'
                                                          + "".join(f'<rect x="{190 + i * 90}" y="150" width="80" height="80" rx="10" fill="{"#b6e27a" if i < 2 else "#5fbf45"}"/>' for i in range(5))
                                                          + '<rect x="370" y="140" width="100" height="60" rx="20" fill="#e8413c"/>'
                                                          + '<path d="M560 260 Q575 200 560 180 L580 176 Q600 230 586 270 Z" fill="#ffd9b3" stroke="#4a3020" stroke-width="4"/>'
                                                          + '<path d="M500 190 L430 190" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/><path d="M440 172 L420 190 L440 208" stroke="#ffffff" stroke-width="10" fill="none" stroke-linecap="round"/>'))
    write("05_mini_grass/mini_grass_tutorial_ok.svg", svg(160, 100, '<rect x="6" y="6" width="148" height="88" rx="40" fill="#3fbf5a" stroke="#ffffff" stroke-width="8"/>'
                                                         '<path d="M50 52 L72 72 L112 30" stroke="#ffffff" stroke-width="14" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'))


def main():
    write("export/common/parts/tear.svg", tear())
    write("export/common/parts/wheel.svg", wheel())
    write("export/common/parts/glow.svg", glow())
    for token in TOKENS:
        write_character_parts(token)
        write(f"export/common/mini_figure_{token}.json", json.dumps(figure(token), indent=1))
        write(f"export/05_mini_grass/mini_grass_c_{token}_SkeletonData.json", json.dumps(mower(token), indent=1))
    grass_tile()
    hedgehog()
    magic()
    pictures()


if __name__ == "__main__":
    main()
