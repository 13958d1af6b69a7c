#!/usr/bin/env python3
"""Writes the placeholder art of level 6 (stocking the fruit and vegetable section).

    levels/stocking/scenes.py            # rewrites gamePlayScene3.csb, scene3Part2.csb and the tour part
    levels/stocking/scenes.py --check    # exits 1 when the files on disk are stale

The scene root spans the 960 x 640 design space and sits at its centre, so its space
is the screen's. Two things are wider than the screen and slide under it:

- "bg", the shop wall with three cabinets. Its children keep the positions the level
  sends them back to (the spoiled fruits, the twelve goods in the trolley), which lie
  between x 1400 and 2400. The view shows one cabinet at a time by moving "bg": the
  strawberry's cabinet first, "lemonCome" and "peachCome" pan to the next fruit,
  "back" returns to the first cabinet, "2ndCabinet" and "3rdCabinet" move on.
  The bins, the hands over the fruits, the trolley and the girl stay on screen.
- "part2" → "bg", the market stall of the picking view (scene3Part2.csb): the first
  three goods are on screen when "2ndPartCome" brings the view in at (0, 0), and
  "bgMove" slides the stall so that the other three are.

Every item starts where the level sends it back after a missed drop. The goods in
the trolley and their places in the cabinets are hidden until the level shows them.
Timelines run at 60 frames a second.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from scenegen import frames, group, key, run, scene_file, sprite, track  # noqa: E402
from drawings.shop import fingertip, tip_hands  # noqa: E402

# ----------------------------------------------------------------- the shop

# Where "bg" stands to show each cabinet (x; y stays 0).
VIEW = {1: -1055, 2: -1465, 3: -1875}
CABINET_LEFT = {1: 1350, 2: 1760, 3: 2170}
CABINET_W = 370
SHELF_Y = [478, 560]  # centres of the goods on the lower and the upper shelf

# Stage 1: the spoiled fruits, their homes in "bg", their bins and hands on screen.
SPOILED = [
    # fruit node, home in "bg", cabinet it lies in, bin x, label
    ("strawberry", [1461.78, 478.59], 1, 250),
    ("lemon", [2262.43, 540.56], 3, 430),
    ("peach", [1864.71, 479.56], 2, 610),
]
BIN_Y = 105
BIN_SIZE = [130, 110]
LID_CLOSED = [65, 114]
LID_OPEN = [8, 150]

# Stage 3: the goods in the trolley (homes in "bg") and their places, four a cabinet.
SHELF = [
    # trolley item W, place P, label, home of W
    ("applePiecePlacedW", "applePiecePlaced", "apple", [1438.87, 346.47]),
    ("nashpatiPiecePlacedW", "nashpatiPiecePlaced", "nashpati", [1537.58, 345.47]),
    ("bananaPiecePlacedW", "bananaPiecePlaced", "banana", [1655, 350.02]),
    ("grapePiecePlacedW", "grapePiecePlaced", "grape", [1483.66, 340.49]),
    ("matterPlacedW", "matterPlaced", "matter", [1960.74, 323.64]),
    ("beanPlacedW", "beanPlaced", "bean", [1846.55, 322.79]),
    ("pumpkinPlacedW", "pumpkinPlaced", "pumpkin", [2091.23, 320.26]),
    ("benganPlacedW", "benganPlaced", "bengan", [1875.02, 322.89]),
    ("beachPlacedW", "beachPlaced", "beach", [2251.73, 308.88]),
    ("garnishPlacedW", "garnishPlaced", "garnish", [2384.04, 316.07]),
    ("chalePlacedW", "chalePlaced", "chale", [2321.16, 321.1]),
    ("pepperPlacedW", "pepperPlaced", "pepper", [2386.18, 319.09]),
]
GOODS_SIZE = [76, 64]

TROLLEY_AT = [500, 175]
TROLLEY_SIZE = [340, 200]
TROLLEY_OUT = [-250, 175]
GIRL_AT = [860, 40]


def place_of(i):
    """Centre in "bg" of the i-th place (0-11): two columns, two shelves, per cabinet."""
    cabinet = i // 4 + 1
    col, row = i % 2, (i % 4) // 2
    return [CABINET_LEFT[cabinet] + 95 + 180 * col, SHELF_Y[row]]


def hand_for(fruit_home, cabinet):
    """On screen, a little below and right of the fruit, pointing at it."""
    return [round(fruit_home[0] + VIEW[cabinet] + 50, 2), round(fruit_home[1] - 58, 2)]


def cabinet(i):
    left = CABINET_LEFT[i]
    mid = left + CABINET_W / 2
    return [
        # Each cabinet shows, faintly, the goods that belong in its four places.
        sprite("cabinet%d" % i, [mid, 515], size=[CABINET_W, 250], z=-5, picture="level6/cabinet%d.png" % i),
        *[sprite("shelf%d_%d" % (i, r), [mid, y - 40], size=[CABINET_W - 20, 10], z=-4, picture="level6/shelf.png")
          for r, y in enumerate(SHELF_Y)],
    ]


def shop_bg():
    children = [
        # The wall's label sits under the floor.
        sprite("shopWall", [1500, 0], size=[3000, 1400], z=-10, picture="level6/shopWall.png"),
        sprite("shopFloor", [1500, 30], size=[3000, 120], z=-9, picture="level6/shopFloor.png"),
    ]
    for i in (1, 2, 3):
        children += cabinet(i)
    for fruit, home, _, _ in SPOILED:
        children.append(sprite(fruit + "Spoil", home, size=[86, 66], z=2, picture="level6/bad%s.png" % fruit.title()))
    for i, (w, p, label, home) in enumerate(SHELF):
        picture = "level6/goods/%s.png" % label
        children.append(sprite(p, place_of(i), size=GOODS_SIZE, z=3, visible=False, picture=picture))
        children.append(sprite(w, home, size=GOODS_SIZE, z=4, visible=False, picture=picture))
    return group("bg", [VIEW[1], 0], children, size=[3000, 640])


def bin_front(fruit, x):
    lid = sprite(fruit + "BinLid", LID_CLOSED, size=[140, 18], z=1, picture="level6/lid.png")
    # Behind the front: the fruit that drops in when it is put there.
    drop = sprite(fruit + "Drop", [65, 240], size=[86, 66], z=-1, scale=0.7, visible=False,
                  picture="level6/bad%s.png" % fruit.title())
    return sprite(fruit + "BinFront", [x, BIN_Y], size=BIN_SIZE, z=4, picture="level6/%sBin.png" % fruit,
                  children=[lid, drop])


def scene_root():
    children = [shop_bg()]
    for fruit, _, _, x in SPOILED:
        children.append(bin_front(fruit, x))
    for i, (_, home, cab, _) in enumerate(SPOILED):
        children.append(sprite("handPf%d" % i, hand_for(home, cab), size=[50, 60], z=6, visible=False,
                               picture="level6/handUp.png"))
    children += [
        sprite("trolley", TROLLEY_OUT, size=TROLLEY_SIZE, z=2, visible=False, picture="level6/trolley.png"),
        sprite("trollyFood", [TROLLEY_AT[0], TROLLEY_AT[1] + 100], size=[280, 40], z=3, visible=False,
               picture="level6/trollyFood.png"),
        {"kind": "file", "name": "part2", "file": "scene3Part2.csb", "position": [960, 0], "z": 10},
        {"kind": "file", "name": "girl", "file": "girlSkeleton2ndScene.csb", "position": GIRL_AT, "scale": 0.8,
         "z": 12},
        sprite("popup", [480, 330], size=[520, 300], z=15, visible=False, picture="level6/popup.png", children=[
            sprite("Now pick fresh goods!", [260, 90], size=[420, 70], picture="level6/pickFresh.png")]),
    ]
    return {"kind": "node", "name": "gamePlayScene3", "size": [960, 640], "children": children}


# Frames of the scene timeline, in the order the level plays them.
ANIMS = [
    ("strawberryBinOpen", 0, 15),
    ("strawberryPut", 20, 50),
    ("strawberryBinClose", 55, 70),
    ("lemonCome", 80, 110),
    ("lemonBinOpen", 120, 135),
    ("lemonPut", 140, 170),
    ("lemonBinClose", 175, 190),
    ("peachCome", 200, 230),
    ("peachBinOpen", 240, 255),
    ("peachPut", 260, 290),
    ("peachBinClose", 295, 310),
    ("back", 320, 380),
    ("popupCome", 390, 420),
    ("2ndPartCome", 430, 480),
    ("2ndCabinet", 490, 530),
    ("3rdCabinet", 540, 580),
]


def scene_tracks():
    def f(name):
        return frames(ANIMS, name)

    t = []
    for fruit, _, _, _ in SPOILED:
        lid = "%sBinFront/%sBinLid" % (fruit, fruit)
        os_, oe = f(fruit + "BinOpen")
        cs, ce = f(fruit + "BinClose")
        t.append(track(lid, "rotation", key(os_, 0, "quadOut"), key(oe, -75, "constant"), key(cs, -75, "quadIn"),
                       key(ce, 0)))
        t.append(track(lid, "position", key(os_, LID_CLOSED, "quadOut"), key(oe, LID_OPEN, "constant"),
                       key(cs, LID_OPEN, "quadIn"), key(ce, LID_CLOSED)))
        ps, pe = f(fruit + "Put")  # the fruit drops behind the front
        drop = "%sBinFront/%sDrop" % (fruit, fruit)
        t.append(track(drop, "visible", key(ps, True), key(pe, False)))
        t.append(track(drop, "position", key(ps, [65, 240], "quadIn"), key(pe - 4, [65, 30])))

    # The view: one position track for every pan, in the order they play.
    pans = [("lemonCome", 1, 3), ("peachCome", 3, 2), ("back", 2, 1), ("2ndCabinet", 1, 2), ("3rdCabinet", 2, 3)]
    keys = []
    for name, a, b in pans:
        s, _ = f(name)
        keys += [key(s, [VIEW[a], 0], "sineInOut"), key(s + 30, [VIEW[b], 0], "constant")]
    t.append(track("bg", "position", *keys))

    s, e = f("back")  # the bins go, the empty trolley rolls in
    for fruit, _, _, x in SPOILED:
        t.append(track(fruit + "BinFront", "position", key(s, [x, BIN_Y], "quadIn"), key(s + 30, [x, -140])))
    t.append(track("trolley", "visible", key(s + 20, True)))
    t.append(track("trolley", "position", key(s + 20, TROLLEY_OUT, "quadOut"), key(e, TROLLEY_AT)))

    popup_s, e = f("popupCome")
    t.append(track("popup", "scale", key(popup_s, 0.2, "backOut"), key(e - 5, 1)))

    s, e = f("2ndPartCome")  # the picking view slides in from the right and covers the popup
    t.append(track("part2", "position", key(s, [960, 0], "quadOut"), key(e, [0, 0])))
    # Playing an animation sets every node to the last key before its start, so the
    # popup gets a key that hides it again for the animations after this one.
    t.append(track("popup", "visible", key(popup_s, True), key(e, False)))
    return t


def shop_file():
    return tip_hands(scene_file(scene_root(), ANIMS, scene_tracks()))


# --------------------------------------------------------- the picking view

# The six goods, their homes in "part2" → "bg", and their part of the picking timeline.
PICKING = [
    # item node, label, home, size, loop, action on drop, still frame while held
    ("strawberry0", "strawberries", [423.49, 405.36], [70, 60], "strawberryAnim", "strawberryWorking", 0),
    ("orange0", "oranges", [497.5, 389.99], [70, 60], "orangeAnim", "orangeWorking", 120),
    # The pineapple's picture fills the top of its box: the box reaches down past the stand's board.
    ("pineApple0", "pineapple", [578.93, 502.62], [60, 100], "pinapleAnim", "pineAppleWorking", 230),
    ("Sprite_22_0", "lemons", [1354.69, 505.8], [70, 60], "lemonAnim", "lemonWorking", 390),
    ("cabbage", "cabbage", [1381.53, 326.27], [80, 70], "cabbageAnim", "cabbageWorking", 500),
    ("Sprite_19_0", "turnips", [1517.62, 407.44], [70, 60], "shalgamAnim", "shalgamWorking", 600),
]
FLOOR_Y = 90  # the market wall's floor line, in the picking view
STALL_TOP = [375, 377]  # the tops of the two stalls, where their goods lie
STALL_SHIFT = -900  # "bgMove": the stall slides left, the last three goods come on screen
BG_MOVE = (340, 385)
RECT_AT = [660, 130]
RECT_SIZE = [240, 150]
# The picking view's hand (level6/hand.png, pointing down), anchored at its fingertip.
HAND_SIZE = [50, 60]
HAND_DOWN_TIP = fingertip(*HAND_SIZE, 180)
HAND_AT_RECT = [RECT_AT[0], RECT_AT[1] + 40]
HEAP_SCALE = 0.5


def held_mark(item):
    """The named still frame of an item while it is held ("strawberryHeld")."""
    return item[4][:-len("Anim")] + "Held"


def picking_frames(item):
    """Loop and action frames of an item: the loop starts 10 frames after its still
    frame and lasts 50; the action follows it and ends before the next still frame."""
    rest = item[6]
    return (rest + 10, rest + 60), (rest + 62, rest + 95)


def on_screen(item, i):
    x, y = item[2]
    return [round(x + (STALL_SHIFT if i >= 3 else 0), 2), y]


def picking_root():
    stall = [
        sprite("marketWall", [1000, 0], size=[2000, 1300], z=-10, picture="level6/marketWall.png"),
        # The stalls reach up to the goods that lie on them: the strawberries and oranges
        # on the first, the cabbage on the second's low step and the turnips on its high one.
        # Their legs and crates reach down to the floor (the wall's floor line, 90).
        sprite("stall0", [500, (STALL_TOP[0] + FLOOR_Y) / 2], size=[300, STALL_TOP[0] - FLOOR_Y], z=-5,
               picture="level6/stall0.png"),
        sprite("stall1", [1440, (STALL_TOP[1] + FLOOR_Y) / 2], size=[300, STALL_TOP[1] - FLOOR_Y], z=-5,
               picture="level6/stall1.png"),
        # Small stands under the goods that lie higher up.
        sprite("stallShelf0", [579, 424], size=[110, 104], z=-5, picture="level6/stallShelf0.png"),
        sprite("stallShelf1", [1355, 383], size=[110, 184], z=-6, picture="level6/stallShelf1.png"),
    ]
    goods = [sprite(name, home, size=size, z=1, picture="level6/%s.png" % label)
             for name, label, home, size, _, _, _ in PICKING]
    # What lands in the trolley, one heap per item.
    heaps = [sprite("inTrolley%d" % i, [RECT_AT[0] - 85 + 34 * i, RECT_AT[1] + 30], size=item[3], z=2, visible=False,
                    scale=HEAP_SCALE, picture="level6/%s.png" % item[1]) for i, item in enumerate(PICKING)]
    children = [
        group("bg", [0, 0], stall + goods, size=[2000, 640]),
        sprite("rect", RECT_AT, size=RECT_SIZE, z=1, picture="level6/trolleyBasket.png"),
        *heaps,
        sprite("handP", HAND_AT_RECT, size=HAND_SIZE, anchor=HAND_DOWN_TIP, z=5, visible=False,
               picture="level6/hand.png"),
    ]
    return {"kind": "node", "name": "part2", "size": [960, 640], "children": children}


def picking_file():
    anims, marks, t = [], {}, []
    hand_pos, hand_vis = [], []
    for i, item in enumerate(PICKING):
        name, _, _, _, loop, action, rest = item
        (ls, le), (as_, ae) = picking_frames(item)
        anims += [(loop, ls, le), (action, as_, ae)]
        marks[held_mark(item)] = rest
        # The item swells while it waits; at rest on its still frame.
        t.append(track("bg/" + name, "scale", key(rest, 1), key(ls, 1, "sineInOut"), key(ls + 25, 1.18, "sineInOut"),
                       key(le, 1)))
        # The hand points at the item first, then shows the way to the trolley, and
        # points at the trolley while the item is held.
        at_item = [on_screen(item, i)[0], on_screen(item, i)[1] + 20]
        hand_pos += [key(rest, HAND_AT_RECT, "constant"), key(ls, at_item, "constant"),
                     key(ls + 15, at_item, "quadInOut"), key(ls + 40, HAND_AT_RECT, "constant"), key(le, at_item)]
        hand_vis += [key(rest, True), key(ls, True), key(as_, False)]
        # The goods pop into the trolley.
        heap = "inTrolley%d" % i
        t.append(track(heap, "visible", key(as_, True)))
        t.append(track(heap, "scale", key(as_, 0.2, "backOut"), key(as_ + 20, HEAP_SCALE)))
    anims.append(("bgMove",) + BG_MOVE)
    anims.sort(key=lambda a: a[1])
    t.append(track("handP", "position", *hand_pos))
    t.append(track("handP", "visible", *hand_vis))
    t.append(track("bg", "position", key(BG_MOVE[0], [0, 0], "quadInOut"), key(BG_MOVE[1], [STALL_SHIFT, 0])))
    return scene_file(picking_root(), anims, t, marks)


# ----------------------------------------------------------------- pictures

def pictures():
    p = {
        "level6/shopWall.png": [3000, 1400, "#f1e4c8"],
        "level6/shopFloor.png": [3000, 120, "#b9966b"],
        **{"level6/cabinet%d.png" % i: [CABINET_W, 250, "#e9d7b7"] for i in (1, 2, 3)},
        "level6/shelf.png": [CABINET_W - 20, 10, "#8d6a45"],
        "level6/lid.png": [140, 18, "#4f6d5a"],
        "level6/strawberryBin.png": BIN_SIZE + ["#d95d6a"],
        "level6/lemonBin.png": BIN_SIZE + ["#e3c84b"],
        "level6/peachBin.png": BIN_SIZE + ["#f09a6a"],
        "level6/badStrawberry.png": [86, 66, "#7b3b3f"],
        "level6/badLemon.png": [86, 66, "#8c8440"],
        "level6/badPeach.png": [86, 66, "#8d5a3c"],
        "level6/hand.png": [50, 60, "#ffb703"],
        "level6/handUp.png": [50, 60, "#ffb703"],
        "level6/pickFresh.png": [420, 70, "#fff4d6"],
        "level6/trolley.png": TROLLEY_SIZE + ["#9aa7b5"],
        "level6/trollyFood.png": [280, 40, "#8fc26a"],
        "level6/popup.png": [520, 300, "#fff4d6"],
        "level6/marketWall.png": [2000, 1300, "#d8efe0"],
        "level6/stall0.png": [300, STALL_TOP[0] - FLOOR_Y, "#a9825a"],
        "level6/stall1.png": [300, STALL_TOP[1] - FLOOR_Y, "#a9825a"],
        "level6/stallShelf0.png": [110, 104, "#8d6a45"],
        "level6/stallShelf1.png": [110, 184, "#8d6a45"],
        "level6/trolleyBasket.png": RECT_SIZE + ["#9aa7b5"],
    }
    colours = {
        "apple": "#e2483d", "nashpati": "#b5cf5a", "banana": "#f3d54e", "grape": "#7d4e9e",
        "matter": "#69b34c", "bean": "#4f8f3a", "pumpkin": "#ec8a2f", "bengan": "#5a2d6e",
        "beach": "#f2a27a", "garnish": "#3f9e55", "chale": "#c8b08a", "pepper": "#d9302c",
        "strawberries": "#e0344f", "oranges": "#f39a23", "pineapple": "#e8c43a",
        "lemons": "#f5e663", "cabbage": "#9ccf6b", "turnips": "#d9a3d0",
    }
    for _, _, label, _ in SHELF:
        p["level6/goods/%s.png" % label] = GOODS_SIZE + [colours[label]]
    for _, label, _, size, _, _, _ in PICKING:
        p["level6/%s.png" % label] = size + [colours[label]]
    return p


def main():
    return run({"gamePlayScene3.csb": shop_file(), "scene3Part2.csb": picking_file()}, pictures(),
               scenegen.tour(__file__, "level6.txt"))


if __name__ == "__main__":
    sys.exit(main())
