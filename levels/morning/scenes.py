#!/usr/bin/env python3
"""Writes the placeholder art of level 1 (the bedroom and the breakfast table).

    levels/morning/scenes.py            # rewrites level 1's scene files and its tour part
    levels/morning/scenes.py --check    # exits 1 when the files on disk are stale

Everything is laid out in the 960 x 640 design space: the scene root spans it, the
girl's file is placed at (0, 0), so a position written here is where it shows.
Timelines run at 60 frames a second.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from scenegen import anim, frames as frames_in, group, key, run, swell, track  # noqa: E402

# Where the dragged items are sent back after a missed drop: they start there too.
PLATE_HOME = [107.47, 508.89]
FOOD_HOME = [53.08, 276.77]
BOTTLE_HOME = [59.34, 74.66]  # inside the tray

# Tablecloth colours: the six cloths and the popup cells that show them.
CLOTHS = ["#e8d8b0", "#f2a7b8", "#9fd3e8", "#b8e0a0", "#f6d36b", "#c9b3e6"]

# The drawn picture of each sprite (tools/art.py draws them at the node's size); a
# trailing number is dropped, so the five tufts share one picture.
DRAWN = {
    "sleepingGirl": "level1/sleepingGirl.png", "z": "level1/z.png", "clock": "level1/clock.png",
    "clockhandP": "level1/clockHammer.png", "basket": "level1/basket.png", "showerWater": "level1/showerWater.png",
    "showerDrop": "level1/showerDrop.png", "blower": "level1/blower.png", "plate": "level1/plate.png",
    "food1InPlate": "level1/biscuit.png", "food0Inplate": "level1/cake.png", "Sprite_4": "level1/cookieLeft.png",
    "Sprite_6": "level1/cookieRight.png", "juice": "level1/glass.png", "juiceLevel": "level1/juice.png",
    "biteBiscuit": "level1/biteBiscuit.png", "biteCake": "level1/biteCake.png", "btn0": "level1/buttonPlate.png",
    "btn1": "level1/buttonCloth.png", "btn2": "level1/buttonFood.png", "btn3": "level1/buttonCookie.png",
    "btn4": "level1/bottle.png", "plateWorking": "level1/plateCarried.png", "food0": "level1/cakes.png",
    "food1": "level1/biscuits.png", "cross": "level1/cross.png",
    "girlBody": "level1/girlBody.png", "girlFace": "level1/girlFace.png", "hair": "level1/hair.png",
    "eyeL": "level1/eye.png", "eyeR": "level1/eye.png", "lip": "level1/lip.png", "rough": "level1/rough.png",
    "hairDust": "level1/hairDust.png", "girlLegs": "level1/girlLegs.png", "chair": "level1/chair.png",
}
DRAWN_SIZES = {}


def sprite(name, pos, size=None, **kw):
    """scenegen's sprite, with its drawn picture when it has one."""
    if "picture" not in kw:
        picture = DRAWN.get(name) or DRAWN.get(name.rstrip("0123456789"))
        if picture:
            kw["picture"] = picture
            DRAWN_SIZES[picture] = size
    return scenegen.sprite(name, pos, size, **kw)


# ------------------------------------------------------------------ the girl

def girl_file():
    head = group("headBone", [0, 260], z=1, children=[
        sprite("hair", [0, 62], [150, 44], z=-1),
        sprite("girlFace", [0, 0], [130, 130]),
        sprite("eyeL", [-28, 14], [18, 18], z=1),
        sprite("eyeR", [28, 14], [18, 18], z=1),
        sprite("lip", [0, -36], [40, 12], z=1),
        *[sprite("rough%d" % i, [-52 + 26 * i, 88 + (8 if i in (1, 3) else 12 if i == 2 else 0)], [26, 26], z=2)
          for i in range(5)],
        *[sprite("hairDust%d" % i, [-56 + 28 * i, 40 - (6 if i in (1, 3) else 10 if i == 2 else 0)], [14, 14], z=2)
          for i in range(5)],
        sprite("blower", [-110, 40], [80, 56], z=3, visible=False, picture="level1/headBlower.png"),
    ])
    main_bone = group("mainBone", [560, 200], children=[
        # Her legs hang from the chair's seat to the floor, so she sits, not floats.
        sprite("girlLegs", [0, -38], [110, 96], z=-1),
        sprite("girlBody", [0, 100], [150, 200]),
        head,
    ])
    chair = sprite("chair", [560, 238], [200, 240], z=-1)
    # The table sits below the screen until the breakfast starts (the scene's "girlAndBtnCome").
    table_bone = group("tableBone", [560, -220], z=2, children=[
        # Clear of the chest in the corner where the dryer stands.
        sprite("table_92", [-30, 105], [600, 170], picture="level1/table.png"),
    ])
    root = {"kind": "node", "name": "sittingGirl", "children": [chair, main_bone, table_bone]}
    timeline = {
        "animations": [
            anim("anim1", 0, 90),
            anim("lipAnim", 100, 140),
        ],
        "tracks": [
            # Idle: the head sways, the eyes blink once.
            track("headBone", "rotation", key(0, 0, "sineInOut"), key(22, 3, "sineInOut"),
                  key(45, 0, "sineInOut"), key(68, -3, "sineInOut"), key(90, 0)),
            track("eyeL", "scale", key(0, 1), key(76, 1), key(80, [1, 0.15]), key(84, 1)),
            track("eyeR", "scale", key(0, 1), key(76, 1), key(80, [1, 0.15]), key(84, 1)),
            # Lip licking: the mouth widens and squeezes twice.
            track("lip", "scale", key(100, 1, "sineInOut"), key(110, [1.5, 0.7], "sineInOut"),
                  key(120, 1, "sineInOut"), key(130, [1.5, 0.7], "sineInOut"), key(140, 1)),
        ],
    }
    return {"root": root, "timeline": timeline}


# ----------------------------------------------------------------- the scene

# Frames of the scene timeline, in the order the level plays them.
ANIMS = [
    ("clockaAnim", 0, 30),
    ("girlCome", 40, 120),
    ("basketShower", 130, 160),
    ("shower", 170, 440),
    ("girlAndBtnCome", 450, 510),
    ("blowerAnim", 520, 550),
    ("blowerWorking", 560, 620),
    ("plate0Anim", 630, 660),
    ("plate0W", 670, 700),
    ("plate1Anim", 710, 740),
    ("plate1W", 750, 780),
    ("tableAnim", 790, 820),
    # 990: the tray at rest while the tablecloth popup is open.
    ("btn2Anim", 1000, 1030),
    # 1050: the tray at rest once both foods are served.
    ("biscuitEating", 1060, 1105),
    ("cakeEating", 1115, 1160),
    ("btn3Anim", 1170, 1200),
    ("cokieCome", 1210, 1240),
    ("eat1", 1250, 1280),
    ("eat2", 1290, 1320),
    ("drinkingJuice", 1330, 1530),
]
REST_TABLE = 990
REST_FOOD = 1050

MOUTH = [560, 424]
HEAD_TOP = [560, 596]
BASKET = [840, 390]
BLOWER = [898, 250]  # on the chest in the corner
PLATE0 = [400, 150]
PLATE1 = [660, 150]
COOKIE = [[510, 150], [550, 150]]
GLASS = [800, 160]
TRAY_OUT = [-180, 0]
BTN = {0: PLATE_HOME, 1: [60, 392], 2: FOOD_HOME, 3: [60, 176], 4: BOTTLE_HOME}
BISCUITS = [[360, 158], [400, 166], [440, 158]]
CAKES = [[636, 162], [686, 162]]


def frames(name):
    return frames_in(ANIMS, name)


def grid_popup():
    # Six cloth cells in two rows and the close button, inside a 560 x 360 card.
    cells = [sprite(str(i), [100 + 180 * (i % 3), 240 - 140 * (i // 3)], [150, 120],
                    picture="level1/cloth%d.png" % i) for i in range(6)]
    return sprite("grid", [480, 300], [560, 360], z=30, visible=False, picture="level1/clothCard.png",
                  children=cells + [sprite("cross", [530, 330], [50, 50], z=1)])


def tray():
    # Centred behind the food button, so that the button covers the box's label.
    trayback = sprite("trayBack", FOOD_HOME, [200, 600], z=-1, picture="level1/tray.png")
    buttons = [sprite("btn%d" % i, BTN[i], [50, 90] if i == 4 else [86, 86], z=1) for i in range(5)]
    buttons[1]["visible"] = False  # the tablecloth button comes once both plates are down
    return group("gridBtn", TRAY_OUT, [trayback] + buttons, size=[170, 640], z=10)


def scene_root():
    hidden = {"visible": False}
    children = [
        # The wall's centre (and its label) sits under the floor.
        sprite("wall", [480, 60], [960, 1160], z=-10, picture="level1/wall.png"),
        sprite("floor", [480, 60], [960, 120], z=-9, picture="level1/floor.png"),
        sprite("nightstand", [230, 320], [130, 110], z=-5, picture="level1/nightstand.png"),
        sprite("bed", [540, 213.5], [430, 203], z=-5, picture="level1/bed.png"),
        sprite("sleepingGirl", [540, 335], [360, 100], z=1),
        *[sprite("z%d" % i, [700 + 22 * i, 400 + 28 * i], [28, 28], z=2, **hidden) for i in range(4)],
        sprite("clock", [230, 430], [90, 90], z=1),
        sprite("clockhandP", [230, 497], [26, 44], z=2, **hidden),
        {"kind": "file", "name": "sittingGirl", "file": "girlSkeleton1stScene.csb", "position": [0, 0],
         "z": 3, "visible": False, "opacity": 0},
        sprite("basket", BASKET, [100, 80], z=8),
        sprite("showerWater", [560, 500], [90, 100], z=7, visible=False, opacity=170, children=[
            sprite("showerDrop%d" % i, [20 + 25 * i, 90], [10, 18]) for i in range(3)]),
        sprite("blower", BLOWER, [90, 70], z=8),
        sprite("plate0", PLATE0, [150, 60], z=5, **hidden),
        sprite("plate1", PLATE1, [150, 60], z=5, **hidden),
        *[sprite("food1InPlate%d" % i, p, [34, 34], z=6, **hidden) for i, p in enumerate(BISCUITS)],
        *[sprite("food0Inplate%d" % i, p, [46, 40], z=6, **hidden) for i, p in enumerate(CAKES)],
        {"kind": "node", "name": "cakeEating", "position": [660, 160], "anchor": [0.5, 0.5], "size": [150, 80],
         "z": 4},
        sprite("Sprite_4", COOKIE[0], [36, 46], z=6, **hidden),
        sprite("Sprite_6", COOKIE[1], [36, 46], z=6, **hidden),
        sprite("juice", GLASS, [50, 80], z=6, visible=False, children=[
            sprite("juiceLevel", [25, 8], [40, 52], anchor=[0.5, 0])]),
        sprite("biteBiscuit", BISCUITS[1], [30, 30], z=7, **hidden),
        sprite("biteCake", CAKES[0], [40, 36], z=7, **hidden),
        tray(),
        sprite("plateWorking", PLATE_HOME, [120, 56], z=12, **hidden),
        sprite("food0", FOOD_HOME, [90, 70], z=12, **hidden),
        sprite("food1", FOOD_HOME, [80, 60], z=12, **hidden),
        grid_popup(),
    ]
    return {"kind": "node", "name": "gamePlayScene1", "size": [960, 640], "children": children}


def to_mouth(node, start, end, home, size_end=0.35):
    """A bite travels from its place to the mouth and is gone."""
    return [
        track(node, "visible", key(start, True), key(end - 2, False)),
        track(node, "position", key(start, home, "quadInOut"), key(end - 4, MOUTH, "constant"), key(end, home)),
        track(node, "scale", key(start, 1), key(end - 4, size_end, "constant"), key(end, 1)),
    ]


def scene_tracks():
    t = []
    s, e = frames("clockaAnim")  # the clock rattles
    t.append(track("clock", "rotation", key(s, -8, "sineInOut"), key((s + e) // 2, 8, "sineInOut"), key(e, -8)))
    t.append(track("clock", "scale", key(s, 1, "sineInOut"), key((s + e) // 2, 1.08, "sineInOut"), key(e, 1)))

    s, e = frames("girlCome")  # the sleeping girl and her bed give way to the girl sitting up
    t.append(track("clock", "rotation", key(s, 0)))
    t.append(track("clock", "scale", key(s, 1)))
    for i in range(4):
        t.append(track("z%d" % i, "visible", key(s, False)))
    t.append(track("sleepingGirl", "opacity", key(s, 255), key(s + 40, 0)))
    t.append(track("sleepingGirl", "visible", key(s, True), key(s + 40, False)))
    t.append(track("bed", "opacity", key(s, 255), key(s + 40, 0)))
    t.append(track("sittingGirl", "visible", key(s + 20, True)))
    t.append(track("sittingGirl", "opacity", key(s + 20, 0), key(e, 255)))
    t.append(track("sittingGirl/mainBone", "position", key(s + 20, [560, 150], "backOut"), key(e, [560, 200])))

    s, e = frames("basketShower")  # the basket asks to be tapped
    t.append(swell("basket", s, e, 1.15))

    s, e = frames("shower")  # the basket flies over her head, tips and the water runs
    t.append(track("basket", "position", key(s, BASKET, "quadInOut"), key(s + 30, HEAD_TOP, "constant"),
                   key(e - 40, HEAD_TOP, "quadInOut"), key(e, BASKET)))
    t.append(track("basket", "rotation", key(s + 30, 0), key(s + 40, -25, "constant"), key(e - 50, -25),
                   key(e - 40, 0)))
    t.append(track("showerWater", "visible", key(s, False), key(s + 40, True), key(e - 50, False)))
    t.append(track("showerWater", "scale", key(s + 40, [1, 0.2]), key(s + 55, 1)))
    for i in range(3):
        keys = []
        for f in range(s + 40 + 6 * i, e - 50, 24):
            keys += [key(f, [20 + 25 * i, 90]), key(f + 22, [20 + 25 * i, 6], "constant")]
        t.append(track("showerWater/showerDrop%d" % i, "position", *keys))

    s, e = frames("girlAndBtnCome")  # the tray slides in, the table rises in front of her
    t.append(track("gridBtn", "position", key(s, TRAY_OUT, "backOut"), key(e, [0, 0])))
    t.append(track("sittingGirl/tableBone", "position", key(s, [560, -220], "backOut"), key(e, [560, 0])))

    s, e = frames("blowerAnim")  # the dryer wiggles
    t.append(swell("blower", s, e, 1.15))
    t.append(track("blower", "rotation", key(s, 0, "sineInOut"), key((s + e) // 2, -12, "sineInOut"), key(e, 0)))

    s, e = frames("blowerWorking")  # the dryer flies to her head (the head's own dryer takes over)
    t.append(track("blower", "position", key(s, BLOWER, "quadInOut"), key(e - 10, [450, 500], "constant"),
                   key(e, BLOWER)))
    t.append(track("blower", "visible", key(s, True), key(e - 6, False)))

    for anim in ("plate0Anim", "plate1Anim"):  # the plate button bounces
        t.append(swell("btn0", *frames(anim)))
    for anim, plate in (("plate0W", "plate0"), ("plate1W", "plate1")):  # the plate lands with a pop
        s, e = frames(anim)
        t.append(track(plate, "scale", key(s, 1.35, "backOut"), key(e, 1)))

    t.append(swell("btn1", *frames("tableAnim")))  # the tablecloth button bounces
    t.append(track("btn1", "scale", key(REST_TABLE, 1)))
    t.append(swell("btn2", *frames("btn2Anim")))  # the food button bounces
    t.append(track("btn2", "scale", key(REST_FOOD, 1)))

    t += to_mouth("biteBiscuit", *frames("biscuitEating"), BISCUITS[1])
    t += to_mouth("biteCake", *frames("cakeEating"), CAKES[0])

    t.append(swell("btn3", *frames("btn3Anim")))  # the cookie button bounces

    s, e = frames("cokieCome")  # the cookie flies from the tray onto the table
    for piece, place in zip(("Sprite_4", "Sprite_6"), COOKIE):
        t.append(track(piece, "visible", key(s, True)))
        t.append(track(piece, "position", key(s, BTN[3], "quadOut"), key(e, place)))
        t.append(track(piece, "scale", key(s, 0.4, "backOut"), key(e, 1)))
    for anim, piece, place in (("eat1", "Sprite_4", COOKIE[0]), ("eat2", "Sprite_6", COOKIE[1])):
        s, e = frames(anim)  # one piece goes to her mouth
        t.append(track(piece, "position", key(s, place, "quadIn"), key(e - 2, MOUTH)))
        t.append(track(piece, "scale", key(s, 1), key(e - 2, 0.3)))
        t.append(track(piece, "visible", key(e, False)))

    s, e = frames("drinkingJuice")  # the glass goes to her mouth, empties and comes back
    t.append(track("juice", "position", key(s, GLASS, "quadInOut"), key(s + 40, [620, 380], "constant"),
                   key(e - 60, [620, 380], "quadInOut"), key(e - 10, GLASS)))
    t.append(track("juice", "rotation", key(s, 0), key(s + 40, -35, "constant"), key(e - 60, -35),
                   key(e - 10, 0)))
    t.append(track("juice/juiceLevel", "scale", key(s, 1), key(s + 40, 1), key(e - 60, [1, 0.05])))
    return t


def scene_file():
    return scenegen.scene_file(scene_root(), ANIMS, scene_tracks(), {"tableRest": REST_TABLE, "foodRest": REST_FOOD})


def pictures():
    """The placeholder pictures this art names (merged into assets/pictures.json)."""
    p = {
        "level1/table.png": [600, 170, "#b98a5e"],
        "level1/wall.png": [960, 1160, "#f4ead8"],
        "level1/floor.png": [960, 120, "#c9a27a"],
        "level1/nightstand.png": [130, 110, "#a0785a"],
        "level1/bed.png": [430, 203, "#8fa8d8"],
        "level1/tray.png": [200, 600, "#d9c2a0"],
        "level1/clothCard.png": [560, 360, "#fff6e8"],
    }
    for i, c in enumerate(CLOTHS):
        p["tableData/%d.png" % i] = [600, 170, c]
        p["level1/cloth%d.png" % i] = [150, 120, c]
    p["level1/headBlower.png"] = [80, 56]
    for picture, size in DRAWN_SIZES.items():
        p[picture] = list(size)
    return p


def main():
    files = {"gamePlayScene1.csb": scene_file(), "girlSkeleton1stScene.csb": girl_file()}
    # The files first: they record the drawn pictures' sizes.
    return run(files, pictures(), scenegen.tour(__file__, "level1.txt"))


if __name__ == "__main__":
    sys.exit(main())
