#!/usr/bin/env python3
"""Writes the placeholder art of level 2 (the spa): the scene, the girl, the tool
table and the pointing hand.

    beauty/spa/scenes.py            # rewrites level 2's scene files and its tour part
    beauty/spa/scenes.py --check    # exits 1 when the files on disk are stale

The level puts the scene root at (0, 0) with anchor (0, 0), and the girl, the table
and the hand are placed at the root's origin, so a position written here is where it
shows. The tools are compared with the touch point as they are, so the table stays at
the origin unscaled and its timeline never moves it. Timelines run at 60 frames a
second.

The table timeline never keys the position of a tool the level moves itself (the
soap, the comb it bobs): tools come and go by scale and visibility, and a seek
re-applies every track's last key, which would snatch the soap from the finger.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from scenegen import anim, group, key, run, sprite, swell, track  # noqa: E402

# Where the level sends the soap and the towel in the hand after a rub.
SOAP_HOME = [233.72, 131]
TOWEL_HOME = [681, 221]

# The rubbing target on the face, and the face itself.
FACE = [480, 405]
FACE_SIZE = [200, 220]
DUMMY_SIZE = [170, 190]

# The hair's group sits here in the face's space; the level places the new style's
# pieces at its spots "style1".."style3" (the upper piece in hairB, the lower one in hair_downB).
HAIR_AT = [-80, 160]
HAIR_DOWN_AT = [100, -165]
STYLE_SPOTS = {  # style: (upper piece in hairB, lower piece in hair_downB)
    1: ([73.16, -80.17], [-20.47, -17.1]),
    2: ([67.53, -26.44], [-55.47, 15.1]),
    3: ([89.04, -68.55], [-10.47, -17.1]),
}

# The three styles: colour, upper piece size, lower piece size.
STYLES = {
    1: ("#ff6fa8", [260, 150], [260, 220]),  # a pink bob
    2: ("#4f8df5", [210, 150], [290, 200]),  # a blue bun with a side sweep
    3: ("#f5b82e", [270, 130], [290, 300]),  # long golden waves
}

# Tools on the table: the first set (soap to needle) and the second (spray to comb).
TOOLS1 = {
    "soap": (SOAP_HOME, "spa/soap.png"),
    "shower_shadow": ([420, 140], "spa/shower.png"),
    "towel_red": (TOWEL_HOME, "spa/towel.png"),
    "sui": ([850, 140], "spa/needle.png"),
}
TOOLS2 = {
    "hair_shower": ([300, 140], "spa/spray.png"),
    "seaser": ([520, 140], "spa/scissors.png"),
    "comb": ([670, 140], "spa/comb.png"),
}

# The hair-style panel: off screen until "grid_in" brings it in.
GRID_OUT = [1100, 340]
GRID_IN = [840, 340]
GRID_SIZE = [200, 420]
TICK_AT = [840, 75]

# Table timeline: the frames the level pauses on (the table at rest while a tool is
# held or the styles are chosen), and every named range.
REST_SOAP, REST_TOWEL, REST_COMB = 90, 500, 1330
TABLE_ANIMS = [
    ("items1_in", 0, 40),
    ("soap_ready", 44, 84),
    ("shower_ready", 92, 116),
    ("shower_working", 120, 390),   # the level's drops come in over 4.5 s
    ("towel_ready", 400, 430),
    ("sui_ready", 502, 530),
    ("sui_working", 532, 622),      # 1.5 s, then the strip is done
    ("items1_out", 624, 684),
    ("items2_in", 686, 746),
    ("spry_ready", 748, 778),
    ("hair_spry_working", 780, 1060),  # 4.67 s
    ("seasor_ready", 1062, 1092),
    ("comb_ready", 1294, 1324),
    ("seaseor_working", 1340, 1760),   # a lock every second or so, home after the last
]

SCENE_ANIMS = [
    ("grid_in", 0, 50),
    ("hair_style_zoom", 60, 120),
    ("grid_out", 130, 170),
]

GIRL_ANIMS = [
    ("breathing", 0, 120),
    ("breath", 130, 250),
]


def frames(table, name):
    for n, s, e in table:
        if n == name:
            return s, e
    raise KeyError(name)


def add(a, b):
    return [round(a[0] + b[0], 2), round(a[1] + b[1], 2)]


def sub(a, b):
    return [round(a[0] - b[0], 2), round(a[1] - b[1], 2)]


# ------------------------------------------------------------------ the girl

def foam():
    """27 bubbles over the face in five rows (4, 6, 7, 6, 4), clear until soaped."""
    out, n = [], 1
    for y, count in ((-80, 4), (-40, 6), (0, 7), (40, 6), (80, 4)):
        for i in range(count):
            x = (i - (count - 1) / 2) * 28
            out.append(sprite("bubble_%d" % n, [x, y], picture="spa/foam.png", z=2, opacity=0))
            n += 1
    return out


DROPS = [[-60, 50], [-20, 70], [30, 60], [70, 40], [-75, 0], [-35, 15], [40, 5], [80, -10],
         [-55, -50], [-10, -40], [35, -55], [65, -75]]

# Rough locks stick out round the top of the head: angle (degrees) on a circle round
# a point below the eyes, so they show past the face.
LOCK_CENTRE = [480, 420]
LOCK_RADIUS = 150
LOCK_ANGLES = [150, 125, 105, 90, 75, 55, 30]


def lock_world(i):
    a = math.radians(LOCK_ANGLES[i])
    return [round(LOCK_CENTRE[0] + LOCK_RADIUS * math.cos(a), 2), round(LOCK_CENTRE[1] + LOCK_RADIUS * math.sin(a), 2)]


def hair_origin():
    return add(FACE, HAIR_AT)


def hair():
    locks = [sprite("roughHair_%d" % (i + 1), sub(lock_world(i), hair_origin()), picture="spa/hair/rough.png", z=1,
                    rotation=90 - LOCK_ANGLES[i]) for i in range(7)]
    down = group("hair_downB", HAIR_DOWN_AT, [sprite("hair1_1", [-20.47, -17.1], picture="spa/hair/down.png")], z=-1,
                 spots={"style%d" % n: lower for n, (upper, lower) in STYLE_SPOTS.items()})
    top = sprite("hair1_0", [80, -80], picture="spa/hair/top.png")
    # Behind the face: the pieces show round it, the face stays clear.
    return group("hairB", HAIR_AT, [down, top] + locks, z=-1,
                 spots={"style%d" % n: upper for n, (upper, lower) in STYLE_SPOTS.items()})


def girl_file():
    face = group("faceB", [0, FACE[1]], z=1, children=[
        hair(),
        sprite("faceSkin", [0, 0], picture="spa/skin.png"),
        sprite("eyeL", [-45, 35], picture="spa/eye.png", z=1),
        sprite("eyeR", [45, 35], picture="spa/eye.png", z=1),
        sprite("mouth", [0, -60], picture="spa/mouth.png", z=1),
        *foam(),
        group("face_drops", [0, 0], [sprite("drop_%d" % i, p, picture="spa/drop.png") for i, p in enumerate(DROPS)],
              z=3, opacity=0),
    ])
    strips = group("stripsB", [0, FACE[1] - 15], z=2, children=[
        sprite("strip_Broke", [0, 0], picture="spa/strip_broken.png"),
        sprite("stripL_complete", [0, 0], picture="spa/strip_done.png", visible=False),
    ])
    body = group("bodyB", [0, 0], [
        sprite("torso", [0, 215], picture="spa/torso.png"),
        sprite("neck", [0, 300], picture="spa/neck.png"),
        face,
        strips,
    ])
    root = {"kind": "node", "name": "girl", "children": [group("centerB", [FACE[0], 0], [body])]}
    s, e = frames(GIRL_ANIMS, "breathing")
    b0, b1 = frames(GIRL_ANIMS, "breath")
    mid, bmid = (s + e) // 2, (b0 + b1) // 2
    blink = [key(b0, 1), key(b1 - 40, 1), key(b1 - 36, [1, 0.15]), key(b1 - 32, 1)]
    timeline = {
        "animations": [anim(n, a, z) for n, a, z in GIRL_ANIMS],
        "tracks": [
            # Slow breathing while she waits; a deeper breath with a blink once the spa starts.
            track("torso", "scale", key(s, 1, "sineInOut"), key(mid, [1, 1.03], "sineInOut"), key(e, 1),
                  key(b0, 1, "sineInOut"), key(bmid, [1.02, 1.05], "sineInOut"), key(b1, 1)),
            track("eyeL", "scale", *blink),
            track("eyeR", "scale", *blink),
        ],
    }
    return {"root": root, "timeline": timeline}


# ----------------------------------------------------------------- the table

def table_root():
    tools = []
    for name, (pos, pic) in TOOLS1.items():
        kids = []
        if name == "shower_shadow":
            kids = [sprite("showerWater", [60, -75], picture="spa/water.png", visible=False, opacity=190)]
        tools.append(sprite(name, pos, picture=pic, z=1, children=kids))
    for name, (pos, pic) in TOOLS2.items():
        kids = []
        if name == "hair_shower":
            kids = [sprite("sprayMist", [-40, 120], picture="spa/mist.png", visible=False, opacity=200)]
        # Not on the table before "items2_in".
        tools.append(sprite(name, pos, picture=pic, z=1, scale=0, visible=False, children=kids))
    # The counter's centre (and its label) lies off screen to the left.
    top = sprite("tableTop", [-140, 100], picture="spa/counter.png", z=0)
    return {"kind": "node", "name": "table", "children": [top] + tools}


def pop_in(names, start, gap=8):
    """Each tool swells in turn: the set is offered."""
    t = []
    for i, n in enumerate(names):
        f = start + gap * i
        t.append(track(n, "scale", key(f, 1, "quadOut"), key(f + gap, 1.25, "quadIn"), key(f + 2 * gap, 1)))
    return t


def table_tracks():
    t = []
    t += pop_in(list(TOOLS1), frames(TABLE_ANIMS, "items1_in")[0])
    t.append(swell("soap", *frames(TABLE_ANIMS, "soap_ready")))
    t.append(swell("shower_shadow", *frames(TABLE_ANIMS, "shower_ready")))

    # The shower goes over her head and the water runs, then it comes back.
    s, e = frames(TABLE_ANIMS, "shower_working")
    home = TOOLS1["shower_shadow"][0]
    over = [480, 598]
    t.append(track("shower_shadow", "position", key(s, home, "quadInOut"), key(s + 30, over, "constant"),
                   key(e - 30, over, "quadInOut"), key(e, home)))
    t.append(track("showerWater", "visible", key(s, False), key(s + 30, True), key(e - 30, False)))
    water = [key(s + 30, [1, 0.7])]
    for f in range(s + 40, e - 30, 20):
        water.append(key(f, [1, 1] if (f // 20) % 2 == 0 else [0.9, 0.85], "sineInOut"))
    t.append(track("showerWater", "scale", *water))

    t.append(swell("towel_red", *frames(TABLE_ANIMS, "towel_ready")))
    t.append(swell("sui", *frames(TABLE_ANIMS, "sui_ready")))

    # The needle goes to the strip, pricks it twice and comes back.
    s, e = frames(TABLE_ANIMS, "sui_working")
    home = TOOLS1["sui"][0]
    at, touch = [FACE[0] + 40, FACE[1] + 25], [FACE[0] + 40, FACE[1] + 5]
    t.append(track("sui", "position", key(s, home, "quadInOut"), key(s + 28, at), key(s + 38, touch),
                   key(s + 48, at), key(s + 58, touch), key(s + 68, at, "quadInOut"), key(e, home)))
    t.append(track("sui", "rotation", key(s, 0), key(s + 28, -30, "constant"), key(s + 68, -30), key(e, 0)))

    # The first set shrinks away; the second grows in.
    s, _ = frames(TABLE_ANIMS, "items1_out")
    for i, n in enumerate(TOOLS1):
        f = s + 12 * i
        t.append(track(n, "scale", key(f, 1, "quadIn"), key(f + 24, 0)))
        t.append(track(n, "visible", key(f, True), key(f + 24, False)))
    s, _ = frames(TABLE_ANIMS, "items2_in")
    for i, n in enumerate(TOOLS2):
        f = s + 14 * i
        t.append(track(n, "visible", key(s, False), key(f, True)))
        t.append(track(n, "scale", key(s, 0), key(f, 0, "backOut"), key(f + 30, 1)))

    t.append(swell("hair_shower", *frames(TABLE_ANIMS, "spry_ready")))

    # The spray sweeps over the hair, misting, and comes back.
    s, e = frames(TABLE_ANIMS, "hair_spry_working")
    home = TOOLS2["hair_shower"][0]
    right, left = [650, 560], [340, 575]
    t.append(track("hair_shower", "position", key(s, home, "quadInOut"), key(s + 30, right, "sineInOut"),
                   key(s + 100, left, "sineInOut"), key(s + 170, right, "sineInOut"), key(s + 240, left, "quadInOut"),
                   key(e, home)))
    t.append(track("hair_shower", "rotation", key(s, 0), key(s + 30, -25, "constant"), key(s + 240, -25), key(e, 0)))
    t.append(track("sprayMist", "visible", key(s, False), key(s + 32, True), key(s + 238, False)))

    t.append(swell("seaser", *frames(TABLE_ANIMS, "seasor_ready")))
    t.append(swell("comb", *frames(TABLE_ANIMS, "comb_ready"), 1.12))

    # The scissors visit each rough lock just before the level cuts it (locks 3 and 4
    # go at once: the scissors sit between them), then go home.
    s, e = frames(TABLE_ANIMS, "seaseor_working")
    home = TOOLS2["seaser"][0]
    mid34 = [(lock_world(2)[0] + lock_world(3)[0]) / 2, (lock_world(2)[1] + lock_world(3)[1]) / 2]
    cuts = [(60, lock_world(0)), (120, lock_world(1)), (180, mid34), (250, lock_world(4)), (310, lock_world(5)),
            (390, lock_world(6))]  # frames after the start: when the level cuts
    pos = [key(s, home, "quadInOut")]
    for f, w in cuts:
        at = add(w, [0, 25])
        pos += [key(s + f - 20, at, "constant"), key(s + f + 2, at, "quadInOut")]
    pos.append(key(e, home))
    t.append(track("seaser", "position", *pos))
    snips = [key(s, 0)]
    for f in range(s + 30, s + cuts[-1][0], 10):
        snips.append(key(f, 12 if (f // 10) % 2 else -12))
    snips.append(key(e, 0))
    t.append(track("seaser", "rotation", *snips))
    return t


def table_file():
    return {
        "root": table_root(),
        "timeline": {
            "duration": max(e for _, _, e in TABLE_ANIMS),
            "animations": [anim(n, s, e) for n, s, e in TABLE_ANIMS],
            "marks": {"soapRest": REST_SOAP, "towelRest": REST_TOWEL, "combRest": REST_COMB},
            "tracks": table_tracks(),
        },
    }


# ------------------------------------------------------------- the pointer

POINTER_START = [310, 200]  # beside the soap, before the spa starts


# spa/hand.png (56 x 72, beauty/spa/drawings.py) has the tip of its finger 24 px in
# and 7 px down: the sprite's anchor, so that its position is the point it shows.
HAND_SIZE = [56, 72]
HAND_TIP = [round(24 / 56, 3), round(1 - 7 / 72, 3)]
HAND_TURN = -20


def at_tip(p):
    """Where the tip of a hand turned HAND_TURN and placed by its middle at `p` is."""
    dx, dy = (HAND_TIP[0] - 0.5) * HAND_SIZE[0], (HAND_TIP[1] - 0.5) * HAND_SIZE[1]
    t = math.radians(HAND_TURN)  # clockwise on screen, y up
    return [round(p[0] + dx * math.cos(t) + dy * math.sin(t), 2), round(p[1] - dx * math.sin(t) + dy * math.cos(t), 2)]


def hand_file():
    root = {"kind": "node", "name": "hand_indication",
            "children": [sprite("hand", at_tip(POINTER_START), picture="spa/hand.png", anchor=HAND_TIP,
                                rotation=HAND_TURN)]}
    a, b = at_tip([FACE[0] - 50, FACE[1] - 30]), at_tip([FACE[0] + 50, FACE[1] + 20])
    return {
        "root": root,
        "timeline": {
            # Frame 0 keeps the hand where the file puts it: the level starts the timeline there.
            "animations": [anim("indication_face", 10, 70)],
            "tracks": [track("hand", "position", key(10, a, "sineInOut"), key(40, b, "sineInOut"), key(70, a))],
        },
    }


# ----------------------------------------------------------------- the scene

def grid():
    buttons = [sprite("btn_%d" % n, [100, 345 - 135 * (n - 1)], picture="spa/item_%d/icon.png" % n, z=1) for n in STYLES]
    return sprite("grid", GRID_OUT, picture="spa/grid.png", z=10, children=buttons)


def scene_root():
    children = [
        # The wall's centre (and its label) is behind the girl's face.
        sprite("wall", [480, 320], picture="spa/wall.png", z=-10),
        sprite("mirror", [140, 390], picture="spa/mirror.png", z=-9),
        sprite("candles", [860, 300], picture="spa/candles.png", z=-9),
        sprite("chair", [480, 250], picture="spa/chair.png", z=-5),
        {"kind": "file", "name": "girl", "file": "SpaGirl.csb", "position": [0, 0], "z": 0},
        {"kind": "file", "name": "table", "file": "table.csb", "position": [0, 0], "z": 5},
        sprite("hand_rub", TOWEL_HOME, picture="spa/hand_towel.png", z=8, visible=False),
        {"kind": "file", "name": "hand_indication", "file": "hand_indication.csb", "position": [0, 0], "z": 9},
        {"kind": "node", "name": "dummy", "position": FACE, "anchor": [0.5, 0.5], "size": DUMMY_SIZE, "z": 2},
        grid(),
        sprite("tick_btn", TICK_AT, picture="spa/tick.png", z=11, visible=False),
    ]
    return {"kind": "node", "name": "GirlSpa", "size": [960, 640], "children": children}


def scene_tracks():
    t = []
    s, e = frames(SCENE_ANIMS, "grid_in")
    t.append(track("grid", "position", key(s, GRID_OUT, "backOut"), key(e, GRID_IN)))
    s, e = frames(SCENE_ANIMS, "hair_style_zoom")  # each style asks to be picked, in turn
    step = (e - s) // 3
    for n in STYLES:
        a = s + step * (n - 1)
        t.append(track("btn_%d" % n, "scale", key(a, 1, "sineInOut"), key(a + step // 2, 1.1, "sineInOut"),
                       key(a + step, 1)))
    s, e = frames(SCENE_ANIMS, "grid_out")
    t.append(track("grid", "position", key(s, GRID_IN, "quadIn"), key(e, GRID_OUT)))
    return t


def scene_file():
    return {
        "root": scene_root(),
        "timeline": {
            "animations": [anim(n, s, e) for n, s, e in SCENE_ANIMS],
            "tracks": scene_tracks(),
        },
    }


def pictures():
    """The placeholder pictures this art names (merged into assets/pictures.json)."""
    p = {
        "spa/wall.png": [960, 640, "#d8f0ec"],
        "spa/mirror.png": [150, 190, "#cfe8f7"],
        "spa/candles.png": [110, 80, "#f7e3a1"],
        "spa/chair.png": [420, 300, "#c7a6d9"],
        "spa/torso.png": [280, 170, "#fbe3ee"],
        "spa/neck.png": [64, 40, "#f3c9ad"],
        "spa/skin.png": FACE_SIZE + ["#f6d2b8"],
        "spa/eye.png": [30, 20, "#5a3b2e"],
        "spa/mouth.png": [54, 16, "#d9626f"],
        "spa/hair/top.png": [250, 140, "#8a5a3c"],
        "spa/hair/down.png": [240, 220, "#8a5a3c"],
        "spa/hair/rough.png": [34, 64, "#6e4630"],
        "spa/foam.png": [36, 36, "#ffffff"],
        "spa/drop.png": [14, 22, "#3d9be9"],
        "spa/strip_broken.png": [130, 28, "#9b8f7a"],
        "spa/strip_done.png": [130, 28, "#f4a6b8"],
        "spa/counter.png": [2240, 200, "#e9d6c0"],
        "spa/soap.png": [100, 64, "#f7a8c8"],
        "spa/shower.png": [120, 80, "#9ad0f5"],
        "spa/water.png": [90, 150, "#bfe6ff"],
        "spa/towel.png": [120, 70, "#e0484f"],
        "spa/hand_towel.png": [130, 90, "#e86a6f"],
        "spa/needle.png": [44, 120, "#c0c6d0"],
        "spa/spray.png": [70, 130, "#7fd3c0"],
        "spa/mist.png": [120, 60, "#e6fbff"],
        "spa/scissors.png": [110, 70, "#f0c040"],
        "spa/comb.png": [130, 50, "#b07ad8"],
        "spa/hand.png": [56, 72, "#ffcf9e"],
        "spa/grid.png": GRID_SIZE + ["#fff4fa"],
        "spa/tick.png": [90, 90, "#5cc85c"],
    }
    for n, (colour, top, down) in STYLES.items():
        p["spa/item_%d/icon.png" % n] = [150, 110, colour]
        p["spa/item_%d/0.png" % n] = top + [colour]
        p["spa/item_%d/1.png" % n] = down + [colour]
    return p


def main():
    files = {
        "GirlSpa.csb": scene_file(),
        "SpaGirl.csb": girl_file(),
        "table.csb": table_file(),
        "hand_indication.csb": hand_file(),
    }
    return run(files, pictures(), scenegen.tour(__file__, "level2.txt"))


if __name__ == "__main__":
    sys.exit(main())
