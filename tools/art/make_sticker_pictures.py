#!/usr/bin/env python3
"""Writes the sticker pictures (won sticker, sticker-book sticker, room decoration) as SVG files.

Run from the repository root: tools/art/make_sticker_pictures.py. Each sticker is a flat
emblem (heart, cloud, car, ...) in its own colour; the room decoration is the category's
object (table, wall, floor, bed, toy shelf, window, wall decoration) carrying the emblem.
"""
import math
import os

WORDS = ["table", "wall", "floor", "bed", "toy", "window", "walldeco"]
NAMES = [
    ["basic", "pink", "sofa", "bear", "tent", "horse"],
    ["basic", "zigzag", "purple", "pink", "blue", "animal"],
    ["basic", "check", "diamond", "puzzle", "heart", "grass"],
    ["basic", "cloud", "pink", "cat", "hammock", "car"],
    ["basic", "dino", "train", "castle", "doll", "robot"],
    ["basic", "garden", "city", "ocean", "sunset", "night"],
    ["basic", "paint", "clock", "garland", "doll", "cloud"],
]
CATEGORY_COLOURS = ["#f6c28b", "#9fd3f2", "#c9e3a4", "#f4b6c2", "#ffe08a", "#b9c7f7", "#d8b8f0"]
NAME_COLOURS = {
    "basic": "#a0795a", "pink": "#f58fb4", "sofa": "#e0694f", "bear": "#b07845", "tent": "#f2a33a",
    "horse": "#8f6240", "zigzag": "#4fa3e0", "purple": "#9b6ad6", "blue": "#3d7fe0", "animal": "#d99a4e",
    "check": "#e05a5a", "diamond": "#45b5c4", "puzzle": "#6cc06c", "heart": "#ef5d7a", "grass": "#5cb85c",
    "cloud": "#8ec9f0", "cat": "#f0a04b", "hammock": "#d9864a", "car": "#e04848", "dino": "#62b862",
    "train": "#4a7fe0", "castle": "#b7a1d9", "doll": "#f58fb4", "robot": "#8aa0b4", "garden": "#6cc06c",
    "city": "#7b8fb0", "ocean": "#3d9fe0", "sunset": "#f28a3a", "night": "#3b3f8f", "paint": "#e05a9a",
    "clock": "#e0b040", "garland": "#e05a5a",
}


def heart(c):
    return (f'<path d="M0,0.8 C-1.2,-0.1 -0.9,-1.0 -0.45,-1.0 C-0.15,-1.0 0,-0.75 0,-0.55 '
            f'C0,-0.75 0.15,-1.0 0.45,-1.0 C0.9,-1.0 1.2,-0.1 0,0.8 Z" fill="{c}"/>')


def cloud(c):
    return (f'<g fill="{c}"><circle cx="-0.45" cy="0.1" r="0.4"/><circle cx="0.05" cy="-0.15" r="0.5"/>'
            f'<circle cx="0.5" cy="0.12" r="0.38"/><rect x="-0.85" y="0.1" width="1.7" height="0.4" rx="0.2"/></g>')


def wheels(xs, y, r=0.18):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#333"/>' for x in xs)


def face(c, ears):
    eyes = '<circle cx="-0.28" cy="-0.05" r="0.09" fill="#333"/><circle cx="0.28" cy="-0.05" r="0.09" fill="#333"/>'
    nose = '<ellipse cx="0" cy="0.22" rx="0.14" ry="0.1" fill="#333"/>'
    return f'<g>{ears}<circle r="0.7" fill="{c}"/>{eyes}{nose}</g>'


def emblem(name, c):
    """An emblem centred on 0,0 inside a radius of about 1."""
    if name == "basic":
        return f'<circle r="0.75" fill="{c}"/><circle r="0.4" fill="#fff" opacity="0.5"/>'
    if name in ("pink", "heart"):
        return heart(c)
    if name == "sofa":
        return (f'<g fill="{c}"><rect x="-0.9" y="-0.5" width="1.8" height="0.8" rx="0.2"/>'
                f'<rect x="-1" y="0" width="0.35" height="0.6" rx="0.1"/><rect x="0.65" y="0" width="0.35" height="0.6" rx="0.1"/>'
                f'<rect x="-0.7" y="0.2" width="1.4" height="0.4" rx="0.1" opacity="0.8"/></g>')
    if name == "bear":
        return face(c, f'<circle cx="-0.55" cy="-0.55" r="0.28" fill="{c}"/><circle cx="0.55" cy="-0.55" r="0.28" fill="{c}"/>')
    if name == "cat":
        return face(c, f'<path d="M-0.7,-0.2 L-0.55,-0.95 L-0.1,-0.6 Z M0.7,-0.2 L0.55,-0.95 L0.1,-0.6 Z" fill="{c}"/>')
    if name == "tent":
        return f'<path d="M0,-0.9 L0.95,0.75 L-0.95,0.75 Z" fill="{c}"/><path d="M0,-0.1 L0.3,0.75 L-0.3,0.75 Z" fill="#fff" opacity="0.6"/>'
    if name == "horse":
        return (f'<g fill="{c}"><rect x="-0.7" y="-0.2" width="1.2" height="0.5" rx="0.2"/>'
                f'<rect x="0.3" y="-0.8" width="0.35" height="0.8" rx="0.15"/><rect x="-0.6" y="0.2" width="0.15" height="0.6"/>'
                f'<rect x="0.25" y="0.2" width="0.15" height="0.6"/></g>')
    if name == "zigzag":
        return f'<polyline points="-0.9,0.3 -0.55,-0.3 -0.2,0.3 0.15,-0.3 0.5,0.3 0.85,-0.3" fill="none" stroke="{c}" stroke-width="0.25" stroke-linejoin="round"/>'
    if name == "purple":
        return "".join(f'<circle cx="{x}" cy="{y}" r="0.2" fill="{c}"/>' for x in (-0.5, 0, 0.5) for y in (-0.5, 0, 0.5))
    if name == "blue":
        return "".join(f'<rect x="-0.9" y="{y}" width="1.8" height="0.2" rx="0.1" fill="{c}"/>' for y in (-0.6, -0.1, 0.4))
    if name == "animal":
        toes = "".join(f'<circle cx="{x}" cy="{y}" r="0.17" fill="{c}"/>' for x, y in ((-0.5, -0.35), (-0.18, -0.65), (0.18, -0.65), (0.5, -0.35)))
        return toes + f'<ellipse cx="0" cy="0.25" rx="0.5" ry="0.42" fill="{c}"/>'
    if name == "check":
        return "".join(f'<rect x="{-0.9 + 0.6 * i}" y="{-0.9 + 0.6 * j}" width="0.6" height="0.6" fill="{c}"/>'
                       for i in range(3) for j in range(3) if (i + j) % 2 == 0)
    if name == "diamond":
        return f'<path d="M0,-0.95 L0.7,0 L0,0.95 L-0.7,0 Z" fill="{c}"/><path d="M0,-0.5 L0.35,0 L0,0.5 L-0.35,0 Z" fill="#fff" opacity="0.5"/>'
    if name == "puzzle":
        return (f'<g fill="{c}"><rect x="-0.65" y="-0.65" width="1.3" height="1.3" rx="0.1"/>'
                f'<circle cx="0" cy="-0.7" r="0.25"/><circle cx="0.7" cy="0" r="0.25"/></g>'
                f'<circle cx="-0.65" cy="0" r="0.22" fill="#fff"/>')
    if name == "grass":
        return "".join(f'<path d="M{x - 0.12},0.8 Q{x},{-0.2 - abs(x) * 0.3} {x + 0.12},0.8 Z" fill="{c}"/>' for x in (-0.7, -0.35, 0, 0.35, 0.7))
    if name == "cloud":
        return cloud(c)
    if name == "hammock":
        return (f'<line x1="-0.95" y1="-0.6" x2="-0.95" y2="0.8" stroke="#8f6240" stroke-width="0.12"/>'
                f'<line x1="0.95" y1="-0.6" x2="0.95" y2="0.8" stroke="#8f6240" stroke-width="0.12"/>'
                f'<path d="M-0.95,-0.4 Q0,0.9 0.95,-0.4 L0.95,-0.2 Q0,1.1 -0.95,-0.2 Z" fill="{c}"/>')
    if name == "car":
        return (f'<rect x="-0.95" y="-0.1" width="1.9" height="0.55" rx="0.15" fill="{c}"/>'
                f'<path d="M-0.5,-0.1 L-0.3,-0.6 L0.35,-0.6 L0.6,-0.1 Z" fill="{c}"/>'
                f'<rect x="-0.25" y="-0.5" width="0.5" height="0.3" fill="#cfeaff"/>' + wheels((-0.5, 0.5), 0.5, 0.22))
    if name == "dino":
        return (f'<g fill="{c}"><ellipse cx="-0.1" cy="0.15" rx="0.7" ry="0.45"/><rect x="0.35" y="-0.75" width="0.3" height="0.8" rx="0.12"/>'
                f'<ellipse cx="0.6" cy="-0.75" rx="0.3" ry="0.18"/><path d="M-0.75,0.1 L-1,0.45 L-0.6,0.4 Z"/></g>'
                + "".join(f'<path d="M{x - 0.12},-0.25 L{x},-0.5 L{x + 0.12},-0.25 Z" fill="#2e7d32"/>' for x in (-0.5, -0.2, 0.1)))
    if name == "train":
        return (f'<rect x="-0.95" y="-0.3" width="1.3" height="0.7" rx="0.1" fill="{c}"/>'
                f'<rect x="0.35" y="-0.7" width="0.6" height="1.1" rx="0.1" fill="{c}"/>'
                f'<rect x="-0.75" y="-0.7" width="0.2" height="0.4" fill="#333"/>' + wheels((-0.6, -0.1, 0.65), 0.5))
    if name == "castle":
        merlons = "".join(f'<rect x="{x}" y="-0.85" width="0.3" height="0.3" fill="{c}"/>' for x in (-0.8, -0.15, 0.5))
        return merlons + f'<rect x="-0.8" y="-0.6" width="1.6" height="1.4" fill="{c}"/><path d="M-0.25,0.8 L-0.25,0.2 Q0,-0.1 0.25,0.2 L0.25,0.8 Z" fill="#6b4f3a"/>'
    if name == "doll":
        return (f'<path d="M0,-0.2 L0.65,0.9 L-0.65,0.9 Z" fill="{c}"/><circle cy="-0.5" r="0.38" fill="#f8d5b8"/>'
                f'<path d="M-0.4,-0.6 Q0,-1.1 0.4,-0.6 Z" fill="#8f6240"/>')
    if name == "robot":
        return (f'<rect x="-0.6" y="-0.55" width="1.2" height="1" rx="0.15" fill="{c}"/>'
                f'<circle cx="-0.25" cy="-0.15" r="0.15" fill="#fff"/><circle cx="0.25" cy="-0.15" r="0.15" fill="#fff"/>'
                f'<rect x="-0.3" y="0.15" width="0.6" height="0.12" fill="#333"/><line x1="0" y1="-0.55" x2="0" y2="-0.85" stroke="{c}" stroke-width="0.1"/>'
                f'<circle cy="-0.9" r="0.1" fill="#e05a5a"/>')
    if name == "garden":
        petals = "".join(f'<circle cx="{0.35 * math.cos(a):.3f}" cy="{-0.2 + 0.35 * math.sin(a):.3f}" r="0.25" fill="{c}"/>'
                         for a in [i * math.pi / 3 for i in range(6)])
        return f'<rect x="-0.06" y="0" width="0.12" height="0.9" fill="#3e8e41"/>' + petals.replace(c, "#f58fb4") + '<circle cy="-0.2" r="0.2" fill="#ffd54f"/>'
    if name == "city":
        return "".join(f'<rect x="{x}" y="{-h}" width="0.4" height="{h + 0.8}" fill="{c}"/>' for x, h in ((-0.9, 0.3), (-0.45, 0.8), (0, 0.5), (0.45, 0.95)))
    if name == "ocean":
        return "".join(f'<path d="M-0.95,{y} Q-0.5,{y - 0.3} 0,{y} T0.95,{y}" fill="none" stroke="{c}" stroke-width="0.2" stroke-linecap="round"/>' for y in (-0.4, 0.1, 0.6))
    if name == "sunset":
        return f'<path d="M-0.8,0.3 A0.8,0.8 0 0 1 0.8,0.3 Z" fill="{c}"/><rect x="-0.95" y="0.35" width="1.9" height="0.15" fill="#f2c14e"/><rect x="-0.7" y="0.6" width="1.4" height="0.12" fill="#f2c14e"/>'
    if name == "night":
        stars = "".join(f'<circle cx="{x}" cy="{y}" r="0.08" fill="#ffe08a"/>' for x, y in ((0.5, -0.6), (0.75, 0.1), (0.2, 0.6)))
        return f'<circle cx="-0.2" cy="0" r="0.65" fill="#ffe08a"/><circle cx="0.1" cy="-0.2" r="0.55" fill="{c}"/>' + stars
    if name == "paint":
        return (f'<circle cx="-0.3" cy="-0.2" r="0.45" fill="{c}"/><circle cx="0.4" cy="0.2" r="0.35" fill="#4fa3e0"/>'
                f'<circle cx="-0.1" cy="0.5" r="0.25" fill="#ffd54f"/>')
    if name == "clock":
        return (f'<circle r="0.85" fill="{c}"/><circle r="0.7" fill="#fff"/><line x1="0" y1="0" x2="0" y2="-0.5" stroke="#333" stroke-width="0.1"/>'
                f'<line x1="0" y1="0" x2="0.35" y2="0" stroke="#333" stroke-width="0.1"/>')
    if name == "garland":
        flags = "".join(f'<path d="M{x - 0.22},{-0.3 + 0.15 * abs(x)} L{x + 0.22},{-0.3 + 0.15 * abs(x)} L{x},{0.3 + 0.15 * abs(x)} Z" fill="{col}"/>'
                        for x, col in ((-0.7, c), (-0.23, "#ffd54f"), (0.23, "#4fa3e0"), (0.7, "#6cc06c")))
        return f'<path d="M-0.95,-0.35 Q0,0 0.95,-0.35" fill="none" stroke="#8f6240" stroke-width="0.06"/>' + flags
    raise ValueError(name)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def place(body, cx, cy, r):
    return f'<g transform="translate({cx} {cy}) scale({r})">{body}</g>'


def sticker(category, name, shine):
    """A round sticker with a white rim: the emblem on the category's colour."""
    rim = '<circle cx="128" cy="128" r="122" fill="#fff"/>'
    disc = f'<circle cx="128" cy="128" r="108" fill="{CATEGORY_COLOURS[category]}"/>'
    gloss = '<ellipse cx="95" cy="70" rx="45" ry="20" fill="#fff" opacity="0.45"/>' if shine else ""
    return svg(256, 256, rim + disc + place(emblem(name, NAME_COLOURS[name]), 128, 132, 78) + gloss)


def decoration(category, name):
    """The object a sticker puts into the sticker book's room picture."""
    c = NAME_COLOURS[name]
    e = emblem(name, c)
    word = WORDS[category]
    if word == "table":
        body = (f'<rect x="20" y="60" width="360" height="40" rx="12" fill="{c}"/>'
                f'<rect x="50" y="100" width="26" height="150" fill="#8f6240"/><rect x="324" y="100" width="26" height="150" fill="#8f6240"/>'
                + place(e, 200, 80, 18))
        return svg(400, 260, body)
    if word == "wall":
        tiles = "".join(place(e, x, y, 30) for x in range(80, 1280, 160) for y in range(70, 500, 140))
        return svg(1280, 500, f'<rect width="1280" height="500" fill="{CATEGORY_COLOURS[1]}"/><g opacity="0.55">{tiles}</g>')
    if word == "floor":
        tiles = "".join(place(e, x, y, 26) for x in range(64, 1280, 128) for y in (65, 195))
        return svg(1280, 260, f'<rect width="1280" height="260" fill="#e8d2b0"/><g opacity="0.6">{tiles}</g>')
    if word == "bed":
        body = (f'<rect x="30" y="40" width="60" height="240" rx="14" fill="#8f6240"/><rect x="390" y="120" width="60" height="160" rx="14" fill="#8f6240"/>'
                f'<rect x="60" y="150" width="360" height="90" rx="20" fill="{c}"/><rect x="90" y="115" width="110" height="50" rx="20" fill="#fff"/>'
                + place(e, 300, 195, 38))
        return svg(480, 300, body)
    if word == "toy":
        return svg(220, 220, f'<ellipse cx="110" cy="200" rx="90" ry="14" fill="#000" opacity="0.15"/>' + place(e, 110, 110, 95))
    if word == "window":
        body = (f'<rect x="10" y="10" width="300" height="260" rx="10" fill="#fff"/><rect x="28" y="28" width="264" height="224" fill="#cfeaff"/>'
                + place(e, 160, 140, 90) +
                '<rect x="155" y="28" width="10" height="224" fill="#fff"/><rect x="28" y="135" width="264" height="10" fill="#fff"/>')
        return svg(320, 280, body)
    return svg(200, 200, place(e, 100, 100, 88))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    getting = os.path.join(root, "04_contents_select", "source", "contents")
    reward = os.path.join(root, "05_reward", "source", "reward")
    os.makedirs(getting, exist_ok=True)
    os.makedirs(reward, exist_ok=True)
    for category, word in enumerate(WORDS):
        for name in NAMES[category]:
            won = f"contents_i_sticker_{'sticker_' if word == 'toy' else ''}{word}_{name}.svg"
            with open(os.path.join(getting, won), "w") as f:
                f.write(sticker(category, name, shine=True))
            with open(os.path.join(reward, f"reward_f_sticker_{word}_{name}.svg"), "w") as f:
                f.write(sticker(category, name, shine=False))
            with open(os.path.join(reward, f"reward_a_object_{word}_{name}.svg"), "w") as f:
                f.write(decoration(category, name))


if __name__ == "__main__":
    main()
