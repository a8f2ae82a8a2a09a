#!/usr/bin/env python3
"""Writes the tap race's pictures (SVG) and skeletons (JSON) under data/game07_playground/.

Run from the repository root after changing a shape or a colour; the output is committed. The
runners wear the playground characters' parts that playground_art.py writes.
"""
import json

from playground_art import SRC, TOKENS, part, shared, svg, write

RUN = "run/"


def pic(name, size, x=0.0, y=0.0, pivot=(0.5, 0.5), rotation=0):
    return {"picture": SRC + RUN + "parts/" + name, "size": size, "x": x, "y": y, "rotation": rotation,
            "pivot": list(pivot)}


def keys(*pairs, field="angle", curve="easeInOut"):
    return [{"time": t, field: v, "curve": curve} for t, v in pairs]


def moves(*triples, curve="easeInOut"):
    return [{"time": t, "x": x, "y": y, "curve": curve} for t, x, y in triples]


def skeleton(name, size, bones, slots, attachments, animations):
    return {"name": name, "size": size, "bones": bones, "slots": slots, "attachments": attachments,
            "skins": [{"name": "default"}], "animations": animations}


# ---------------------------------------------------------------- the runner
def runner_parts():
    # A push sweeper: a handle and a fluffy round head that cleans the floor ahead.
    write(RUN + "parts/sweeper.svg", svg(90, 130,
          '<path d="M12 8 L62 100" stroke="#8a5a3b" stroke-width="9" stroke-linecap="round"/>'
          '<ellipse cx="64" cy="108" rx="24" ry="16" fill="#fff1a8" stroke="#4a3020" stroke-width="4"/>'
          '<path d="M44 116 Q52 126 60 116 Q68 126 76 116 Q84 124 88 112" fill="none" stroke="#e0c860" stroke-width="4"/>'))
    write(RUN + "parts/speed_arrows.svg", svg(140, 120,
          ''.join(f'<path d="M{10 + i * 40} 20 L{40 + i * 40} 60 L{10 + i * 40} 100" fill="none" stroke="#ffd000" '
                  f'stroke-width="14" stroke-linecap="round" stroke-linejoin="round" opacity="{0.45 + i * 0.25}"/>'
                  for i in range(3))))
    write(RUN + "parts/effort.svg", svg(60, 60,
          '<path d="M10 30 L50 30 M18 12 L44 48 M18 48 L44 12" stroke="#6ec6ff" stroke-width="7" stroke-linecap="round"/>'))
    write(RUN + "run_dust.svg", svg(160, 70,
          '<circle cx="40" cy="45" r="22" fill="#ffffff" opacity="0.75"/><circle cx="80" cy="40" r="28" fill="#ffffff" opacity="0.6"/>'
          '<circle cx="122" cy="48" r="18" fill="#ffffff" opacity="0.45"/>'
          '<path d="M10 20 L60 20 M20 8 L70 8" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'))


def runner(token):
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 0.62},
        {"name": "body", "parent": "hip"},
        {"name": "head", "parent": "body", "y": 0.8},
        {"name": "arm_b", "parent": "body", "x": -0.05, "y": 0.68, "rotation": -30},
        {"name": "arm_f", "parent": "body", "x": 0.12, "y": 0.68, "rotation": 50},
        {"name": "leg_b", "parent": "hip", "x": -0.1, "y": 0.05},
        {"name": "leg_f", "parent": "hip", "x": 0.12, "y": 0.05},
        {"name": "sweeper", "parent": "root", "x": 0.35, "y": 0.05},
        {"name": "arrows", "parent": "root", "x": -0.9, "y": 0.8},
        {"name": "effort", "parent": "head", "x": -0.55, "y": 0.55},
        {"name": "tear", "parent": "head", "x": 0.3, "y": 0.4},
    ]
    slots = [
        {"name": "arrows", "bone": "arrows", "attachment": None},
        {"name": "arm_b", "bone": "arm_b", "attachment": "arm"},
        {"name": "leg_b", "bone": "leg_b", "attachment": "leg"},
        {"name": "leg_f", "bone": "leg_f", "attachment": "leg"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "sweeper", "bone": "sweeper", "attachment": "sweeper"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "face", "bone": "head", "attachment": "face_happy"},
        {"name": "arm_f", "bone": "arm_f", "attachment": "arm"},
        {"name": "effort", "bone": "effort", "attachment": None},
        {"name": "tear", "bone": "tear", "attachment": None},
    ]
    attachments = {
        "leg": part(token, "leg", [0.26, 0.66], pivot=(0.5, 1)),
        "arm": part(token, "arm", [0.24, 0.6], pivot=(0.5, 1)),
        "body": part(token, "body", [0.8, 0.88], pivot=(0.5, 0)),
        "head": part(token, "head", [0.95, 0.95], y=0.42),
        "face_happy": part(token, "face_happy", [0.56, 0.45], x=0.08, y=0.38),
        "face_wow": part(token, "face_wow", [0.56, 0.45], x=0.08, y=0.38),
        "face_sad": part(token, "face_sad", [0.56, 0.45], x=0.08, y=0.38),
        "sweeper": pic("sweeper", [0.9, 1.3], pivot=(0.1, 0)),
        "arrows": pic("speed_arrows", [1.4, 1.2]),
        "effort": pic("effort", [0.4, 0.4]),
        "tear": shared("tear", [0.18, 0.27]),
    }

    def anim(name, duration, bones_, slots_=None):
        a = {"name": name, "duration": duration, "bones": bones_}
        if slots_:
            a["slots"] = slots_
        return a

    def face(n):
        return {"face": {"attachment": [{"time": 0, "name": n}]}}

    def stride(duration, swing, bob, lean):
        h = duration / 2
        return {
            "leg_f": {"rotate": keys((0, swing), (h, -swing), (duration, swing))},
            "leg_b": {"rotate": keys((0, -swing), (h, swing), (duration, -swing))},
            "arm_b": {"rotate": keys((0, swing * 0.8), (h, -swing * 0.8), (duration, swing * 0.8))},
            "hip": {"translate": moves((0, 0, 0), (h / 2, 0, bob), (h, 0, 0), (h * 1.5, 0, bob), (duration, 0, 0))},
            "body": {"rotate": [{"time": 0, "angle": -lean}]},
            "sweeper": {"translate": moves((0, 0, 0), (h, 0.06, 0), (duration, 0, 0))},
        }

    run = stride(0.4, 45, 0.12, 12)
    arrow = stride(0.24, 55, 0.14, 18)
    arrow["arrows"] = {"translate": moves((0, 0.15, 0), (0.12, -0.15, 0), (0.24, 0.15, 0))}
    obstacle = stride(0.9, 14, 0.03, 28)
    obstacle["effort"] = {"scale": keys((0, 0.8), (0.45, 1.2), (0.9, 0.8), field="x")}
    animations = [
        anim("03_mini_run/idle", 1.0, {
            "body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeInOut"}, {"time": 0.5, "x": 1.03, "y": 0.97, "curve": "easeInOut"}, {"time": 1, "x": 1, "y": 1}]},
            "head": {"rotate": keys((0, 0), (0.5, 4), (1, 0))}}, face("face_happy")),
        anim("03_mini_run/walk", 0.8, stride(0.8, 20, 0.05, 4), face("face_happy")),
        anim("03_mini_run/run", 0.4, run, face("face_wow")),
        anim("03_mini_run/arrow", 0.24, arrow, {**face("face_wow"), "arrows": {"attachment": [{"time": 0, "name": "arrows"}]}}),
        anim("03_mini_run/obstacle", 0.9, obstacle, {**face("face_sad"), "effort": {"attachment": [{"time": 0, "name": "effort"}]}}),
        anim("03_mini_run/joy", 0.8, {
            "hip": {"translate": moves((0, 0, 0), (0.4, 0, 0.35), (0.8, 0, 0))},
            "arm_b": {"rotate": keys((0, -150), (0.4, -165), (0.8, -150))},
            "arm_f": {"rotate": keys((0, 70), (0.4, 85), (0.8, 70))}}, face("face_happy")),
        anim("03_mini_run/ending_01", 0.6, {
            "hip": {"translate": moves((0, 0, 0), (0.3, 0, 0.55), (0.6, 0, 0))},
            "leg_f": {"rotate": keys((0, 0), (0.3, 30), (0.6, 0))},
            "leg_b": {"rotate": keys((0, 0), (0.3, -30), (0.6, 0))},
            "arm_b": {"rotate": [{"time": 0, "angle": -160}]},
            "arm_f": {"rotate": [{"time": 0, "angle": 85}]}}, face("face_wow")),
        anim("03_mini_run/ending_02", 2.0, {
            "head": {"rotate": keys((0, -10), (1, -16), (2, -10)), "translate": [{"time": 0, "x": 0, "y": -0.1}]},
            "arm_b": {"rotate": [{"time": 0, "angle": 30}]},
            "arm_f": {"rotate": [{"time": 0, "angle": -20}]},
            "tear": {"translate": moves((0, 0, 0), (1.2, 0, -0.45), (2, 0, -0.45), curve="linear")}},
            {**face("face_sad"), "tear": {"attachment": [{"time": 0, "name": "tear"}],
                                          "color": [{"time": 0, "color": "#ffffffff"}, {"time": 1.2, "color": "#ffffffff"}, {"time": 1.6, "color": "#ffffff00"}]}}),
    ]
    return skeleton(token + "_SkeletonData", [1.4, 2.1], bones, slots, attachments, animations)


# ---------------------------------------------------------------- things on the track
def track_things():
    write(RUN + "parts/pad_plate.svg", svg(160, 290,
          '<path d="M40 6 L154 6 L120 284 L6 284 Z" fill="#5b7bff" stroke="#2c3e9e" stroke-width="6" stroke-linejoin="round"/>'))
    write(RUN + "parts/pad_arrows.svg", svg(120, 240,
          ''.join(f'<path d="M{30 + i * 6} {40 + i * 70} L{70 + i * 6} {70 + i * 70} L{30 + i * 6} {100 + i * 70}" fill="none" '
                  'stroke="#fff27a" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>' for i in range(3))))
    pad = skeleton("run_pad", [1.6, 2.9],
                   [{"name": "root"}, {"name": "arrows", "parent": "root", "x": 0.05}],
                   [{"name": "plate", "bone": "root", "attachment": "plate"},
                    {"name": "arrows", "bone": "arrows", "attachment": "arrows"}],
                   {"plate": pic("pad_plate", [1.6, 2.9]), "arrows": pic("pad_arrows", [1.1, 2.2])},
                   [{"name": "idle", "duration": 1.0, "bones": {},
                     "slots": {"arrows": {"color": [{"time": 0, "color": "#ffffff80"}]}}},
                    {"name": "on", "duration": 0.4,
                     "bones": {"arrows": {"translate": moves((0, -0.15, 0), (0.2, 0.2, 0), (0.4, -0.15, 0)),
                                          "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.15, "y": 1.1}, {"time": 0.4, "x": 1, "y": 1}]}},
                     "slots": {"arrows": {"color": [{"time": 0, "color": "#ffffffff"}]}}}])
    write(RUN + "run_pad.json", json.dumps(pad, indent=1))

    write(RUN + "parts/carpet_base.svg", svg(360, 290,
          '<path d="M50 10 L350 10 L310 280 L10 280 Z" fill="#c94f7c" stroke="#7d2a4d" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M80 40 L320 40 L290 250 L50 250 Z" fill="none" stroke="#ffd1e0" stroke-width="8" stroke-dasharray="18 12"/>'))
    write(RUN + "parts/carpet_fur.svg", svg(320, 250,
          ''.join(f'<path d="M{30 + (i % 8) * 36 - (i // 8) * 12} {60 + (i // 8) * 60} q6 -26 12 0" fill="none" stroke="#f08bb0" '
                  'stroke-width="7" stroke-linecap="round"/>' for i in range(24))))
    carpet = skeleton("run_carpet", [3.6, 2.9],
                      [{"name": "root"}, {"name": "fur", "parent": "root"}],
                      [{"name": "base", "bone": "root", "attachment": "base"}, {"name": "fur", "bone": "fur", "attachment": "fur"}],
                      {"base": pic("carpet_base", [3.6, 2.9]), "fur": pic("carpet_fur", [3.2, 2.5])},
                      [{"name": "idle", "duration": 1.0, "bones": {}},
                       {"name": "fur", "duration": 0.4,
                        "bones": {"fur": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.04, "y": 0.9}, {"time": 0.4, "x": 1, "y": 1}],
                                          "translate": moves((0, 0, 0), (0.2, 0.05, -0.04), (0.4, 0, 0))}}}])
    write(RUN + "run_carpet.json", json.dumps(carpet, indent=1))

    write(RUN + "parts/book_pages.svg", svg(300, 220,
          '<path d="M150 30 Q80 0 10 30 L10 200 Q80 170 150 200 Q220 170 290 200 L290 30 Q220 0 150 30 Z" fill="#ffffff" stroke="#4a3020" stroke-width="5"/>'
          + ''.join(f'<path d="M30 {60 + i * 28} Q85 {40 + i * 28} 135 {60 + i * 28} M165 {60 + i * 28} Q215 {40 + i * 28} 270 {60 + i * 28}" fill="none" stroke="#9bbcff" stroke-width="6"/>' for i in range(4))
          + '<path d="M150 30 L150 200" stroke="#4a3020" stroke-width="4"/>'))
    write(RUN + "parts/book_cover.svg", svg(150, 210,
          '<rect x="4" y="4" width="142" height="202" rx="12" fill="#2fb57a" stroke="#1d6e4a" stroke-width="6"/>'
          '<circle cx="75" cy="80" r="30" fill="#ffe45c"/><rect x="30" y="140" width="90" height="16" rx="8" fill="#ffffff" opacity="0.8"/>'))
    # The cover turns over its spine (its left edge at the book's centre), showing the pages.
    book = skeleton("run_book", [3.0, 2.2],
                    [{"name": "root"}, {"name": "cover", "parent": "root", "y": 1.1}],
                    [{"name": "pages", "bone": "root", "attachment": "pages"}, {"name": "cover", "bone": "cover", "attachment": "cover"}],
                    {"pages": pic("book_pages", [3.0, 2.2], y=1.1), "cover": pic("book_cover", [1.5, 2.1], pivot=(0, 0.5))},
                    [{"name": "idle", "duration": 1.0, "bones": {}},
                     {"name": "spread", "duration": 1.0,
                      "bones": {"cover": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": -1, "y": 1}]}}}])
    # Shut, the cover lies over the right half with the left half's pages hidden under a second cover.
    book["slots"].insert(1, {"name": "back", "bone": "root", "attachment": "back"})
    book["attachments"]["back"] = pic("book_cover", [1.5, 2.1], x=-0.75, y=1.1)
    book["animations"][1]["slots"] = {"back": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#ffffffff", "curve": "stepped"}, {"time": 0.51, "color": "#ffffff00"}]}}
    write(RUN + "run_book.json", json.dumps(book, indent=1))

    write(RUN + "parts/firework_star.svg", svg(200, 200,
          ''.join(f'<circle cx="{100 + 80 * __import__("math").cos(a * 0.5236):.1f}" cy="{100 + 80 * __import__("math").sin(a * 0.5236):.1f}" r="12" fill="{["#ff5d8f", "#ffd000", "#3ec1d3"][a % 3]}"/>' for a in range(12))
          + '<circle cx="100" cy="100" r="26" fill="#fff27a"/>'))
    write(RUN + "parts/firework_rocket.svg", svg(40, 90,
          '<path d="M20 4 L34 30 L34 70 L6 70 L6 30 Z" fill="#ff5d8f" stroke="#4a3020" stroke-width="4"/>'
          '<path d="M14 72 L20 88 L26 72 Z" fill="#ffd000"/>'))
    firework = skeleton("run_firework", [2.4, 2.4],
                        [{"name": "root"}, {"name": "rocket", "parent": "root"}, {"name": "star", "parent": "root", "y": 1.6}],
                        [{"name": "rocket", "bone": "rocket", "attachment": "rocket"},
                         {"name": "star", "bone": "star", "attachment": "star"}],
                        {"rocket": pic("firework_rocket", [0.4, 0.9], pivot=(0.5, 0)), "star": pic("firework_star", [2.4, 2.4])},
                        [{"name": "idle", "duration": 1.0, "bones": {},
                          "slots": {"star": {"color": [{"time": 0, "color": "#ffffff00"}]}}},
                         {"name": "burst", "duration": 2.0,
                          "bones": {"rocket": {"translate": moves((0, 0, 0), (0.5, 0, 1.6), curve="easeOut")},
                                    "star": {"scale": [{"time": 0, "x": 0.1, "y": 0.1}, {"time": 0.5, "x": 0.2, "y": 0.2, "curve": "outBack"}, {"time": 1.0, "x": 1.2, "y": 1.2}, {"time": 2.0, "x": 1.5, "y": 1.5}]}},
                          "slots": {"rocket": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#ffffff00"}]},
                                    "star": {"color": [{"time": 0, "color": "#ffffff00"}, {"time": 0.5, "color": "#ffffffff"}, {"time": 1.6, "color": "#ffffffff"}, {"time": 2.0, "color": "#ffffff00"}]}}}])
    write(RUN + "run_firework.json", json.dumps(firework, indent=1))

    # The puff that brings the opponent in: a ring of stars that grows and fades.
    write(RUN + "parts/magic_ring.svg", svg(200, 200,
          '<circle cx="100" cy="100" r="80" fill="none" stroke="#ffe45c" stroke-width="14" stroke-dasharray="20 14"/>'
          '<path d="M100 20 L110 90 L180 100 L110 110 L100 180 L90 110 L20 100 L90 90 Z" fill="#fff3a8"/>'))
    magic = skeleton("run_magic", [2.2, 2.2],
                     [{"name": "root"}, {"name": "ring", "parent": "root", "y": 1.0}],
                     [{"name": "ring", "bone": "ring", "attachment": "ring"}],
                     {"ring": pic("magic_ring", [2.2, 2.2])},
                     [{"name": "idle", "duration": 1.0,
                       "bones": {"ring": {"scale": [{"time": 0, "x": 0.2, "y": 0.2, "curve": "outBack"}, {"time": 0.5, "x": 1.2, "y": 1.2}, {"time": 1, "x": 1.5, "y": 1.5}],
                                          "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 180}]}},
                       "slots": {"ring": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.6, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]}}}])
    write(RUN + "run_magic.json", json.dumps(magic, indent=1))


# ---------------------------------------------------------------- flat pictures
def pictures():
    # One 12.8-unit stretch of the hallway: wall above, floor boards below with two lanes (the
    # opponent's feet at y -0.5, the player's at y -2.2; 100 px a unit, y 0 at px 360).
    def stretch(deco):
        wall = '<rect width="1280" height="330" fill="#fff1c9"/>' + ''.join(
            f'<rect x="{x}" y="0" width="40" height="330" fill="#ffe6a8"/>' for x in range(0, 1280, 120))
        skirting = '<rect y="318" width="1280" height="26" fill="#c98f5a"/>'
        floor = '<rect y="344" width="1280" height="376" fill="#e0a86b"/>' + ''.join(
            f'<path d="M0 {y} L1280 {y}" stroke="#c98f5a" stroke-width="4"/>' for y in (400, 470, 540, 620, 700))
        lanes = ('<rect y="372" width="1280" height="96" fill="#ffffff" opacity="0.22"/>'
                 '<rect y="540" width="1280" height="96" fill="#ffffff" opacity="0.22"/>'
                 '<path d="M0 500 L1280 500" stroke="#ffffff" stroke-width="8" stroke-dasharray="50 40" opacity="0.8"/>')
        return svg(1280, 720, wall + deco + skirting + floor + lanes)
    window = ('<rect x="120" y="60" width="220" height="180" rx="14" fill="#9fdcff" stroke="#ffffff" stroke-width="14"/>'
              '<path d="M230 60 L230 240 M120 150 L340 150" stroke="#ffffff" stroke-width="10"/>')
    frame = ('<rect x="760" y="80" width="170" height="130" rx="8" fill="#ffffff" stroke="#c98f5a" stroke-width="10"/>'
             '<circle cx="810" cy="130" r="24" fill="#ffd000"/><path d="M775 200 L840 140 L915 200 Z" fill="#7ccf5a"/>')
    door = ('<rect x="560" y="40" width="170" height="290" rx="10" fill="#b97a4a" stroke="#7d4f2c" stroke-width="8"/>'
            '<circle cx="700" cy="200" r="10" fill="#ffd000"/>')
    plant = ('<rect x="1010" y="230" width="90" height="90" rx="14" fill="#e8413c"/>'
             '<circle cx="1035" cy="200" r="36" fill="#2e9e49"/><circle cx="1080" cy="190" r="40" fill="#3fbf5a"/>')
    write(RUN + "run_track_a.svg", stretch(window + frame))
    write(RUN + "run_track_b.svg", stretch(door + plant))
    write(RUN + "run_start.svg", svg(60, 300, '<path d="M30 0 L60 0 L30 300 L0 300 Z" fill="#ffffff" opacity="0.9"/>'))
    squares = ''.join(f'<rect x="{(r % 2) * 30 + 10 - r * 3}" y="{r * 30}" width="30" height="30" fill="#222222"/>'
                      f'<rect x="{((r + 1) % 2) * 30 + 10 - r * 3}" y="{r * 30}" width="30" height="30" fill="#ffffff"/>' for r in range(10))
    write(RUN + "run_finish.svg", svg(260, 560,
          '<rect x="20" y="20" width="20" height="520" rx="8" fill="#7d4f2c"/><rect x="220" y="20" width="20" height="520" rx="8" fill="#7d4f2c"/>'
          '<path d="M20 30 Q130 0 240 30 L240 110 Q130 80 20 110 Z" fill="#e8413c" stroke="#ffffff" stroke-width="6"/>'
          '<path d="M95 50 L110 50 L110 90 L95 90 Z M120 40 L160 56 L120 72 Z" fill="#ffffff"/>'
          f'<g transform="translate(100 250)">{squares}</g>'))
    write(RUN + "run_gauge.svg", svg(700, 120,
          '<rect x="4" y="4" width="692" height="112" rx="40" fill="#fff8e8" opacity="0.85" stroke="#4a3020" stroke-width="6"/>'
          '<path d="M60 60 L640 60" stroke="#e0a86b" stroke-width="18" stroke-linecap="round"/>'
          '<path d="M60 60 L640 60" stroke="#ffffff" stroke-width="4" stroke-dasharray="20 16"/>'
          '<rect x="640" y="26" width="6" height="70" fill="#4a3020"/><path d="M646 26 L690 40 L646 54 Z" fill="#e8413c"/>'))
    hand = ('<path d="M470 330 Q460 250 475 230 Q490 215 500 235 L505 290 L560 300 Q590 310 585 350 L570 420 L480 420 Z" '
            'fill="#ffd9b3" stroke="#4a3020" stroke-width="6" stroke-linejoin="round"/>')
    ripples = ('<circle cx="485" cy="215" r="30" fill="none" stroke="#ffd000" stroke-width="8"/>'
               '<circle cx="485" cy="215" r="55" fill="none" stroke="#ffd000" stroke-width="6" opacity="0.6"/>')
    runner = ('<circle cx="220" cy="200" r="50" fill="#ffd9b3" stroke="#4a3020" stroke-width="5"/>'
              '<path d="M180 180 Q190 140 225 145 Q260 150 268 185 Q240 170 220 172 Q200 170 180 180 Z" fill="#ff8c42"/>'
              '<circle cx="208" cy="205" r="6" fill="#4a3020"/><circle cx="240" cy="205" r="6" fill="#4a3020"/>'
              '<path d="M206 225 Q224 240 242 225" fill="none" stroke="#4a3020" stroke-width="5" stroke-linecap="round"/>'
              '<path d="M185 250 L255 250 L270 350 L170 350 Z" fill="#ff5d8f" stroke="#4a3020" stroke-width="5"/>'
              '<path d="M120 230 L60 230 M130 280 L50 280 M120 330 L70 330" stroke="#3ec1d3" stroke-width="12" stroke-linecap="round"/>'
              '<path d="M300 240 L340 270 L300 300" fill="none" stroke="#ffd000" stroke-width="14" stroke-linecap="round"/>')
    write(RUN + "run_tutorial.svg", svg(700, 480,
          '<rect x="8" y="8" width="684" height="464" rx="50" fill="#fffaf0" stroke="#4a3020" stroke-width="6"/>'
          '<rect x="40" y="380" width="620" height="40" rx="20" fill="#e0a86b"/>' + runner + ripples + hand))


def main():
    runner_parts()
    for token in TOKENS:
        write(f"export/common/{token}_SkeletonData.json", json.dumps(runner(token), indent=1))
    track_things()
    pictures()


if __name__ == "__main__":
    main()
