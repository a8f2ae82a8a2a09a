#!/usr/bin/env python3
"""Writes the robot-vacuum race's pictures (SVG) and skeletons (JSON) under
data/game07_playground/source/vacuum/.

Run from the repository root after changing a shape or a colour; the output is committed.
The robots are seen from above with their front (bumper and eyes) at the bottom, so the
steering's turn of +90 degrees points the front where the robot drives.
"""
import json

from playground_art import COLOURS, INK, SRC, TOKENS, svg, write

FOLDER = "vacuum/"


def pic(name, size, x=0.0, y=0.0, pivot=(0.5, 0.5), rotation=0):
    return {"picture": SRC + FOLDER + "parts/" + name, "size": size, "x": x, "y": y, "rotation": rotation,
            "pivot": list(pivot)}


def head(token, name, size, y=0.0):
    return {"picture": SRC + f"export/common/parts/{token}_{name}", "size": size, "x": 0.0, "y": y, "pivot": [0.5, 0.5]}


# ---------------------------------------------------------------- robot parts
def shell(token):
    deck = COLOURS[token][2]
    return svg(130, 130, f'<circle cx="65" cy="65" r="60" fill="{deck}" stroke="{INK}" stroke-width="4"/>'
               '<circle cx="65" cy="65" r="44" fill="#ffffff" opacity="0.25"/>'
               f'<path d="M14 90 Q65 132 116 90" fill="none" stroke="#5c5c6e" stroke-width="12" stroke-linecap="round"/>'
               '<circle cx="65" cy="22" r="7" fill="#7ff0a0" stroke="#2f6f45" stroke-width="2"/>')


def eyes(kind):
    if kind == "happy":
        e = (f'<path d="M14 22 Q22 10 30 22" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M50 22 Q58 10 66 22" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    elif kind == "wow":
        e = (f'<circle cx="22" cy="18" r="9" fill="#ffffff" stroke="{INK}" stroke-width="3"/><circle cx="22" cy="18" r="4" fill="{INK}"/>'
             f'<circle cx="58" cy="18" r="9" fill="#ffffff" stroke="{INK}" stroke-width="3"/><circle cx="58" cy="18" r="4" fill="{INK}"/>')
    elif kind == "sad":
        e = (f'<path d="M14 14 Q22 24 30 14" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M50 14 Q58 24 66 14" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M66 24 Q70 32 66 36 Q62 32 66 24 Z" fill="#6ec6ff"/>')
    else:  # sleepy, while slowed
        e = (f'<path d="M14 18 L30 18" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M50 18 L66 18" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    return svg(80, 36, '<rect x="2" y="2" width="76" height="32" rx="16" fill="#e9f6ff"/>' + e)


def brush():
    return svg(50, 50, ''.join(f'<path d="M25 25 L{25 + 22 * dx} {25 + 22 * dy}" stroke="#8a6a40" stroke-width="4" stroke-linecap="round"/>'
                               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, -0.7), (0.7, -0.7), (-0.7, 0.7)))
               + '<circle cx="25" cy="25" r="7" fill="#5c5c6e"/>')


def glow():
    return svg(200, 200, '<circle cx="100" cy="100" r="94" fill="#fff27a" opacity="0.6"/>'
               '<path d="M112 18 L72 108 L100 108 L86 184 L136 86 L106 86 Z" fill="#ffd000" stroke="#e89b00" stroke-width="4"/>')


def magnet_badge():
    return svg(80, 80, '<path d="M16 12 L34 12 L34 44 Q34 56 40 56 Q46 56 46 44 L46 12 L64 12 L64 44 Q64 74 40 74 Q16 74 16 44 Z" fill="#e8413c" stroke="#4a3020" stroke-width="3"/>'
               '<rect x="16" y="6" width="18" height="14" fill="#dcdcdc" stroke="#4a3020" stroke-width="3"/>'
               '<rect x="46" y="6" width="18" height="14" fill="#dcdcdc" stroke="#4a3020" stroke-width="3"/>')


def snail_cloud():
    return svg(120, 80, '<path d="M20 60 Q4 60 8 44 Q6 26 26 28 Q32 8 56 14 Q76 2 90 20 Q114 18 112 42 Q118 60 98 62 Z" fill="#b9c3d6" stroke="#6a7690" stroke-width="3"/>'
               '<path d="M40 40 Q46 30 54 38 Q60 46 50 50" fill="none" stroke="#6a7690" stroke-width="4" stroke-linecap="round"/>'
               '<path d="M70 40 Q76 30 84 38 Q90 46 80 50" fill="none" stroke="#6a7690" stroke-width="4" stroke-linecap="round"/>')


def spin(duration, turns):
    return {"rotate": [{"time": 0, "angle": 0}, {"time": duration, "angle": -360 * turns}]}


def robot(token):
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root"},
        {"name": "brush_l", "parent": "body", "x": -0.42, "y": -0.42},
        {"name": "brush_r", "parent": "body", "x": 0.42, "y": -0.42},
        {"name": "eyes", "parent": "body", "y": -0.3},
        {"name": "rider", "parent": "body", "y": 0.12},
        {"name": "fx", "parent": "root"},
    ]
    slots = [
        {"name": "glow", "bone": "fx", "attachment": None},
        {"name": "brush_l", "bone": "brush_l", "attachment": "brush"},
        {"name": "brush_r", "bone": "brush_r", "attachment": "brush"},
        {"name": "shell", "bone": "body", "attachment": "shell"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_happy"},
        {"name": "rider", "bone": "rider", "attachment": "head"},
        {"name": "face", "bone": "rider", "attachment": "face_happy"},
        {"name": "badge", "bone": "fx", "attachment": None},
    ]
    attachments = {
        "glow": pic("robot_glow", [1.9, 1.9]),
        "brush": pic("robot_brush", [0.5, 0.5]),
        "shell": pic(f"robot_shell_{token}", [1.3, 1.3]),
        "eyes_happy": pic("robot_eyes_happy", [0.6, 0.27]),
        "eyes_wow": pic("robot_eyes_wow", [0.6, 0.27]),
        "eyes_sad": pic("robot_eyes_sad", [0.6, 0.27]),
        "eyes_sleepy": pic("robot_eyes_sleepy", [0.6, 0.27]),
        "head": head(token, "head", [0.62, 0.62]),
        "face_happy": head(token, "face_happy", [0.36, 0.29], -0.02),
        "face_wow": head(token, "face_wow", [0.36, 0.29], -0.02),
        "face_sad": head(token, "face_sad", [0.36, 0.29], -0.02),
        "magnet": pic("robot_magnet_badge", [0.6, 0.6], y=0.75),
        "slow_cloud": pic("robot_slow_cloud", [0.9, 0.6], y=0.75),
    }

    def look(eyes_name, face_name, badge=None, glow_on=False):
        s = {"eyes": {"attachment": [{"time": 0, "name": eyes_name}]},
             "face": {"attachment": [{"time": 0, "name": face_name}]},
             "badge": {"attachment": [{"time": 0, "name": badge}]},
             "glow": {"attachment": [{"time": 0, "name": "glow" if glow_on else None}]}}
        return s

    def brushes(duration, turns):
        return {"brush_l": spin(duration, turns), "brush_r": spin(duration, -turns)}

    def breathe(duration):
        return {"body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeInOut"}, {"time": duration / 2, "x": 1.03, "y": 1.03, "curve": "easeInOut"}, {"time": duration, "x": 1, "y": 1}]}}

    def wobble(duration):
        return {"body": {"rotate": [{"time": 0, "angle": -3}, {"time": duration / 2, "angle": 3}, {"time": duration, "angle": -3}]}}

    def shake(duration):
        return {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": duration * 0.2, "x": 1.15, "y": 0.88}, {"time": duration * 0.45, "x": 0.92, "y": 1.08}, {"time": duration, "x": 1, "y": 1}]},
                "rider": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": duration * 0.2, "x": 0, "y": 0.12}, {"time": duration, "x": 0, "y": 0}]}}

    def anim(name, duration, bones, slots):
        return {"name": name, "duration": duration, "bones": bones, "slots": slots}

    def merge(*parts):
        out = {}
        for p in parts:
            for k, v in p.items():
                out.setdefault(k, {}).update(v)
        return out

    pulse = lambda d: {"fx": {"scale": [{"time": 0, "x": 0.9, "y": 0.9}, {"time": d / 2, "x": 1.1, "y": 1.1}, {"time": d, "x": 0.9, "y": 0.9}]}}
    animations = [
        anim("idle", 1.2, breathe(1.2), look("eyes_happy", "face_happy")),
        anim("move", 0.4, merge(brushes(0.4, 1), wobble(0.4)), look("eyes_happy", "face_happy")),
        anim("wow", 0.6, merge(brushes(0.3, 1), shake(0.6)), look("eyes_wow", "face_wow")),
        anim("wow_on", 0.6, merge(brushes(0.3, 1), shake(0.6)), look("eyes_wow", "face_wow")),
        anim("wow_off", 0.6, shake(0.6), look("eyes_wow", "face_wow")),
        anim("light", 0.3, merge(brushes(0.15, 1), pulse(0.3)), look("eyes_wow", "face_wow", None, True)),
        anim("magnet", 0.6, merge(brushes(0.4, 1), pulse(0.6)), look("eyes_happy", "face_happy", "magnet")),
        anim("magnet_on", 0.6, merge(brushes(0.4, 1), pulse(0.6)), look("eyes_happy", "face_happy", "magnet")),
        anim("magnet_off", 0.6, pulse(0.6), look("eyes_happy", "face_happy", "magnet")),
        anim("slow", 1.2, merge(brushes(1.2, 1), breathe(1.2)), look("eyes_sleepy", "face_sad", "slow_cloud")),
        anim("slow_on", 1.2, merge(brushes(1.2, 1), breathe(1.2)), look("eyes_sleepy", "face_sad", "slow_cloud")),
        anim("slow_off", 1.2, breathe(1.2), look("eyes_sleepy", "face_sad", "slow_cloud")),
        anim("ending_01", 0.6, merge(brushes(0.6, 2), {"body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeOut"}, {"time": 0.3, "x": 1.18, "y": 1.18, "curve": "easeIn"}, {"time": 0.6, "x": 1, "y": 1}]},
                                                       "rider": {"rotate": [{"time": 0, "angle": -12}, {"time": 0.3, "angle": 12}, {"time": 0.6, "angle": -12}]}}),
             look("eyes_happy", "face_happy")),
        anim("ending_02", 2.0, {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 0.95, "y": 0.95}, {"time": 2, "x": 1, "y": 1}]},
                                "rider": {"rotate": [{"time": 0, "angle": -8}, {"time": 1, "angle": 8}, {"time": 2, "angle": -8}]}},
             look("eyes_sad", "face_sad")),
    ]
    return {"name": f"mini_robot_d_{token}_SkeletonData", "size": [1.3, 1.3], "bones": bones, "slots": slots,
            "attachments": attachments, "skins": [{"name": "default"}], "animations": animations}


def magic():
    write(FOLDER + "parts/magic_swirl.svg", svg(200, 200, '<circle cx="100" cy="100" r="82" fill="none" stroke="#9be7ff" stroke-width="12" stroke-dasharray="24 14"/>'
                                                '<path d="M100 24 L112 88 L176 100 L112 112 L100 176 L88 112 L24 100 L88 88 Z" fill="#e3f7ff"/>'))
    data = {"name": "mini_robot_magic", "size": [2.2, 2.2],
            "bones": [{"name": "root"}, {"name": "ring", "parent": "root"}],
            "slots": [{"name": "ring", "bone": "ring", "attachment": "ring", "color": "#ffffffff"}],
            "attachments": {"ring": pic("magic_swirl", [2.2, 2.2])},
            "skins": [{"name": "default"}],
            "animations": [{"name": "idle", "duration": 1.0,
                            "bones": {"ring": {"scale": [{"time": 0, "x": 0.2, "y": 0.2, "curve": "outBack"}, {"time": 0.5, "x": 1.2, "y": 1.2}, {"time": 1, "x": 1.5, "y": 1.5}],
                                               "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -180}]}},
                            "slots": {"ring": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.6, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]}}}]}
    write(FOLDER + "mini_robot_magic.json", json.dumps(data, indent=1))


# ---------------------------------------------------------------- flat pictures
def room():
    # 11.4 x 6.6 units: a 0.3 wall around a 10.8 x 6.0 wooden floor with a round rug.
    planks = "".join(f'<rect x="30" y="{30 + i * 50}" width="1080" height="50" fill="{"#e8c08a" if i % 2 else "#ddb37b"}"/>' for i in range(12))
    seams = "".join(f'<path d="M{x} {30 + i * 50} L{x} {80 + i * 50}" stroke="#c99a62" stroke-width="3"/>'
                    for i in range(12) for x in ((180 + 140 * (i % 3)), (620 + 110 * (i % 2)), 960))
    rug = '<ellipse cx="570" cy="330" rx="250" ry="150" fill="#9fd6c9" opacity="0.9"/><ellipse cx="570" cy="330" rx="210" ry="118" fill="none" stroke="#ffffff" stroke-width="8" stroke-dasharray="18 12"/>'
    walls = ('<rect x="0" y="0" width="1140" height="660" rx="24" fill="#f4a6a6"/>'
             '<rect x="8" y="8" width="1124" height="644" rx="20" fill="none" stroke="#d97f7f" stroke-width="6"/>')
    write(FOLDER + "vacuum_room.svg", svg(1140, 660, walls + planks + seams + rug
                                          + '<rect x="30" y="30" width="1080" height="600" fill="none" stroke="#b9895a" stroke-width="4"/>'))


def items():
    def dust(colour, dots):
        return svg(60, 60, f'<path d="M10 38 Q6 22 22 18 Q28 6 42 12 Q56 14 52 30 Q58 46 42 50 Q26 56 16 50 Q6 48 10 38 Z" fill="{colour}" stroke="#6d6d6d" stroke-width="3"/>'
                   + "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#5a5a5a"/>' for x, y in dots))
    write(FOLDER + "item_dust_a.svg", dust("#b3b3b3", ((24, 28), (38, 36), (32, 22))))
    write(FOLDER + "item_dust_b.svg", dust("#c9b8a2", ((22, 36), (40, 26))))
    badge = lambda body, ring: svg(80, 80, f'<circle cx="40" cy="40" r="36" fill="{ring}" stroke="#ffffff" stroke-width="5"/>' + body)
    write(FOLDER + "item_lightning.svg", badge('<path d="M46 10 L22 44 L38 44 L32 70 L58 34 L42 34 Z" fill="#ffd000" stroke="#4a3020" stroke-width="3"/>', "#ff8c42"))
    write(FOLDER + "item_magnet.svg", badge('<path d="M20 18 L32 18 L32 42 Q32 50 40 50 Q48 50 48 42 L48 18 L60 18 L60 42 Q60 64 40 64 Q20 64 20 42 Z" fill="#e8413c" stroke="#4a3020" stroke-width="3"/>'
                                            '<rect x="20" y="14" width="12" height="10" fill="#eeeeee"/><rect x="48" y="14" width="12" height="10" fill="#eeeeee"/>', "#3d5bd9"))
    write(FOLDER + "item_slow.svg", badge('<path d="M14 56 L62 56 Q68 56 66 50 L60 50" fill="#a7d36b" stroke="#4a3020" stroke-width="3"/>'
                                          '<circle cx="38" cy="40" r="16" fill="#f2a65a" stroke="#4a3020" stroke-width="3"/>'
                                          '<path d="M38 40 m0 -8 a8 8 0 1 1 -8 8 a4 4 0 1 1 4 4" fill="none" stroke="#4a3020" stroke-width="3"/>'
                                          '<path d="M60 50 L64 34 M64 50 L70 36" stroke="#4a3020" stroke-width="3" stroke-linecap="round"/>', "#9b4dde"))


def others():
    write(FOLDER + "cushion.svg", svg(170, 120, '<rect x="8" y="8" width="154" height="104" rx="36" fill="#ffcd3c" stroke="#c98a00" stroke-width="6"/>'
                                      '<path d="M85 30 L85 90 M40 60 L130 60" stroke="#e8a800" stroke-width="5" stroke-linecap="round"/>'
                                      '<circle cx="85" cy="60" r="9" fill="#e8a800"/>'))
    write(FOLDER + "robot_move_ring.svg", svg(150, 150, '<circle cx="75" cy="75" r="68" fill="#9be7ff" opacity="0.35" stroke="#ffffff" stroke-width="6" stroke-dasharray="16 10"/>'))
    write(FOLDER + "robot_magnet_area.svg", svg(360, 360, '<circle cx="180" cy="180" r="174" fill="#ff6b8a" opacity="0.18" stroke="#ff6b8a" stroke-width="6" stroke-dasharray="22 14"/>'))
    write(FOLDER + "gauge_frame.svg", svg(90, 520, '<rect x="20" y="20" width="50" height="480" rx="25" fill="#fffaf0" stroke="#4a3020" stroke-width="6"/>'
                                          '<rect x="34" y="40" width="22" height="440" rx="11" fill="#ffe7b0"/>'
                                          '<path d="M45 6 L52 18 L66 20 L56 30 L58 44 L45 38 L32 44 L34 30 L24 20 L38 18 Z" fill="#ffd000" stroke="#4a3020" stroke-width="3"/>'))
    # A finger held on the floor, the player's robot following it towards the dust.
    deck = COLOURS["tami"][2]
    robot = (f'<circle cx="250" cy="300" r="66" fill="{deck}" stroke="{INK}" stroke-width="5"/>'
             '<path d="M196 336 Q250 380 304 336" fill="none" stroke="#5c5c6e" stroke-width="12" stroke-linecap="round"/>'
             '<rect x="214" y="318" width="72" height="28" rx="14" fill="#e9f6ff"/>'
             f'<path d="M226 334 Q234 324 242 334 M258 334 Q266 324 274 334" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             '<circle cx="250" cy="280" r="26" fill="#ffd9b3" stroke="#4a3020" stroke-width="3"/>'
             '<path d="M226 274 Q250 244 274 274 Z" fill="#ff8c42"/>')
    path = ('<path d="M330 270 Q420 200 520 232" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-dasharray="20 16"/>'
            '<path d="M500 208 L530 234 L496 252" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
    dust = "".join(f'<ellipse cx="{x}" cy="{y}" rx="22" ry="16" fill="#b3b3b3" stroke="#6d6d6d" stroke-width="3"/>'
                   for x, y in ((640, 170), (660, 330), (480, 380)))
    hand = ('<g transform="translate(580,240)">'
            '<circle r="40" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.9"/>'
            '<circle r="60" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5"/>'
            '<rect x="-15" y="-4" width="30" height="96" rx="15" fill="#ffd9b3" stroke="#4a3020" stroke-width="4"/>'
            '<rect x="-26" y="62" width="104" height="92" rx="34" fill="#ffd9b3" stroke="#4a3020" stroke-width="4"/>'
            '<path d="M18 70 L18 96 M44 72 L44 98 M70 80 L70 104" stroke="#4a3020" stroke-width="3" stroke-linecap="round"/>'
            '</g>')
    write(FOLDER + "robot_tutorial_panel.svg", svg(800, 560, '<rect x="10" y="10" width="780" height="540" rx="50" fill="#fffaf0" stroke="#4a3020" stroke-width="6"/>'
                                                   '<rect x="90" y="70" width="620" height="420" rx="24" fill="#e8c08a"/>'
                                                   + dust + path + robot + hand))


def main():
    write(FOLDER + "parts/robot_brush.svg", brush())
    write(FOLDER + "parts/robot_glow.svg", glow())
    write(FOLDER + "parts/robot_magnet_badge.svg", magnet_badge())
    write(FOLDER + "parts/robot_slow_cloud.svg", snail_cloud())
    for kind in ("happy", "wow", "sad", "sleepy"):
        write(FOLDER + f"parts/robot_eyes_{kind}.svg", eyes(kind))
    for token in TOKENS:
        write(FOLDER + f"parts/robot_shell_{token}.svg", shell(token))
        write(f"export/04_mini_robot/mini_robot_d_{token}_SkeletonData.json", json.dumps(robot(token), indent=1))
    magic()
    room()
    items()
    others()


if __name__ == "__main__":
    main()
