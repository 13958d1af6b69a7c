#!/usr/bin/env python3
"""Writes the placeholder art of level 9 (the snack counter).

    levels/snacks/scenes.py            # rewrites level 9's scene files and its tour part
    levels/snacks/scenes.py --check    # exits 1 when the files on disk are stale

The scene root spans the 960 x 640 design space, and so does "bg": a position
written for either is where it shows. The customers' table is on the left, the
kitchen table on the right, behind it the cook. The frying counter "part2" waits
off screen to the right and slides to (0, 0) over the kitchen table only, so the
customers stay in view; the till "part3" slides in the same way and covers the
whole screen. Both are 960 x 640 spaces too once they are in. Timelines run at
60 frames a second.

The top-left corner holds the home, next and sound buttons, and the photo button
lies hidden at (920, 220): nothing the player must touch is placed there.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from scenegen import Tracks, frames as frames_in, group, key, run, sprite, track  # noqa: E402
from drawings.shop import fingertip, tip_offset  # noqa: E402

PICTURES = {}


# The pointing hand (level9/hand.png, pointing left), anchored at its fingertip.
HAND_SIZE = [84, 40]
HAND_TIP = fingertip(*HAND_SIZE, -90)
# Where its finger showed the cheese's place when it was placed by its middle at [700, 58].
HAND_AT_CHEESE = [700 + tip_offset(*HAND_SIZE, -90)[0], 58 + tip_offset(*HAND_SIZE, -90)[1]]


def pic(name, pos, size, colour, label=None, **kw):
    """A sprite showing its own placeholder picture "level9/<name>.png", labelled
    with `label` (its name when None, nothing when "")."""
    picture = "level9/%s.png" % kw.pop("picture_name", name)
    entry = list(size) + [colour]
    if label is not None:
        entry.append(label if label else " ")
    PICTURES[picture] = entry
    return sprite(name, pos, picture=picture, **kw)


def swap(name, size, colour, label):
    """A picture the timeline swaps in (a whole tomato becomes slices)."""
    picture = "level9/%s.png" % name
    PICTURES[picture] = list(size) + [colour, label]
    return picture


# ------------------------------------------------------------------ the kitchen

KNIFE = [830, 110]
KNIFE_SIZE = [56, 150]
BREAD = [610, 95]
BREAD_SIZE = [150, 80]
BREAD_CUTS = [570, 610, 650]  # where the knife comes down on the bread
TOMATO = [735, 128]
PEPPER = [490, 282]
PEPPER_ON_BOARD = [735, 120]
ON_BREAD = [[572, 108], [610, 84], [648, 108]]  # the toppings' places on the bread
RINGS_ON_BREAD = [[590, 80], [630, 110], [575, 118]]

# The cheese tray comes down from above; the cheese rests in its middle, where a
# release sends it back.
PLATE_SIZE = [248, 196]
PLATE_AWAY = [420, 700]
PLATE_IN = [420, 290]
CHEESE_HOME = [124.21, 98.15]

# The customers' table and the two plates on it.
TABLE = [225, 215]
PIZZA_ON_TABLE = [145, 222]
PLATE_ON_TABLE = [295, 222]
EATER_GIRL = [75, 150]
EATER_BOY = [390, 150]
EATER_SCALE = 0.72
MOUTH_GIRL = [75, 333]
MOUTH_BOY = [390, 333]

# The fried meat's plate: the pieces in two rows of three, the boy's row on top.
FRIED_SIZE = [150, 84]
FRIED_PIECE = [44, 34]
FRIED_PIECES = [[30, 60], [75, 60], [120, 60], [30, 25], [75, 25], [120, 25]]
SERVING_PLATE = [800, 145]  # on the frying counter, where the pieces are put first


def fried_world(k, at=SERVING_PLATE):
    x, y = FRIED_PIECES[k]
    return [at[0] - FRIED_SIZE[0] / 2 + x, at[1] - FRIED_SIZE[1] / 2 + y]


def in_plate(world, at=PLATE_ON_TABLE, size=FRIED_SIZE):
    """A world point in the space of a plate on the customers' table."""
    return [round(world[0] - (at[0] - size[0] / 2), 2), round(world[1] - (at[1] - size[1] / 2), 2)]


def bg():
    def eater(name, file, pos):
        return {"kind": "file", "name": name, "file": file, "position": pos, "scale": EATER_SCALE, "z": -1}

    pizza = pic("pizza", [60, 42], [100, 64], "#f4a259", "pizza", z=1)
    return group("bg", [0, 0], [
        pic("wall", [480, 380], [960, 520], "#fbe7c6", "", z=-5),
        pic("floor", [480, 60], [960, 120], "#c9ada7", "", z=-5),
        pic("diningTable", TABLE, [300, 100], "#b08968", "customers' table"),
        eater("customerEating0", "girl.csb", EATER_GIRL),
        eater("customerEating1", "Boy.csb", EATER_BOY),
        pic("kitchenTable", [660, 140], [420, 280], "#ddb892", ""),
        pic("board", [650, 95], [260, 130], "#e6ccb2", "", z=1),
        pic("bowl", [490, 240], [80, 34], "#90a955", "", z=1),
        # The cook stands behind the kitchen table.
        {"kind": "file", "name": "girl", "file": "girlSkeleton2ndScene.csb", "position": [710, 190], "scale": 0.8,
         "z": -1},
        # The pizza's plate: on the board once the pizza is done, then on the customers' table.
        pic("burgerPlate", BREAD, [130, 84], "#f8f9fa", "", z=2, visible=False, children=[pizza]),
    ], size=[960, 640], z=-10)


def kitchen():
    slices = [pic("tomatoSlice%d" % i, TOMATO, [30, 30], "#e63946", "", picture_name="tomatoSlice", z=4,
                  visible=False) for i in range(3)]
    rings = [pic("pepperRing%d" % i, PEPPER_ON_BOARD, [28, 20], "#52b788", "", picture_name="pepperRing", z=4,
                 visible=False) for i in range(3)]
    cuts = [pic("breadCut%d" % i, [x, BREAD[1]], [4, 80], "#7f5539", "", picture_name="breadCut", z=2,
                visible=False) for i, x in enumerate(BREAD_CUTS)]
    leaves = [pic("leave%d" % i, [PEPPER[0] - 13 + 13 * i, PEPPER[1] + 38 + (4 if i == 1 else 0)], [16, 14],
                  "#2d6a4f", "", picture_name="leaf", z=3) for i in range(3)]
    plate = group("plate", PLATE_AWAY, [
        pic("dish", [124, 98], [190, 120], "#edf2f4", "cheese plate"),
        pic("cheese2", CHEESE_HOME, [100, 60], "#ffd166", "cheese", z=1),
    ], size=PLATE_SIZE, z=7)
    return [
        pic("bread", BREAD, BREAD_SIZE, "#d4a373", "bread", z=1),
        *cuts,
        # The cheese spread on the bread: it shows as much as the cheese has been rubbed on.
        pic("breadJam", BREAD, BREAD_SIZE, "#ffd166", "cheese", z=3, opacity=0),
        pic("tomato", TOMATO, [50, 50], "#e63946", "tomato", z=2),
        *slices,
        pic("pepper", PEPPER, [50, 64], "#40916c", "pepper", z=2),
        *leaves,
        pic("pepperOnBoard", PEPPER_ON_BOARD, [46, 60], "#40916c", "pepper", z=4, visible=False),
        *rings,
        pic("knife", KNIFE, KNIFE_SIZE, "#adb5bd", "knife", z=5),
        plate,
        # The pointing hand shows where the cheese goes.
        pic("handP", HAND_AT_CHEESE, HAND_SIZE, "#ffb703", "hand", picture_name="hand", anchor=HAND_TIP, z=8,
            visible=False),
    ]


def fried_plate():
    pieces = [pic(str(k), FRIED_PIECES[k], FRIED_PIECE, "#9c6644", "fried", picture_name="meatFried", z=1)
              for k in range(6)]
    return pic("friedPlate", SERVING_PLATE, FRIED_SIZE, "#f8f9fa", "", picture_name="friedPlate", z=12,
               visible=False, children=pieces)


def scene_root():
    children = [
        bg(),
        *kitchen(),
        fried_plate(),
        {"kind": "file", "name": "part2", "file": "6thpart2.csb", "position": [1000, 0], "z": 10},
        {"kind": "file", "name": "part3", "file": "4thScenePart2_0.csb", "position": [1000, 0], "z": 20},
    ]
    return {"kind": "node", "name": "gamePlayScene6", "size": [960, 640], "children": children}


# Frames of the scene timeline, in the order the level plays them. Frame 0 shows
# the kitchen table ready, the customers waiting and the other counters away.
ANIMS = [
    ("knifeAnim", 10, 70),
    ("burgerCutting", 80, 200),
    ("cheeseCome", 210, 290),
    ("cheeseBack", 300, 360),
    ("knifeAnim2", 370, 430),
    ("tomatorCutting", 440, 640),
    ("tomatoComplete", 650, 770),
    ("pepperCome", 780, 860),
    ("knifeAnim3", 870, 930),
    ("pepperCutting", 940, 1140),
    ("pizzaCome", 1150, 1285),
    ("pizzaOnTable", 1295, 1385),
    ("part2Come", 1395, 1455),
    ("friedPlateOnTable", 1465, 1585),
    ("burgerAnim", 1595, 1655),
    ("burgerW", 1665, 1800),
    ("friedAnim", 1810, 1870),
    ("friedW", 1880, 2015),
    ("friedAnim2", 2025, 2085),
    ("friedW2", 2095, 2230),
    ("part3Come", 2240, 2360),
]


def frames(name):
    return frames_in(ANIMS, name)


def chops(t, name, spots, show=None):
    """The knife goes over `spots`, comes down on each once and goes back: returns
    the frame of each cut. `show` (a node per cut) appears as the knife cuts."""
    s, e = frames(name)
    lift = lambda p: [p[0], p[1] + 50]
    keys = [key(s, KNIFE, "quadOut"), key(s + 25, lift(spots[0]), "quadIn")]
    cut_frames = []
    if show:
        for n in show:
            t.add(n, "visible", key(0, False))
    f = s + 25
    step = (e - 25 - (s + 25)) // len(spots)
    for i, p in enumerate(spots):
        down = f + step // 2
        keys += [key(down, [p[0], p[1] + 10], "quadOut")]
        f += step
        nxt = spots[i + 1] if i + 1 < len(spots) else spots[-1]
        keys += [key(f, lift(nxt), "quadIn" if i + 1 < len(spots) else "sineInOut")]
        cut_frames.append(down)
        if show:
            t.add(show[i], "visible", key(down, True))
    keys.append(key(e, KNIFE))
    t.add("knife", "position", *keys)
    return cut_frames


def scene_tracks():
    t = Tracks()
    # Each pointer at the knife shows what it will cut next.
    s, e = frames("knifeAnim")
    t.swell("knife", s, e)
    t.swell("bread", s, e, 1.08)
    s, e = frames("knifeAnim2")
    t.swell("knife", s, e)
    t.swell("tomato", s, e, 1.25)
    s, e = frames("knifeAnim3")
    t.swell("knife", s, e)
    t.swell("pepperOnBoard", s, e, 1.25)

    # The bread is cut in three places.
    chops(t, "burgerCutting", [[x, BREAD[1]] for x in BREAD_CUTS], ["breadCut%d" % i for i in range(3)])
    s, e = frames("cheeseCome")  # the cheese on its plate comes down to the table
    t.add("plate", "position", key(s, PLATE_AWAY, "quadOut"), key(e, PLATE_IN))
    s, e = frames("cheeseBack")
    t.add("plate", "position", key(s, PLATE_IN, "quadIn"), key(e, PLATE_AWAY))

    # The tomato is cut, then its slices go onto the bread.
    cut = chops(t, "tomatorCutting", [[TOMATO[0] - 12, TOMATO[1]], TOMATO, [TOMATO[0] + 12, TOMATO[1]]])
    t.add("tomato", "picture", key(0, "level9/tomato.png"),
          key(cut[1], swap("tomatoCut", [50, 50], "#e63946", "tomato cut")))
    s, e = frames("tomatoComplete")
    t.add("tomato", "visible", key(0, True), key(s, False))
    for i in range(3):
        n = "tomatoSlice%d" % i
        t.add(n, "visible", key(0, False), key(s, True))
        t.add(n, "position", key(s + 10 * i, TOMATO, "quadInOut"), key(s + 10 * i + 60, ON_BREAD[i]))

    s, e = frames("pepperCome")  # a pepper from the bowl onto the board
    t.add("pepperOnBoard", "visible", key(0, False), key(s, True))
    t.add("pepperOnBoard", "position", key(s, PEPPER, "quadInOut"), key(e - 10, PEPPER_ON_BOARD))

    # The pepper is cut into rings; they go onto the bread, and the pizza is done on its plate.
    s, e = frames("pepperCutting")
    chops(t, "pepperCutting", [[PEPPER_ON_BOARD[0], PEPPER_ON_BOARD[1] + d] for d in (14, 0, -14)])
    t.add("pepperOnBoard", "visible", key(e - 40, False))
    s2, e2 = frames("pizzaCome")
    for i in range(3):
        n = "pepperRing%d" % i
        t.add(n, "visible", key(0, False), key(e - 40, True), key(s2 + 80, False))
        t.add(n, "position", key(s2, [PEPPER_ON_BOARD[0], PEPPER_ON_BOARD[1] - 16 + 16 * i], "quadInOut"),
              key(s2 + 50, RINGS_ON_BREAD[i]))
    for n in ["bread", "breadJam"]:
        t.add(n, "visible", key(0, True), key(s2 + 80, False))
    for n in ["breadCut0", "breadCut1", "breadCut2", "tomatoSlice0", "tomatoSlice1", "tomatoSlice2"]:
        t.add(n, "visible", key(s2 + 80, False))
    t.add("bg/burgerPlate", "visible", key(0, False), key(s2 + 80, True))
    t.add("bg/burgerPlate", "scale", key(s2 + 80, 0.2, "backOut"), key(e2 - 10, 1))

    s, e = frames("pizzaOnTable")  # the pizza over to the customers' table
    t.add("bg/burgerPlate", "position", key(s, BREAD, "sineInOut"), key((s + e) // 2, [380, 300], "sineInOut"),
          key(e - 10, PIZZA_ON_TABLE))

    s, e = frames("part2Come")
    t.add("part2", "position", key(s, [1000, 0], "quadOut"), key(e, [0, 0]))

    # The fried meat on its plate, from the frying counter to the customers' table.
    s, e = frames("friedPlateOnTable")
    t.add("friedPlate", "visible", key(0, False), key(s, True))
    t.add("friedPlate", "position", key(s, SERVING_PLATE, "sineInOut"), key((s + e) // 2, [550, 330], "sineInOut"),
          key(e - 15, PLATE_ON_TABLE))
    for n in ["part2/servingPlate"] + ["part2/meat%d" % k for k in range(6)]:
        t.add(n, "visible", key(s, False))

    s, e = frames("burgerAnim")
    t.swell("bg/burgerPlate", s, e, 1.15)
    s, e = frames("burgerW")  # the girl eats the pizza in three bites
    pizza = "bg/burgerPlate/pizza"
    mouth = in_plate(MOUTH_GIRL, PIZZA_ON_TABLE, [130, 84])
    t.add(pizza, "position", key(s, [60, 42], "sineInOut"), key(s + 30, mouth, "sineInOut"),
          key(e - 20, mouth, "constant"), key(e, [60, 42]))
    t.add(pizza, "scale", key(s, 1), key(s + 45, 0.7), key(s + 75, 0.4), key(s + 105, 0.1))
    t.add(pizza, "visible", key(0, True), key(s + 110, False))

    def eat(anim, pieces, mouth):
        s, e = frames(anim)
        for i, k in enumerate(pieces):
            n = "friedPlate/%d" % k
            a = s + 25 * i
            t.add(n, "position", key(a, FRIED_PIECES[k], "sineInOut"), key(a + 35, in_plate(mouth)))
            t.add(n, "scale", key(a + 20, 1), key(a + 40, 0.3))
            t.add(n, "visible", key(0, True), key(a + 40, False))

    s, e = frames("friedAnim")
    t.swell("friedPlate/0", s, e, 1.3)
    eat("friedW", [0, 1, 2], MOUTH_BOY)
    s, e = frames("friedAnim2")
    t.swell("friedPlate/5", s, e, 1.3)
    eat("friedW2", [5, 4, 3], MOUTH_GIRL)

    s, e = frames("part3Come")
    t.add("part3", "position", key(s, [1000, 0], "quadOut"), key(e, [0, 0]))
    return t.build()


def scene_file():
    return scenegen.scene_file(scene_root(), ANIMS, scene_tracks())


# ------------------------------------------------------------------ the customers

def boy_file():
    """The boy at the customers' table; the same frame as the girl customer's file
    (180 x 340, anchored at his feet)."""
    head = pic("boyHead", [0, 282], [100, 100], "#e0ac69", "boy", children=[
        pic("boyHair", [50, 96], [110, 26], "#3d2b1f", "", z=-1),
        pic("boyEyeL", [28, 64], [16, 16], "#222222", "", picture_name="eye"),
        pic("boyEyeR", [72, 64], [16, 16], "#222222", "", picture_name="eye"),
        pic("boyLips", [50, 22], [34, 10], "#9d0208", ""),
    ])
    # The hands hang from the shoulders, so that they turn about them: the tops of the
    # arms tucked under the body's shoulders, behind it, so that they join it.
    hands = [pic(name, [x, 244], [26, 104], "#e0ac69", "", picture_name="boyArm", anchor=[0.5, 1], z=-1)
             for name, x in (("boyHandL", -56), ("boyHandR", 56))]
    body = group("boyAll", [90, 0], [
        pic("boyLegs", [0, 60], [80, 120], "#344e41", "", z=-1),
        pic("boyBody", [0, 160], [110, 140], "#4361ee", "", anchor=[0.5, 0.3]),
        *hands,
        head,
    ])
    root = {"kind": "node", "name": "customerBoy", "size": [180, 340], "anchor": [0.5, 0], "children": [body]}
    anims = [("HandAnimation", 0, 80), ("lipAnimation", 90, 150)]
    tracks = [
        # Waiting: he drums on the table with his right hand.
        track("boyHandR", "rotation", key(0, 0, "sineInOut"), key(20, 35, "sineInOut"), key(40, 15, "sineInOut"),
              key(60, 35, "sineInOut"), key(80, 0)),
        # Eating: the mouth chews three times, and his eyes close with pleasure.
        track("boyLips", "scale", key(90, 1, "sineInOut"), key(100, [1.3, 1.8], "sineInOut"),
              key(110, 1, "sineInOut"), key(120, [1.3, 1.8], "sineInOut"), key(130, 1, "sineInOut"),
              key(140, [1.3, 1.8], "sineInOut"), key(150, 1)),
        track("boyEyeL", "scale", key(90, 1), key(96, [1, 0.2]), key(144, [1, 0.2]), key(150, 1)),
        track("boyEyeR", "scale", key(90, 1), key(96, [1, 0.2]), key(144, [1, 0.2]), key(150, 1)),
    ]
    return scenegen.scene_file(root, anims, tracks)


# ------------------------------------------------------------------ the frying counter

BOTTLE = [480, 230]
PAN = [620, 230]
MEAT_TRAY = [600, 65]
MEATS = [[478 + 49 * k, 65] for k in range(6)]
IN_PAN = [[560, 250], [620, 250], [680, 250], [560, 210], [620, 210], [680, 210]]

FRYER_ANIMS = [("bottleAnim", 0, 60), ("bottleWorking", 70, 220)]
for _k in range(6):
    _s = 230 + 155 * _k
    FRYER_ANIMS += [("meat%danim" % _k, _s, _s + 60), ("meat%dW" % _k, _s + 70, _s + 145)]
FRYER_ANIMS.append(("friedInPlate", 1160, 1280))


def fryer_frames(name):
    return frames_in(FRYER_ANIMS, name)


def fryer_root():
    meats = [pic("meat%d" % k, MEATS[k], [44, 44], "#ff8fa3", "meat", picture_name="meat", z=3) for k in range(6)]
    children = [
        pic("fryCounter", [660, 140], [420, 280], "#6c757d", ""),
        pic("pan", PAN, [220, 90], "#343a40", "pan", z=1),
        pic("oil", PAN, [190, 62], "#ffd60a", "", z=2, opacity=0),
        pic("oilStream", [PAN[0] - 20, 300], [8, 70], "#ffd60a", "", z=2, visible=False),
        pic("bottleOil", BOTTLE, [46, 110], "#fcbf49", "oil", z=5),
        pic("meatTray", MEAT_TRAY, [290, 64], "#dee2e6", "", z=1),
        *meats,
        pic("servingPlate", SERVING_PLATE, FRIED_SIZE, "#f8f9fa", "", picture_name="friedPlate", z=1),
        # The pan sizzles while the meat fries.
        {"kind": "particle", "name": "Particle", "file": "particles/frying.plist", "position": [PAN[0], PAN[1] + 30],
         "visible": False, "z": 4},
    ]
    return {"kind": "node", "name": "fryer", "size": [960, 640], "children": children}


def fryer_tracks():
    t = Tracks()
    s, e = fryer_frames("bottleAnim")
    t.swell("bottleOil", s, e, 1.15)
    s, e = fryer_frames("bottleWorking")  # the bottle goes over the pan and pours
    over = [PAN[0] - 60, 330]
    t.add("bottleOil", "position", key(s, BOTTLE, "quadOut"), key(s + 30, over), key(e - 20, over, "quadIn"),
          key(e, BOTTLE))
    t.add("bottleOil", "rotation", key(s + 30, 0, "quadOut"), key(s + 50, 110), key(e - 30, 110, "quadIn"),
          key(e - 20, 0))
    t.add("oilStream", "visible", key(0, False), key(s + 50, True), key(e - 30, False))
    t.add("oil", "opacity", key(0, 0), key(s + 50, 0), key(e - 30, 255))

    fried = swap("meatFried", FRIED_PIECE, "#9c6644", "fried")
    for k in range(6):
        n = "meat%d" % k
        s, e = fryer_frames("meat%danim" % k)
        t.swell(n, s, e, 1.25)
        s, e = fryer_frames("meat%dW" % k)  # into the pan, where it browns
        t.add(n, "position", key(s, MEATS[k], "quadOut"), key(s + 30, IN_PAN[k]))
        t.add(n, "picture", key(0, "level9/meat.png"), key(s + 55, fried))
        t.add(n, "scale", key(s + 30, 1, "sineInOut"), key(s + 40, 1.15, "sineInOut"), key(s + 50, 1))

    s, e = fryer_frames("friedInPlate")  # out of the pan onto the serving plate
    for k in range(6):
        a = s + 12 * k
        t.add("meat%d" % k, "position", key(a, IN_PAN[k], "sineInOut"), key(a + 40, fried_world(k)))
    return t.build()


def fryer_file():
    return scenegen.scene_file(fryer_root(), FRYER_ANIMS, fryer_tracks())


# ------------------------------------------------------------------ the till

KEYPAD = [630, 215]
KEYPAD_SIZE = [270, 224]
KEY_SIZE = [78, 46]
KEY_COLUMNS = [45, 135, 225]
KEY_ROWS = [190, 136, 82, 28]
KEY_LAYOUT = [["7", "8", "9"], ["4", "5", "6"], ["1", "2", "3"], ["+", "0", "="]]
KEY_NAMES = {"+": "keyPlus", "=": "keyEquals"}

# The bill as a written sum on the display: 51 + 61, the line, 112.
DIGIT_SIZE = [36, 46]
DISPLAY = [630, 440]
DIGITS = [
    ("weight5", "5", [665, 505]), ("weight1", "1", [705, 505]),
    ("plus", "+", [585, 452]), ("weight6", "6", [665, 452]), ("weight1_0", "1", [705, 452]),
    ("one", "1", [625, 385]), ("one_0", "1", [665, 385]), ("two", "2", [705, 385]),
]

CUSTOMER_AWAY = [-150, 110]
CUSTOMER = [250, 110]
MONEY_OFFSET = [95, 170]
DRAWER = [630, 62]

# Frame 0 is the till before she comes.
TILL_ANIMS = [
    ("customerCome", 10, 130),
    ("hand0", 140, 200),
    ("hand1", 210, 270),
    ("hand2", 280, 380),
    ("hand3", 390, 450),
    ("handOnGirl", 460, 520),
    ("cashToOwner", 530, 650),
]
# What each pointer loop shows the player to tap: the keys of the bill, then the money.
HAND_AT = {"hand0": ["5"], "hand1": ["1"], "hand2": ["+", "6"], "hand3": ["1"]}


def till_frames(name):
    return frames_in(TILL_ANIMS, name)


def key_name(label):
    return KEY_NAMES.get(label, "key" + label)


def key_world(label):
    for r, row in enumerate(KEY_LAYOUT):
        if label in row:
            x = KEYPAD[0] - KEYPAD_SIZE[0] / 2 + KEY_COLUMNS[row.index(label)]
            return [x, KEYPAD[1] - KEYPAD_SIZE[1] / 2 + KEY_ROWS[r]]
    raise KeyError(label)


def money_at(customer):
    return [customer[0] + MONEY_OFFSET[0], customer[1] + MONEY_OFFSET[1]]


def till_root():
    keys = []
    for r, row in enumerate(KEY_LAYOUT):
        for c, label in enumerate(row):
            keys.append(pic(key_name(label), [KEY_COLUMNS[c], KEY_ROWS[r]], KEY_SIZE, "#f8f9fa", label))
    digits = [pic(name, at, DIGIT_SIZE, "#b7e4c7", label, picture_name="digit" + key_name(label)[3:], z=2,
                  visible=False) for name, label, at in DIGITS]
    children = [
        pic("tillWall", [480, 320], [960, 640], "#d8e2dc", ""),
        pic("tillCounter", [600, 70], [760, 140], "#a98467", ""),
        pic("tillDisplay", DISPLAY, [300, 200], "#1b263b", "", z=1),
        pic("sumLine", [655, 420], [170, 4], "#b7e4c7", "", z=2),
        *digits,
        pic("keyPad", KEYPAD, KEYPAD_SIZE, "#495057", "", z=1, children=keys),
        pic("cashDrawer", DRAWER, [280, 60], "#6c757d", "cash drawer", z=1),
        {"kind": "file", "name": "payingCustomer", "file": "girl.csb", "position": CUSTOMER_AWAY, "z": 3},
        pic("rect", money_at(CUSTOMER_AWAY), [90, 50], "#52b788", "money", z=4),
        pic("handP", [0, 0], HAND_SIZE, "#ffb703", "hand", picture_name="hand", anchor=HAND_TIP, z=6),
    ]
    return {"kind": "node", "name": "till", "size": [960, 640], "children": children}


def till_tracks():
    t = Tracks()
    s, e = till_frames("customerCome")  # she walks up to the till with her money
    t.add("payingCustomer", "position", key(s, CUSTOMER_AWAY, "sineInOut"), key(e, CUSTOMER))
    t.add("payingCustomer", "visible", key(0, False), key(s, True))
    t.add("rect", "position", key(s, money_at(CUSTOMER_AWAY), "sineInOut"), key(e, money_at(CUSTOMER)))
    t.add("handP", "visible", key(0, False))

    # The hand's fingertip (its anchor) waits at a key's lower right, clear of its
    # label, and presses the key's middle.
    def rest(p):
        return [p[0] + 12, p[1] - 12]

    def press(p):
        return [p[0] + 3, p[1] - 4]

    hand = []
    for anim, labels in HAND_AT.items():
        s, e = till_frames(anim)
        hand.append(key(s, True))
        each = (e - s) // len(labels)
        keys = []
        for i, label in enumerate(labels):
            p = key_world(label)
            a = s + each * i
            keys += [key(a, rest(p), "quadIn"), key(a + each // 2, press(p), "quadOut")]
        t.add("handP", "position", *keys, key(e, rest(key_world(labels[-1]))))
    s, e = till_frames("handOnGirl")
    money = money_at(CUSTOMER)
    t.add("handP", "position", key(s, [money[0] + 42, money[1] - 22], "quadIn"),
          key((s + e) // 2, [money[0] + 24, money[1] - 16], "quadOut"), key(e, [money[0] + 42, money[1] - 22]))
    t.add("handP", "visible", *hand)

    s, e = till_frames("cashToOwner")  # the drawer opens, the money goes in, it closes
    t.add("cashDrawer", "position", key(s, DRAWER, "quadOut"), key(s + 25, [DRAWER[0], DRAWER[1] - 24]),
          key(e - 25, [DRAWER[0], DRAWER[1] - 24], "quadIn"), key(e, DRAWER))
    t.add("rect", "position", key(s, money, "sineInOut"), key(e - 30, [DRAWER[0], DRAWER[1] - 10]))
    t.add("rect", "scale", key(s, 1), key(e - 30, 0.6))
    t.add("rect", "visible", key(0, False), key(frames_in(TILL_ANIMS, "customerCome")[0], True), key(e - 28, False))
    return t.build()


def till_file():
    return scenegen.scene_file(till_root(), TILL_ANIMS, till_tracks())


def main():
    scenes = {
        "gamePlayScene6.csb": scene_file(),
        "Boy.csb": boy_file(),
        "6thpart2.csb": fryer_file(),
        "4thScenePart2_0.csb": till_file(),
    }
    return run(scenes, PICTURES, scenegen.tour(__file__, "level9.txt"))


if __name__ == "__main__":
    sys.exit(main())
