#!/usr/bin/env python3
"""Writes the pool activity's pictures and skeleton files under data/game06_garden/source/03_pool/."""
import json, os
repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
root = os.path.join(repo, 'data/game06_garden/source/03_pool/')
parts = root + 'parts/'
os.makedirs(parts, exist_ok=True)
F = 'game06_garden/source/03_pool/'

def svg(path, w, h, body):
    open(path, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')

# ---------- scene pictures ----------
svg(root+'pool_bg.svg', 1600, 900,
 '<rect width="1600" height="900" fill="#bfe6fb"/>'
 '<circle cx="1380" cy="120" r="70" fill="#ffe27a"/>'
 '<path d="M0 300 Q200 230 400 290 Q600 220 800 285 Q1000 225 1200 290 Q1400 230 1600 290 V420 H0 Z" fill="#5fb35a"/>'
 + ''.join(f'<rect x="{x}" y="260" width="34" height="170" rx="10" fill="#f2e2c4" stroke="#c9ab7e" stroke-width="5"/>' for x in range(20,1600,70))
 + '<rect x="0" y="300" width="1600" height="22" fill="#e6cfa6"/><rect x="0" y="380" width="1600" height="22" fill="#e6cfa6"/>'
 '<rect x="0" y="420" width="1600" height="480" fill="#8fd16e"/>'
 + ''.join(f'<path d="M{x} {y} l8 -22 l8 22" fill="none" stroke="#6db852" stroke-width="5" stroke-linecap="round"/>' for x,y in [(90,520),(260,840),(420,600),(1180,560),(1320,820),(1500,640),(700,870),(980,860)])
 + '<circle cx="1470" cy="470" r="16" fill="#ff8fb1"/><circle cx="1500" cy="480" r="14" fill="#ffd35c"/><circle cx="120" cy="470" r="15" fill="#ffd35c"/>')

tiles = ''.join(f'<line x1="{x}" y1="80" x2="{x}" y2="200" stroke="#6fc4df" stroke-width="3"/>' for x in range(80,960,60))
svg(root+'pool_back.svg', 1000, 460,
 '<rect x="0" y="0" width="1000" height="460" rx="40" fill="#f4efe4" stroke="#cbbfa5" stroke-width="8"/>'
 '<rect x="40" y="40" width="920" height="420" rx="18" fill="#8fd8ee"/>'
 '<rect x="40" y="40" width="920" height="40" fill="#7ccbe3"/>' + tiles +
 '<line x1="40" y1="140" x2="960" y2="140" stroke="#6fc4df" stroke-width="3"/>'
 '<rect x="40" y="200" width="920" height="260" fill="#a6e3f2"/>'
 + ''.join(f'<line x1="{x}" y1="200" x2="{500+(x-500)*1.3:.0f}" y2="460" stroke="#86d2e8" stroke-width="3"/>' for x in range(80,960,80)))

svg(parts+'water.svg', 920, 420,
 '<rect x="0" y="0" width="920" height="420" rx="14" fill="#3fb4e6" fill-opacity="0.86"/>'
 '<rect x="0" y="0" width="920" height="16" rx="8" fill="#bdeeff"/>'
 '<path d="M60 60 q30 -14 60 0 M260 110 q30 -14 60 0 M520 70 q30 -14 60 0 M720 130 q30 -14 60 0 M150 170 q30 -14 60 0 M420 190 q30 -14 60 0" fill="none" stroke="#bdeeff" stroke-width="7" stroke-linecap="round"/>')
svg(parts+'water_shine.svg', 300, 40,
 '<path d="M10 25 q35 -20 70 0 q35 20 70 0 q35 -20 70 0 q35 20 70 0" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="8" stroke-linecap="round"/>')

svg(root+'pool_front.svg', 1200, 320,
 '<rect x="0" y="26" width="1200" height="300" rx="60" fill="#84c963"/>'
 '<rect x="90" y="0" width="1020" height="58" rx="22" fill="#f4efe4" stroke="#cbbfa5" stroke-width="8"/>'
 + ''.join(f'<line x1="{x}" y1="6" x2="{x}" y2="52" stroke="#ddd2bb" stroke-width="4"/>' for x in range(170,1100,90))
 + '<path d="M40 300 l10 -30 l10 30 M1140 280 l10 -30 l10 30 M300 310 l8 -24 l8 24 M880 310 l8 -24 l8 24" fill="none" stroke="#6db852" stroke-width="6" stroke-linecap="round"/>')

leaf_colours = [('#a6c34a','#6f8a24'), ('#d9a441','#9a6a1c'), ('#c8613a','#86391d')]
for i,(f,s) in enumerate(leaf_colours):
    svg(root+f'pool_leaf_{i}.svg', 60, 50,
        f'<path d="M6 25 Q20 2 54 8 Q48 42 14 44 Z" fill="{f}" stroke="{s}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M8 40 L46 12" stroke="{s}" stroke-width="3"/>')

hand = open(os.path.join(repo, 'data/game03_bathroom/source/01_toilet/toilet_tami_hand.svg')).read()
open(root+'pool_tami_hand.svg','w').write(hand)

svg(root+'pool_tap.svg', 90, 130,
 '<rect x="30" y="40" width="30" height="90" rx="8" fill="#9aa3ad" stroke="#66707a" stroke-width="5"/>'
 '<rect x="10" y="30" width="70" height="26" rx="10" fill="#c0c7cf" stroke="#66707a" stroke-width="5"/>'
 '<circle cx="45" cy="18" r="14" fill="#e2504c" stroke="#a8302d" stroke-width="5"/>')

svg(root+'pool_tray.svg', 200, 620,
 '<rect x="6" y="6" width="188" height="608" rx="40" fill="#fff6de" stroke="#f0a93b" stroke-width="10"/>'
 '<rect x="26" y="26" width="148" height="568" rx="28" fill="#ffe9b3"/>')

svg(root+'pool_popup_dim.svg', 2000, 1200, '<rect width="2000" height="1200" fill="#ffffff"/>')
svg(root+'pool_popup_panel.svg', 760, 540,
 '<rect x="8" y="8" width="744" height="524" rx="60" fill="#fffaf0" stroke="#7cc7e8" stroke-width="14"/>'
 '<rect x="40" y="380" width="680" height="120" rx="40" fill="#bfe8f7"/>')

# the swim ring, flat (0) to full (4)
for k in range(5):
    r = 40 + k*14; th = 18 + k*8
    sq = 0.45 + 0.55*k/4
    body = (f'<g transform="translate(120 {120+ (1-sq)*60:.0f}) scale(1 {sq:.2f})">'
            f'<circle r="{r}" fill="none" stroke="#ff6f61" stroke-width="{th}"/>'
            f'<circle r="{r}" fill="none" stroke="#ffffff" stroke-width="{th}" stroke-dasharray="{r*0.8:.0f} {r*0.8:.0f}"/>'
            f'<circle r="{r}" fill="none" stroke="#c9463b" stroke-width="4" transform="scale({(r+th/2)/r:.3f})"/>'
            f'<circle r="{r-th/2}" fill="none" stroke="#c9463b" stroke-width="4"/></g>')
    if k == 0:
        body += '<path d="M50 150 q20 -12 40 0 M140 150 q20 -12 40 0" fill="none" stroke="#c9463b" stroke-width="5"/>'
    svg(root+f'pool_ring_{k}.svg', 240, 240, body)

svg(root+'pool_pump_handle.svg', 180, 64,
 '<rect x="10" y="10" width="160" height="44" rx="22" fill="#ffb84a" stroke="#d9861a" stroke-width="6"/>')
svg(root+'pool_pump_rod.svg', 30, 200, '<rect x="4" y="0" width="22" height="200" fill="#9aa3ad" stroke="#66707a" stroke-width="4"/>')
svg(parts+'pump_body.svg', 140, 200,
 '<rect x="20" y="10" width="100" height="160" rx="24" fill="#4aa3e0" stroke="#2b76ad" stroke-width="7"/>'
 '<rect x="40" y="40" width="60" height="16" rx="8" fill="#8fd0f5"/>'
 '<rect x="0" y="168" width="140" height="28" rx="12" fill="#2b76ad"/>')
svg(parts+'pump_tube.svg', 300, 60,
 '<path d="M10 30 C90 60 180 0 290 30" fill="none" stroke="#3a3f46" stroke-width="16" stroke-linecap="round"/>')
svg(parts+'pump_puff.svg', 80, 60,
 '<circle cx="25" cy="30" r="18" fill="#ffffff" stroke="#bfe8f7" stroke-width="4"/><circle cx="52" cy="24" r="14" fill="#ffffff" stroke="#bfe8f7" stroke-width="4"/>')

svg(root+'pool_popup_octopus.svg', 280, 250,
 '<ellipse cx="120" cy="90" rx="85" ry="78" fill="#b884e0" stroke="#7c4fa8" stroke-width="8"/>'
 + ''.join(f'<path d="M{x} 150 q-10 50 {10 if i%2 else -10} 90" fill="none" stroke="#b884e0" stroke-width="26" stroke-linecap="round"/>' for i,x in enumerate([55,90,125,160,195]))
 + '<circle cx="92" cy="80" r="16" fill="#fff"/><circle cx="96" cy="84" r="8" fill="#2d2240"/>'
 '<circle cx="148" cy="80" r="16" fill="#fff"/><circle cx="152" cy="84" r="8" fill="#2d2240"/>'
 '<path d="M100 118 q20 16 40 0" fill="none" stroke="#7c4fa8" stroke-width="6" stroke-linecap="round"/>'
 '<rect x="196" y="96" width="76" height="30" rx="10" fill="#ffd35c" stroke="#d9a020" stroke-width="6"/>')

# ---------- toys ----------
toys = {
 'mattress': (1.3, 0.66, '<rect x="6" y="6" width="248" height="120" rx="46" fill="#ffcf4a" stroke="#e09a1a" stroke-width="9"/>'
              + ''.join(f'<line x1="{x}" y1="18" x2="{x}" y2="114" stroke="#ffe9a0" stroke-width="10" stroke-linecap="round"/>' for x in (70,130,190))
              + '<rect x="14" y="26" width="40" height="80" rx="20" fill="#ff9f43"/>', 260, 132),
 'ball': (1.3, 1.3, '<circle cx="130" cy="130" r="120" fill="#ffffff" stroke="#8aa0b8" stroke-width="8"/>'
          '<path d="M130 10 A120 120 0 0 1 250 130 L130 130 Z" fill="#ff5d5d"/><path d="M130 250 A120 120 0 0 1 10 130 L130 130 Z" fill="#4aa3e0"/>'
          '<path d="M250 130 A120 120 0 0 1 130 250 L130 130 Z" fill="#ffd35c"/><circle cx="130" cy="130" r="22" fill="#fff" stroke="#8aa0b8" stroke-width="6"/>', 260, 260),
 'duck': (1.25, 1.1, '<ellipse cx="120" cy="160" rx="105" ry="60" fill="#ffd93b" stroke="#e0a410" stroke-width="8"/>'
          '<circle cx="150" cy="80" r="55" fill="#ffd93b" stroke="#e0a410" stroke-width="8"/>'
          '<path d="M200 78 q40 8 44 22 q-26 14 -48 4 Z" fill="#ff8a3d" stroke="#d9621a" stroke-width="6"/>'
          '<circle cx="165" cy="66" r="9" fill="#2d2240"/><path d="M50 150 q30 -30 60 0" fill="none" stroke="#e0a410" stroke-width="7"/>', 250, 225),
 'boat': (1.3, 1.1, '<path d="M10 150 L250 150 L210 215 L50 215 Z" fill="#e2504c" stroke="#a8302d" stroke-width="8" stroke-linejoin="round"/>'
          '<rect x="124" y="20" width="10" height="130" fill="#8a5a2b"/>'
          '<path d="M138 26 L138 140 L220 140 Z" fill="#ffffff" stroke="#9aa3ad" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M120 40 L120 140 L60 140 Z" fill="#ffe27a" stroke="#d9a020" stroke-width="6" stroke-linejoin="round"/>', 260, 225),
 'ring': (1.3, 1.3, '<circle cx="130" cy="130" r="86" fill="none" stroke="#ff6f61" stroke-width="62"/>'
          '<circle cx="130" cy="130" r="86" fill="none" stroke="#ffffff" stroke-width="62" stroke-dasharray="68 67"/>'
          '<circle cx="130" cy="130" r="117" fill="none" stroke="#c9463b" stroke-width="6"/><circle cx="130" cy="130" r="55" fill="none" stroke="#c9463b" stroke-width="6"/>', 260, 260),
 'octopus': (1.3, 1.2, '<ellipse cx="130" cy="100" rx="90" ry="80" fill="#b884e0" stroke="#7c4fa8" stroke-width="8"/>'
          + ''.join(f'<path d="M{x} 160 q{-12 if i%2 else 12} 40 0 76" fill="none" stroke="#b884e0" stroke-width="24" stroke-linecap="round"/>' for i,x in enumerate([60,95,130,165,200]))
          + '<circle cx="100" cy="90" r="17" fill="#fff"/><circle cx="104" cy="94" r="8" fill="#2d2240"/><circle cx="160" cy="90" r="17" fill="#fff"/><circle cx="164" cy="94" r="8" fill="#2d2240"/>'
          '<rect x="118" y="8" width="24" height="26" rx="6" fill="#ffd35c" stroke="#d9a020" stroke-width="5"/>', 260, 245),
}
svg(parts+'toy_ripple.svg', 300, 80, '<ellipse cx="150" cy="40" rx="140" ry="30" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="10"/>')
pool_size = {'mattress': 2.9, 'ball': 1.8, 'duck': 1, 'boat': 1, 'ring': 1.4, 'octopus': 1.5}
for i, (name, (w, h, body, pw, ph)) in enumerate(toys.items()):
    svg(parts+f'toy_{name}.svg', pw, ph, body)
    # the guide: the toy's outline at its size in the pool
    s = pool_size[name]; gw, gh = int(w*s*100)+20, int(h*s*100)+20
    svg(root+f'pool_guide_{i}.svg', gw, gh,
        f'<rect x="8" y="8" width="{gw-16}" height="{gh-16}" rx="{min(gw,gh)//2-8}" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="8" stroke-dasharray="22 14"/>')
    data = {
      'name': f'pool_toy_{name}', 'size': [w, h],
      'bones': [{'name': 'root'}, {'name': 'ripple', 'parent': 'root', 'y': -h*0.35}, {'name': 'body', 'parent': 'root'}],
      'slots': [{'name': 'ripple', 'bone': 'ripple', 'attachment': None},
                {'name': 'body', 'bone': 'body', 'attachment': 'body'}],
      'attachments': {'ripple': {'picture': F+'parts/toy_ripple', 'size': [w*1.1, w*0.3]},
                      'body': {'picture': F+f'parts/toy_{name}', 'size': [w, h]}},
      'animations': [
        {'name': 'drop', 'duration': 0.6,
         'bones': {'body': {'translate': [{'time': 0, 'x': 0, 'y': 0.7, 'curve': 'easeIn'}, {'time': 0.25, 'x': 0, 'y': -0.08, 'curve': 'easeOut'}, {'time': 0.45, 'x': 0, 'y': 0.04}, {'time': 0.6, 'x': 0, 'y': 0}],
                            'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.25, 'x': 1.15, 'y': 0.82, 'curve': 'outBack'}, {'time': 0.45, 'x': 0.97, 'y': 1.04}, {'time': 0.6, 'x': 1, 'y': 1}]},
                   'ripple': {'scale': [{'time': 0.2, 'x': 0.4, 'y': 0.4, 'curve': 'easeOut'}, {'time': 0.6, 'x': 1.3, 'y': 1.3}]}},
         'slots': {'ripple': {'attachment': [{'time': 0, 'name': 'ripple'}], 'color': [{'time': 0, 'color': '#ffffff00'}, {'time': 0.25, 'color': '#ffffffff'}, {'time': 0.6, 'color': '#ffffff55'}]}}},
        {'name': 'float', 'duration': 2.0,
         'bones': {'body': {'translate': [{'time': 0, 'x': 0, 'y': 0, 'curve': 'easeInOut'}, {'time': 1, 'x': 0, 'y': 0.07, 'curve': 'easeInOut'}, {'time': 2, 'x': 0, 'y': 0}],
                            'rotate': [{'time': 0, 'angle': -4, 'curve': 'easeInOut'}, {'time': 1, 'angle': 4, 'curve': 'easeInOut'}, {'time': 2, 'angle': -4}]},
                   'ripple': {'scale': [{'time': 0, 'x': 0.9, 'y': 0.9}, {'time': 1, 'x': 1.1, 'y': 1.1}, {'time': 2, 'x': 0.9, 'y': 0.9}]}},
         'slots': {'ripple': {'attachment': [{'time': 0, 'name': 'ripple'}], 'color': [{'time': 0, 'color': '#ffffff66'}, {'time': 1, 'color': '#ffffffaa'}, {'time': 2, 'color': '#ffffff66'}]}}},
      ]}
    json.dump(data, open(root+f'pool_toy_{name}.json', 'w'), indent=1)

# ---------- water ----------
json.dump({'name': 'pool_water', 'size': [9.2, 4.2],
  'bones': [{'name': 'root'}, {'name': 'water', 'parent': 'root'}, {'name': 'shine', 'parent': 'root', 'y': -0.5}],
  'slots': [{'name': 'water', 'bone': 'water', 'attachment': 'water'}, {'name': 'shine', 'bone': 'shine', 'attachment': 'shine'}],
  'attachments': {'water': {'picture': F+'parts/water', 'size': [9.2, 4.2], 'pivot': [0.5, 1]},
                  'shine': {'picture': F+'parts/water_shine', 'size': [3.0, 0.4]}},
  'animations': [{'name': 'idle', 'duration': 3.0,
    'bones': {'shine': {'translate': [{'time': 0, 'x': -2.5, 'y': 0, 'curve': 'easeInOut'}, {'time': 1.5, 'x': 2.5, 'y': -0.3, 'curve': 'easeInOut'}, {'time': 3, 'x': -2.5, 'y': 0}]},
              'water': {'translate': [{'time': 0, 'x': 0, 'y': 0}, {'time': 1.5, 'x': 0.05, 'y': 0.02}, {'time': 3, 'x': 0, 'y': 0}]}}}]},
  open(root+'pool_water.json', 'w'), indent=1)

# ---------- the net ----------
svg(parts+'net_pole.svg', 60, 400, '<rect x="14" y="0" width="32" height="400" rx="16" fill="#3e8ed0" stroke="#25649a" stroke-width="6"/><rect x="10" y="10" width="40" height="70" rx="16" fill="#ffb84a"/>')
svg(parts+'net_mesh.svg', 170, 110,
 '<ellipse cx="85" cy="55" rx="78" ry="48" fill="#ffffff" fill-opacity="0.35"/>'
 + ''.join(f'<line x1="{x}" y1="10" x2="{x}" y2="100" stroke="#ffffff" stroke-width="3" stroke-opacity="0.8"/>' for x in range(25,160,22))
 + ''.join(f'<line x1="8" y1="{y}" x2="162" y2="{y}" stroke="#ffffff" stroke-width="3" stroke-opacity="0.8"/>' for y in range(20,100,18)))
svg(parts+'net_rim.svg', 180, 120, '<ellipse cx="90" cy="60" rx="82" ry="52" fill="none" stroke="#ff6f61" stroke-width="12"/>')
svg(parts+'net_dirt.svg', 150, 80, '<ellipse cx="75" cy="44" rx="68" ry="32" fill="#6f6a2e" fill-opacity="0.9"/><ellipse cx="50" cy="38" rx="20" ry="10" fill="#544f20"/><ellipse cx="100" cy="50" rx="18" ry="9" fill="#544f20"/>')
for k in (1,2,3):
    leaves = ''.join(f'<path d="M{12+j*36} {40-(j%2)*12} q14 -20 34 -12 q-6 24 -30 24 Z" fill="{leaf_colours[(j+k)%3][0]}" stroke="{leaf_colours[(j+k)%3][1]}" stroke-width="4"/>' for j in range(k+1))
    svg(parts+f'net_leaves_{k}.svg', 150, 70, leaves)
json.dump({'name': 'pool_net', 'size': [2.2, 3.2],
  'bones': [{'name': 'root'}, {'name': 'pole', 'parent': 'root', 'x': 0.12, 'y': -0.1, 'rotation': -35}, {'name': 'hoop', 'parent': 'root'}],
  'slots': [{'name': 'pole', 'bone': 'pole', 'attachment': 'pole'},
            {'name': 'mesh', 'bone': 'hoop', 'attachment': 'mesh'},
            {'name': 'dirt_leaf_0', 'bone': 'hoop', 'attachment': 'dirt_leaf_0', 'color': '#ffffff00'},
            {'name': 'dirt_leaf_1', 'bone': 'hoop', 'attachment': 'dirt_leaf_1'},
            {'name': 'dirt_leaf_2', 'bone': 'hoop', 'attachment': 'dirt_leaf_2'},
            {'name': 'dirt_leaf_3', 'bone': 'hoop', 'attachment': 'dirt_leaf_3'},
            {'name': 'rim', 'bone': 'hoop', 'attachment': 'rim'}],
  'attachments': {'pole': {'picture': F+'parts/net_pole', 'size': [0.22, 2.6], 'pivot': [0.5, 0]},
                  'mesh': {'picture': F+'parts/net_mesh', 'size': [1.6, 1.0]},
                  'dirt_leaf_0': {'picture': F+'parts/net_dirt', 'size': [1.3, 0.65], 'y': -0.08},
                  'dirt_leaf_1': {'picture': F+'parts/net_leaves_1', 'size': [1.2, 0.55], 'x': -0.15, 'y': 0.05},
                  'dirt_leaf_2': {'picture': F+'parts/net_leaves_2', 'size': [1.2, 0.55], 'x': 0.15, 'y': -0.1},
                  'dirt_leaf_3': {'picture': F+'parts/net_leaves_3', 'size': [1.2, 0.55], 'y': 0.12},
                  'rim': {'picture': F+'parts/net_rim', 'size': [1.7, 1.1]}},
  'animations': [
    {'name': 'idle', 'duration': 2.0, 'bones': {'root': {'rotate': [{'time': 0, 'angle': 0, 'curve': 'easeInOut'}, {'time': 1, 'angle': 2, 'curve': 'easeInOut'}, {'time': 2, 'angle': 0}]}}},
    {'name': 'move', 'duration': 0.45, 'bones': {
       'hoop': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.12, 'angle': -12}, {'time': 0.28, 'angle': 9}, {'time': 0.45, 'angle': 0}],
                'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.15, 'x': 1.08, 'y': 0.9}, {'time': 0.45, 'x': 1, 'y': 1}]},
       'pole': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.12, 'angle': -6}, {'time': 0.28, 'angle': 4}, {'time': 0.45, 'angle': 0}]}}}]},
  open(root+'pool_net.json', 'w'), indent=1)

# ---------- the hose nozzle ----------
svg(parts+'hose_gun.svg', 220, 150,
 '<g transform="translate(220 0) scale(-1 1)"><path d="M20 40 L170 40 Q200 40 200 70 L200 80 L120 80 L120 140 Q120 148 110 148 L80 148 Q70 148 72 138 L86 80 L20 80 Q8 80 8 60 Q8 40 20 40 Z" fill="#3aa657" stroke="#23703a" stroke-width="7" stroke-linejoin="round"/>'
 '<rect x="150" y="30" width="30" height="20" rx="6" fill="#ffd35c"/></g>')
svg(parts+'hose_tip.svg', 70, 50, '<rect x="6" y="8" width="58" height="34" rx="8" fill="#ffd35c" stroke="#d9a020" stroke-width="6"/>')
svg(parts+'hose_trigger.svg', 40, 80, '<rect x="8" y="4" width="24" height="72" rx="12" fill="#e2504c" stroke="#a8302d" stroke-width="5"/>')
svg(parts+'hose_spray.svg', 160, 100,
 '<path d="M150 50 L20 10 M150 50 L10 50 M150 50 L20 90" stroke="#9fdcff" stroke-width="14" stroke-linecap="round"/><circle cx="30" cy="30" r="9" fill="#d6f1ff"/><circle cx="24" cy="72" r="8" fill="#d6f1ff"/>')
json.dump({'name': 'pool_hose', 'size': [2.2, 1.5],
  'bones': [{'name': 'root'}, {'name': 'gun', 'parent': 'root'}, {'name': 'trigger', 'parent': 'gun', 'x': 0.1, 'y': -0.3},
            {'name': 'tip', 'parent': 'gun', 'x': -0.85, 'y': 0.1}],
  'slots': [{'name': 'trigger', 'bone': 'trigger', 'attachment': 'trigger'},
            {'name': 'gun', 'bone': 'gun', 'attachment': 'gun'},
            {'name': 'tip', 'bone': 'tip', 'attachment': 'tip'},
            {'name': 'spray', 'bone': 'tip', 'attachment': None}],
  'attachments': {'gun': {'picture': F+'parts/hose_gun', 'size': [2.2, 1.5], 'x': 0.1},
                  'trigger': {'picture': F+'parts/hose_trigger', 'size': [0.3, 0.6], 'pivot': [0.5, 1]},
                  'tip': {'picture': F+'parts/hose_tip', 'size': [0.5, 0.36]},
                  'spray': {'picture': F+'parts/hose_spray', 'size': [1.2, 0.75], 'x': -0.7, 'rotation': 25}},
  'animations': [
    {'name': 'idle', 'duration': 1.0, 'bones': {'gun': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.5, 'angle': 1.5}, {'time': 1, 'angle': 0}]}}},
    {'name': 'on', 'duration': 0.5, 'bones': {
        'trigger': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.08, 'angle': 22}, {'time': 0.42, 'angle': 22}, {'time': 0.5, 'angle': 0}]},
        'gun': {'translate': [{'time': 0, 'x': 0, 'y': 0}, {'time': 0.1, 'x': 0.06, 'y': 0.03}, {'time': 0.25, 'x': 0.03, 'y': 0}, {'time': 0.5, 'x': 0, 'y': 0}]},
        'tip': {'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.1, 'x': 1.15, 'y': 1.15}, {'time': 0.5, 'x': 1, 'y': 1}]}},
     'slots': {'spray': {'attachment': [{'time': 0, 'name': 'spray'}], 'color': [{'time': 0, 'color': '#ffffff00'}, {'time': 0.08, 'color': '#ffffffff'}, {'time': 0.42, 'color': '#ffffffff'}, {'time': 0.5, 'color': '#ffffff00'}]}}}]},
  open(root+'pool_hose.json', 'w'), indent=1)

# ---------- the pump ----------
json.dump({'name': 'pool_pump', 'size': [1.4, 2.0],
  'bones': [{'name': 'root'}, {'name': 'body', 'parent': 'root', 'y': -1.3}, {'name': 'tube', 'parent': 'root', 'x': 0.6, 'y': -0.9},
            {'name': 'puff', 'parent': 'tube', 'x': 0.3}],
  'slots': [{'name': 'tube', 'bone': 'tube', 'attachment': 'tube'}, {'name': 'body', 'bone': 'body', 'attachment': 'body'},
            {'name': 'puff', 'bone': 'puff', 'attachment': None}],
  'attachments': {'body': {'picture': F+'parts/pump_body', 'size': [1.4, 2.0], 'pivot': [0.5, 0]},
                  'tube': {'picture': F+'parts/pump_tube', 'size': [2.4, 0.5], 'pivot': [0, 0.5]},
                  'puff': {'picture': F+'parts/pump_puff', 'size': [0.6, 0.45]}},
  'animations': [
    {'name': 'idle', 'duration': 1.0, 'bones': {'body': {'scale': [{'time': 0, 'x': 1, 'y': 1}]}}},
    {'name': 'air', 'duration': 0.6, 'bones': {
        'body': {'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.1, 'x': 1.08, 'y': 0.92, 'curve': 'outBack'}, {'time': 0.3, 'x': 1, 'y': 1}]},
        'puff': {'translate': [{'time': 0, 'x': 0, 'y': 0}, {'time': 0.6, 'x': 1.8, 'y': 0.1}],
                 'scale': [{'time': 0, 'x': 0.5, 'y': 0.5}, {'time': 0.6, 'x': 1.3, 'y': 1.3}]}},
     'slots': {'puff': {'attachment': [{'time': 0, 'name': 'puff'}], 'color': [{'time': 0, 'color': '#ffffff00'}, {'time': 0.1, 'color': '#ffffffff'}, {'time': 0.5, 'color': '#ffffffcc'}, {'time': 0.6, 'color': '#ffffff00'}]}}}]},
  open(root+'pool_pump.json', 'w'), indent=1)

# ---------- the popup hose ----------
svg(parts+'popup_pipe.svg', 400, 90, '<path d="M10 45 C120 80 220 10 390 50" fill="none" stroke="#3aa657" stroke-width="36" stroke-linecap="round"/><path d="M10 45 C120 80 220 10 390 50" fill="none" stroke="#6fd08a" stroke-width="8" stroke-linecap="round"/>')
svg(parts+'popup_nut.svg', 80, 80, '<polygon points="40,4 72,22 72,58 40,76 8,58 8,22" fill="#ffd35c" stroke="#d9a020" stroke-width="6"/><circle cx="40" cy="40" r="12" fill="#d9a020"/><rect x="36" y="6" width="8" height="20" fill="#fff3b8"/>')
svg(parts+'popup_water.svg', 140, 80, '<path d="M130 40 L10 10 M130 40 L6 40 M130 40 L10 70" stroke="#9fdcff" stroke-width="14" stroke-linecap="round"/>')
json.dump({'name': 'pool_popup_hose', 'size': [4.0, 0.9],
  'bones': [{'name': 'root'}, {'name': 'pipe', 'parent': 'root', 'x': 0.25}, {'name': 'nut', 'parent': 'root'}, {'name': 'water', 'parent': 'root', 'x': -0.35}],
  'slots': [{'name': 'pipe', 'bone': 'pipe', 'attachment': 'pipe'}, {'name': 'nut', 'bone': 'nut', 'attachment': 'nut'},
            {'name': 'water', 'bone': 'water', 'attachment': None}],
  'attachments': {'pipe': {'picture': F+'parts/popup_pipe', 'size': [4.0, 0.9], 'pivot': [0, 0.5]},
                  'nut': {'picture': F+'parts/popup_nut', 'size': [0.7, 0.7]},
                  'water': {'picture': F+'parts/popup_water', 'size': [1.0, 0.6], 'pivot': [1, 0.5]}},
  'animations': [
    {'name': 'spin', 'duration': 1.0, 'bones': {'nut': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.5, 'angle': 360}, {'time': 1, 'angle': 720}]}}},
    {'name': 'water', 'duration': 0.5, 'bones': {'water': {'scale': [{'time': 0, 'x': 0.3, 'y': 0.6}, {'time': 0.2, 'x': 1.2, 'y': 1.1}, {'time': 0.5, 'x': 1, 'y': 1}]},
                                                 'pipe': {'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.1, 'x': 1, 'y': 1.15}, {'time': 0.3, 'x': 1, 'y': 1}]}},
     'slots': {'water': {'attachment': [{'time': 0, 'name': 'water'}], 'color': [{'time': 0, 'color': '#ffffff00'}, {'time': 0.1, 'color': '#ffffffff'}, {'time': 0.4, 'color': '#ffffffff'}, {'time': 0.5, 'color': '#ffffff00'}]}}},
    {'name': 'not', 'duration': 0.6, 'bones': {'pipe': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.15, 'angle': 6}, {'time': 0.3, 'angle': -6}, {'time': 0.45, 'angle': 4}, {'time': 0.6, 'angle': 0}]},
                                               'nut': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.15, 'angle': -15}, {'time': 0.3, 'angle': 15}, {'time': 0.6, 'angle': 0}]}}}]},
  open(root+'pool_popup_hose.json', 'w'), indent=1)
