#!/usr/bin/env python3
"""Writes the placeholder art of level 8 (arranging goods on the shelf).

    levels/arranging/scenes.py            # rewrites level 8's scene files and its tour part
    levels/arranging/scenes.py --check    # exits 1 when the files on disk are stale

The scene root spans the 960 x 640 design space, so its space is the layer's. The
girl stands on the left holding the goods up in her right hand; each good waits,
hidden, as a loose copy ("kInPlate") exactly where she holds it, and its place on
the shelf ("k") waits hidden on the shelf at the right. The customer waits off
screen to the right and walks in to the drop zone "rect2". Timelines run at 60
frames a second.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from drawings.shop import tip_hands  # noqa: E402
from scenegen import anim, frames as frames_in, group, key, run, sprite, track  # noqa: E402

ITEM = [52, 52]

# k, what it is, colour, where the loose copy waits (in her hand), its place on the shelf.
# The four the customer takes (0 to 3) start where she hands them back from.
# Where she holds a load: its goods side by side a finger's width apart (62 px, each
# good's box grown to 60 by the frame), in rows of three from her hand outwards, away
# from her face.
HOLD = [285, 475]
SPACING = 62


def held_at(i, count):
    cols = min(count, 3)
    rows = (count + cols - 1) // cols
    c, r = i % cols, i // cols
    return [round(HOLD[0] + c * SPACING, 2), round(HOLD[1] + ((rows - 1) / 2 - r) * SPACING, 2)]


# The two loads as the level's shelf table (arranging_level.cpp) offers them; the
# targets test (tests/levelframe/targets_test.cpp) fails if they part ways.
FIRST_LOAD = (1, 2, 3, 5, 7, 8)
SECOND_LOAD = (4, 6, 9, 10)


def held_place(k):
    if k in FIRST_LOAD:
        return held_at(FIRST_LOAD.index(k), len(FIRST_LOAD))
    if k in SECOND_LOAD:
        return held_at(SECOND_LOAD.index(k), len(SECOND_LOAD))
    return list(HOLD)


GOODS = [
    (0, "milk", "#e9f5ff", held_place(0), [668.52, 207.32]),
    (1, "juice", "#ffb347", held_place(1), [607.44, 207.32]),
    (2, "cereal", "#f4d35e", held_place(2), [830.77, 329.71]),
    (3, "jam", "#c9184a", held_place(3), [747.9, 200.23]),
    (4, "honey", "#e09f3e", held_place(4), [830.77, 207.32]),
    (5, "soap", "#9bf6ff", held_place(5), [607.44, 329.71]),
    (6, "tea", "#6a994e", held_place(6), [668.52, 329.71]),
    (7, "rice", "#fefae0", held_place(7), [747.9, 329.71]),
    (8, "oil", "#ffd60a", held_place(8), [607.44, 452.1]),
    (9, "biscuits", "#bc6c25", held_place(9), [668.52, 452.1]),
    (10, "coffee", "#6f4518", held_place(10), [747.9, 452.1]),
]


def good(k):
    return GOODS[k][1]


def picture(k):
    return "level8/%s.png" % good(k)


# ------------------------------------------------------------------ the girl

GIRL = [190, 40]          # the bottom centre of her box
GIRL_SIZE = [200, 470]
GIRL_OFF = [-170, 40]     # off screen to the left, where she fetches the second load
MAIN_BONE = [100, 200]    # her hips, in her own space
SHOULDER = [70, 130]      # from the hips
ARM = [12, 52]            # elbow, from the shoulder
HAND = [13, 52]           # wrist, from the elbow


def hand_world():
    """Where her right hand holds the goods, in the scene's space."""
    origin = [GIRL[0] - GIRL_SIZE[0] / 2, GIRL[1]]
    return [origin[i] + MAIN_BONE[i] + SHOULDER[i] + ARM[i] + HAND[i] for i in range(2)]


# Pictures of the body parts and fittings, which carry no label of their own.
PARTS = {}


def part(name, pos, size, colour, **kw):
    picture_name = "level8/parts/%s.png" % name
    PARTS[picture_name] = list(size) + [colour, " "]
    return sprite(name, pos, size, picture=picture_name, **kw)


def segment(name, to, width, colour):
    """A limb from its bone's origin to `to`, as a box turned along it."""
    length = math.hypot(to[0], to[1])
    angle = -math.degrees(math.atan2(to[1], to[0]))
    return part(name, [round(to[0] / 2, 2), round(to[1] / 2, 2)], [round(length + width / 2, 2), width], colour,
                rotation=round(angle, 2))


# The little two-shelf rack she carries the goods in, held by its middle board: a
# board under each row of a load (the goods' boxes end on them), the posts outside
# the outer columns. In her hand's space.
RACK_LEFT, RACK_RIGHT = -38, 2 * SPACING + 38
RACK_BOTTOM, RACK_TOP = -71, 65


def rack():
    size = [RACK_RIGHT - RACK_LEFT, RACK_TOP - RACK_BOTTOM]
    return part("rack", [(RACK_LEFT + RACK_RIGHT) / 2, (RACK_BOTTOM + RACK_TOP) / 2], size, "#d4a373")


def girl_file():
    hx, hy = hand_world()
    # What she holds: each good where its loose copy waits. Which she holds first and
    # which is drawn on top is the level's shelf table (arranging_level.cpp).
    held = [sprite(str(k), [round(GOODS[k][3][0] - hx, 2), round(GOODS[k][3][1] - hy, 2)], ITEM, picture=picture(k))
            for k in range(11)]
    # The shop girl of the other shop levels, half as big again: she is close to us here.
    hand = group("rightHandBone", HAND, [rack(), part("rightHand", [0, 0], [30, 30], "#ffd6c0")] + held,
                 z=2)
    arm = group("rightArmBone", ARM, [segment("rightForearm", HAND, 24, "#ffd6c0"), hand])
    shoulder = group("rightShoulderBone", SHOULDER, [segment("rightUpperArm", ARM, 24, "#5ccfa2"), arm],
                     z=2)
    left = group("leftShoulderBone", [-70, 130], [
        part("leftArm", [-2, -46], [24, 96], "#5ccfa2")], z=2)
    head = group("headBone", [0, 215], [
        part("hair", [0, 78], [186, 54], "#94502c", z=-1),
        sprite("face", [0, 0], [165, 165], picture="level8/girlFace.png"),
        part("eyeL", [-30, 30], [24, 24], "#3a2634", z=1),
        part("eyeR", [30, 30], [24, 24], "#3a2634", z=1),
        part("mouth", [0, -42], [54, 15], "#dd4d4a", z=1),
    ], z=1)
    main = group("mainBone", MAIN_BONE, [
        # From her neck to her shoes.
        sprite("dress", [0, -35], [165, 330], picture="level8/girlDress.png"),
        head, left, shoulder,
    ])
    root = {"kind": "node", "name": "shopGirl", "size": GIRL_SIZE, "anchor": [0.5, 0], "children": [main]}
    timeline = {
        "animations": [anim("anim1", 0, 60), anim("completionTask", 70, 150)],
        "tracks": [
            # Idle: she breathes and blinks; the hand with the goods stays still.
            track("dress", "scale", key(0, 1, "sineInOut"), key(30, [1.03, 1.05], "sineInOut"), key(60, 1)),
            track("eyeL", "scale", key(40, 1), key(46, [1, 0.15]), key(52, 1)),
            track("eyeR", "scale", key(40, 1), key(46, [1, 0.15]), key(52, 1)),
            # A task done: her free arm goes up and waves, her head tilts, she smiles. The
            # idle holds them at rest, so that idling cuts a cheer short cleanly.
            track("leftShoulderBone", "rotation", key(0, 0), key(60, 0), key(70, 0, "quadOut"),
                  key(90, 150, "sineInOut"), key(105, 125, "sineInOut"), key(120, 150, "quadIn"), key(150, 0)),
            track("headBone", "rotation", key(0, 0), key(60, 0), key(70, 0, "sineInOut"), key(95, -10, "sineInOut"),
                  key(125, -10), key(150, 0)),
            track("mouth", "scale", key(0, 1), key(60, 1), key(70, 1, "sineInOut"), key(90, [1.6, 2.2], "sineInOut"),
                  key(130, [1.6, 2.2]), key(150, 1)),
        ],
    }
    return {"root": root, "timeline": timeline}


# -------------------------------------------------------------- the customer

CUSTOMER_IN = [500, 40]
CUSTOMER_OFF = [1150, 40]
CUSTOMER_SIZE = [180, 400]
CUSTOMER_HIPS = [90, 200]
CUSTOMER_SHOULDER = [-42, 140]  # from the hips; she reaches out towards the girl
CUSTOMER_ELBOW = [-30, -32]
CUSTOMER_WRIST = [-30, -34]
GIVEN = [[-46, 10], [0, 22], [46, 10], [0, -26]]  # where the four goods sit in her hand
RECT2_SIZE = [170, 130]


def customer_hand_world():
    origin = [CUSTOMER_IN[0] - CUSTOMER_SIZE[0] / 2, CUSTOMER_IN[1]]
    return [origin[i] + CUSTOMER_HIPS[i] + CUSTOMER_SHOULDER[i] + CUSTOMER_ELBOW[i] + CUSTOMER_WRIST[i]
            for i in range(2)]


def customer_file():
    given = [sprite(str(k), GIVEN[k], ITEM, z=1, scale=0.8, visible=False, picture=picture(k)) for k in range(4)]
    # Her basket, held by its rim, behind the goods she is given (the lowest sits in its
    # front, the others stand up out of it).
    basket = part("customerBasket", [0, -12], [150, 136], "#d4a373")
    down = group("leftDownBone", CUSTOMER_WRIST, [basket, part("customerHand", [0, 0], [24, 24], "#f1c27d")] + given)
    centre = group("leftCenterBone", CUSTOMER_ELBOW, [segment("customerForearm", CUSTOMER_WRIST, 18,
                                                              "#3a86ff"), down])
    upper = group("leftUpperBone", CUSTOMER_SHOULDER, [segment("customerUpperArm", CUSTOMER_ELBOW, 22,
                                                               "#3a86ff"), centre], z=2)
    main = group("MainCenterBone", CUSTOMER_HIPS, [
        part("customerLegs", [0, -80], [76, 160], "#343a40"),
        sprite("customerCoat", [0, 80], [110, 170], picture="level8/customerCoat.png"),
        part("customerArm", [48, 90], [20, 110], "#3a86ff"),
        group("customerHeadBone", [0, 176], [
            part("customerHair", [0, 62], [108, 46], "#ffbe0b", z=-1),
            sprite("customerFace", [0, 31], [90, 86], picture="level8/customerFace.png"),
        ], z=1),
        upper,
    ])
    root = {"kind": "node", "name": "customerLady", "size": CUSTOMER_SIZE, "anchor": [0.5, 0], "children": [main]}
    timeline = {
        "animations": [anim("NewHandAnimation", 0, 60)],
        # Her open hand waits for the goods, rising a little and settling.
        "tracks": [
            track("leftCenterBone", "rotation", key(0, 0, "sineInOut"), key(30, 8, "sineInOut"), key(60, 0)),
            track("customerHeadBone", "rotation", key(0, 0, "sineInOut"), key(30, -4, "sineInOut"), key(60, 0)),
        ],
    }
    return {"root": root, "timeline": timeline}


# ------------------------------------------------------------------ the scene

SHELF = [728, 385]  # its label shows between the middle and the top row
SHELF_SIZE = [330, 450]
BOARDS = [170, 292, 415]  # the tops of the three boards, under the rows of places
HAND_P_START = [hand_world()[0] + 30, hand_world()[1] - 60]
HAND_P_END = [GOODS[0][4][0] + 30, GOODS[0][4][1] - 50]
RECT_SIZE = [120, 80]

ANIMS = [
    ("handAnim", 0, 90),  # frame 0: the pointer at the girl's hand, where the level rests
    ("girlBack", 100, 150),
    ("girlCome", 160, 220),
    ("customerCome", 230, 300),
    ("customerBack", 310, 390),
]


def frames(name):
    return frames_in(ANIMS, name)


def shelf():
    boards = [part("board%d" % i, [SHELF[0], y], [SHELF_SIZE[0], 10], "#7f5539", z=1)
              for i, y in enumerate(BOARDS)]
    # The faded picture of each good on its place, so that the shelf shows where each one goes.
    slots = [sprite("slot%d" % k, GOODS[k][4], ITEM, z=1, picture="level8/slot%d.png" % k)
             for k in range(11)]
    return [sprite("shelf", SHELF, SHELF_SIZE, z=-2, picture="level8/shelf.png")] + boards + slots


def scene_root():
    hx, hy = hand_world()
    places = [sprite(str(k), GOODS[k][4], ITEM, z=3, visible=False, picture=picture(k)) for k in range(11)]
    loose = [sprite("%dInPlate" % k, GOODS[k][3], ITEM, z=8, visible=False, picture=picture(k)) for k in range(11)]
    cx, cy = customer_hand_world()
    children = [
        sprite("shopWall", [480, 360], [960, 560], z=-10, picture="level8/wall.png"),
        sprite("floor", [480, 40], [960, 80], z=-9, picture="level8/floor.png"),
        *shelf(),
        {"kind": "file", "name": "girl", "file": "girlSkeleton5thScene.csb", "position": GIRL, "z": 4},
        {"kind": "file", "name": "customer", "file": "girlCustomer.csb", "position": CUSTOMER_OFF, "z": 5},
        # The touch zone over her hand for the first good (what shows there is the good she holds),
        # and the drop zone at the customer's hand.
        sprite("rect", [hx, hy], RECT_SIZE, z=2, visible=False, picture="level8/rect.png"),
        sprite("rect2", [cx, cy], RECT2_SIZE, z=2, opacity=90, visible=False, picture="level8/rect2.png"),
        *places,
        *loose,
        sprite("handP", HAND_P_START, [64, 64], z=9, picture="level8/hand.png"),
    ]
    return {"kind": "node", "name": "gamePlayScene5", "size": [960, 640], "children": children}


def scene_tracks():
    t = []
    s, e = frames("handAnim")  # the pointer shows the way from her hand to the first good's place
    t.append(track("handP", "position", key(s, HAND_P_START, "quadInOut"), key(s + 55, HAND_P_END),
                   key(s + 75, HAND_P_END, "constant"), key(s + 76, HAND_P_START), key(e, HAND_P_START)))
    a, b = frames("girlBack")  # she walks off to fetch the second load
    c, d = frames("girlCome")  # and comes back with it
    t.append(track("girl", "position", key(a, GIRL, "quadIn"), key(b, GIRL_OFF), key(c, GIRL_OFF, "quadOut"),
                   key(d, GIRL)))
    a, b = frames("customerCome")  # the customer walks in to the drop zone, and out again
    c, d = frames("customerBack")
    t.append(track("customer", "position", key(a, CUSTOMER_OFF, "quadOut"), key(b, CUSTOMER_IN),
                   key(c, CUSTOMER_IN, "quadIn"), key(d, CUSTOMER_OFF)))
    t.append(track("rect2", "visible", key(b, True), key(c, False)))
    return t


def scene_file():
    return tip_hands(scenegen.scene_file(scene_root(), ANIMS, scene_tracks(), {"rest": 0}))


# ------------------------------------------------------------------ pictures

def pictures():
    """The placeholder pictures this art names (merged into assets/pictures.json)."""
    p = {
        "level8/wall.png": [960, 560, "#f1e3d3"],
        "level8/floor.png": [960, 80, "#c9ada7"],
        "level8/shelf.png": SHELF_SIZE + ["#d4a373", "shelf"],
        "level8/rect.png": RECT_SIZE + ["#80ed99", "take"],
        "level8/rect2.png": RECT2_SIZE + ["#80ed99", "give here"],
        "level8/hand.png": [64, 64, "#ffb703"],
        "level8/girlFace.png": [165, 165, "#ffd6c0", "girl"],
        "level8/girlDress.png": [165, 330, "#5ccfa2", "girl"],
        "level8/customerFace.png": [90, 86, "#f1c27d", "customer"],
        "level8/customerCoat.png": [110, 170, "#3a86ff", "customer"],
    }
    for build in (girl_file, customer_file, scene_root):
        build()  # the parts register their pictures as they are made
    p.update(PARTS)
    for k, what, colour, *_ in GOODS:
        p[picture(k)] = ITEM + [colour, what]
        p["level8/slot%d.png" % k] = ITEM + ["#ffffff", what]
    return p


def main():
    return run({
        "gamePlayScene5.csb": scene_file(),
        "girlSkeleton5thScene.csb": girl_file(),
        "girlCustomer.csb": customer_file(),
    }, pictures(), scenegen.tour(__file__, "level8.txt"))


if __name__ == "__main__":
    sys.exit(main())
