#!/usr/bin/env python3
"""Writes the placeholder art of level 5 (cleaning the shop) and the girl of the
shop levels.

    levels/cleaning/scenes.py            # rewrites level 5's scene files and its tour part
    levels/cleaning/scenes.py --check    # exits 1 when the files on disk are stale

The scene root spans the 960 x 640 design space, so a position written for a child
of the root is where it shows. "bg" is the shop, 1560 wide: it starts at (0, 0) and
"bgMove" scrolls it 600 to the left, from the door and the dusty floor to the fruit
shelf, the bin and the cabinet. Positions inside "bg" are written as screen
positions before or after that scroll (`pre`, `post`). "part2" is the view into
the cabinet; when it is in, its space is the screen's.

Every track of a node's property is one key list over the whole timeline, and the
last key of each animation holds (constant) until the next one. A play or a pause
seeks, and a seek sets every property to its value at that frame, so the values
held between animations are the state the level is in there (the door stays
open, the sponge stays parked below the screen once the floor is clean).
Timelines run at 60 frames a second.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from drawings.shop import fingertip, tip_hands  # noqa: E402
from scenegen import Tracks, frames, group, key, run, scene_file, sprite, swell  # noqa: E402

SCROLL = 600  # how far "bgMove" moves the shop to the left

# Homes the level sends the tools back to: they start there too.
MACHINE_HOME = [516.97, 121.83]
SPONGE_HOME = [422.72, -158.51]      # below the screen until the bucket comes
BIN_SPONGE_HOME = [457.92, 63.18]    # inside "part2"
# Where a picked fruit flies to inside "bg": the girl's hand once the shop has scrolled
# (the spot "fruitInHand" of "bg", which the level reads).
HAND_IN_BG = [1212.55, 268.86]
# Where a dropped fruit falls to: inside the bin, once the shop has scrolled (the root's spot "fruitInBin").
BIN_DROP = [65.77, 61.66]

FRUITS = ["apple", "strawberry", "shahtoot", "tomato", "guva"]
# The pictures the fruit in the girl's hand takes, and the shelf fruits' spoiled colours.
FRUIT_COLOURS = {"apple": "#c62828", "strawberry": "#ec407a", "shahtoot": "#6a1b9a",
                 "tomato": "#ff7043", "guva": "#9ccc65"}
SPOILED_COLOURS = {"apple": "#8d5a4a", "strawberry": "#9c5a72", "shahtoot": "#4e3a5e",
                   "tomato": "#a0603a", "guva": "#7d8a4a"}

# The named frames the level pauses on: each holds the values of the task before it.
REST_VACUUM = 100
REST_FRUITS = 379
REST_SCRUB = 460
REST_BINS = 900

# Frames of the scene timeline, in the order the level plays them.
ANIMS = [
    ("doorOpen", 10, 70),
    ("dustMachineIndi", 72, 96),
    ("throwDustInBasket", 110, 230),
    ("bgMove", 240, 300),
    ("handIndication", 310, 340),
    ("spongeBucketCome", 390, 440),
    ("spongeAnim", 470, 500),
    ("dipSponge", 505, 565),
    ("part2Come", 580, 640),
    ("germKill", 650, 830),
    ("binHand", 840, 890),
    ("part2Back", 910, 970),
]

# The girl's skeleton timeline.
GIRL_ANIMS = [
    ("anim1", 0, 90),
    ("smell1", 100, 150),
    ("blinking", 155, 185),
    ("backNormal", 190, 230),
    ("completionTask", 240, 300),
]

# The girl's feet: by the bin's right while the floor is cleaned, then at the shelf.
GIRL_PRE = [860, 40]
GIRL_POST = [720, 40]
# Her right shoulder (in the girl's space) and the hand at the end of the arm.
# Inside the shirt's shoulder, so the arm comes out of her sleeve and not from beside her.
SHOULDER = [-38, 226]
HAND = [HAND_IN_BG[0] - SCROLL - GIRL_POST[0] - SHOULDER[0], HAND_IN_BG[1] - GIRL_POST[1] - SHOULDER[1]]
NOSE = [-12, 282]  # where "smell1" brings the hand, roughly


def arm_turn_to(target):
    """The clockwise turn that points the arm from the shoulder towards `target`."""
    rest = math.degrees(math.atan2(HAND[1], HAND[0]))
    aim = math.degrees(math.atan2(target[1] - SHOULDER[1], target[0] - SHOULDER[0]))
    return round((rest - aim) % 360, 2)


SMELL_TURN = arm_turn_to(NOSE)


def raised_hand():
    """The hand in screen space at the end of "smell1" (the girl at her shelf place)."""
    a = math.radians(-SMELL_TURN)
    x = HAND[0] * math.cos(a) - HAND[1] * math.sin(a)
    y = HAND[0] * math.sin(a) + HAND[1] * math.cos(a)
    return [round(GIRL_POST[0] + SHOULDER[0] + x, 2), round(GIRL_POST[1] + SHOULDER[1] + y, 2)]


RAISED_HAND = raised_hand()


def pre(p):
    """A screen position before the scroll, as a position inside "bg"."""
    return list(p)


def post(p):
    """A screen position after the scroll, as a position inside "bg"."""
    return [p[0] + SCROLL, p[1]]


def left(p, dx=SCROLL):
    return [round(p[0] - dx, 2), p[1]]


def area(name, pos, size, **kw):
    """A tap area: an undrawn node whose box is the target."""
    n = {"kind": "node", "name": name, "position": pos, "anchor": [0.5, 0.5], "size": size}
    n.update(kw)
    return n


def bob(tracks, node, start, end, rest, dy):
    """A hint that rises by `dy` and settles once per loop."""
    mid = (start + end) // 2
    tracks.add(node, "position", key(start, rest, "sineInOut"), key(mid, [rest[0], rest[1] + dy], "sineInOut"),
               key(end, rest))


def pulse(tracks, node, start, end, peak):
    tracks.add(node, "scale", *swell(node, start, end, peak)["keys"])


# ------------------------------------------------------------------ the girl

def girl_file():
    """The girl of the shop levels, standing with her feet at (0, 0) of her node."""
    head = group("headBone", [0, 300], z=1, children=[
        sprite("hair", [0, 52], [124, 36], z=-1, picture="shopGirl/hair.png"),
        sprite("girlFace", [0, 0], [110, 110], picture="shopGirl/face.png"),
        sprite("eyeL", [-20, 20], [16, 16], z=1, picture="shopGirl/eye.png"),
        sprite("eyeR", [20, 20], [16, 16], z=1, picture="shopGirl/eye.png"),
        sprite("mouth", [0, -28], [36, 10], z=1, picture="shopGirl/mouth.png"),
    ])
    right_arm = group("rightShoulderBone", SHOULDER, z=2, children=[
        group("rightArmBone", [0, 0], children=[
            sprite("rightArm", [HAND[0] / 2, HAND[1] / 2], [round(math.hypot(*HAND), 2), 16],
                   rotation=round(-math.degrees(math.atan2(-HAND[1], -HAND[0])), 2), picture="shopGirl/rightArm.png"),
            group("rightHandBone", [round(HAND[0], 2), round(HAND[1], 2)], z=1, children=[
                sprite("rightHand", [0, 0], [20, 20], picture="shopGirl/hand.png"),
                sprite("apple", [0, 0], [40, 40], z=1, visible=False, picture="fruits/apple.png"),
            ]),
        ]),
    ])
    left_arm = group("leftShoulderBone", [50, 232], z=2, children=[
        # The arm hangs down; the happy hop swings it out and up.
        group("leftArmBone", [0, 0], children=[sprite("leftArm", [2, -30], [16, 64], picture="shopGirl/leftArm.png")]),
    ])
    main_bone = group("mainBone", [0, 0], children=[
        sprite("girlBody", [0, 130], [110, 220], picture="shopGirl/body.png"),
        head, right_arm, left_arm,
    ])
    t = Tracks()
    s, e = frames(GIRL_ANIMS, "anim1")  # idle: the head sways
    t.add("headBone", "rotation", key(s, 0, "sineInOut"), key(s + 22, 3, "sineInOut"), key(s + 45, 0, "sineInOut"),
          key(s + 68, -3, "sineInOut"), key(e, 0))
    s, e = frames(GIRL_ANIMS, "smell1")  # the hand goes up to her nose
    t.add("rightArmBone", "rotation", key(s, 0, "quadInOut"), key(e - 10, SMELL_TURN), key(e, SMELL_TURN))
    s, e = frames(GIRL_ANIMS, "blinking")  # the smell: she blinks and pulls a face
    t.add("eyeL", "scale", key(s, 1), key(s + 8, [1, 0.1]), key(s + 16, 1), key(e, 1))
    t.add("eyeR", "scale", key(s, 1), key(s + 8, [1, 0.1]), key(s + 16, 1), key(e, 1))
    t.add("mouth", "scale", key(s, 1, "sineInOut"), key((s + e) // 2, [1.5, 0.5], "sineInOut"), key(e, 1))
    s, e = frames(GIRL_ANIMS, "backNormal")  # the hand comes down again
    t.add("rightArmBone", "rotation", key(s, SMELL_TURN, "quadInOut"), key(e, 0))
    s, e = frames(GIRL_ANIMS, "completionTask")  # a happy hop with the other arm up
    t.add("mainBone", "position", key(s, [0, 0], "quadOut"), key(s + 15, [0, 40], "quadIn"), key(s + 30, [0, 0]),
          key(e, [0, 0]))
    t.add("leftArmBone", "rotation", key(s, 0, "quadOut"), key(s + 15, -110), key(e - 15, -110, "quadIn"),
          key(e, 0))
    return scene_file({"kind": "node", "name": "girl", "children": [main_bone]}, GIRL_ANIMS, t.build())


# ----------------------------------------------------------------- the scene

# Before the scroll (screen positions).
DOOR = [250, 272]  # standing on the floor
# Where level5/hand.png (pointing down) has its fingertip, as a sprite anchor.
HAND_DOWN_TIP = fingertip(50, 56, 180)
DOOR_SIZE = [150, 230]
DOOR_HINGE = [DOOR[0] - DOOR_SIZE[0] / 2, DOOR[1]]
RECT = [280, 110]
DUSTS = [[200, 95], [285, 130], [365, 92]]
MACHINE_SIZE = [110, 90]
HAND_DUST = [MACHINE_HOME[0], 215]
OVER_BIN = [666, 235]  # the machine tips out its dust here

# After the scroll (screen positions).
BIN = [66, 68]
SHELF_Y = 445
SHELF_X = [190, 280, 370, 460, 550]
BUCKET = [230, 70]
SPONGE_UP = [230, 150]
SPONGE_DIPPED = [230, 92]
WATER = [480, 75]
CABINET = [330, 270]

# Inside "part2".
SPRAY = [230, 290]  # standing on the cabinet's shelf
SPRAYING = [420, 470]
BINS = [[600, 310], [420, 310], [780, 310]]  # germBin0 is the middle one
HAND_BIN = [BIN_SPONGE_HOME[0], 125]


def shop():
    """The shop background "bg", with what scrolls along with it."""
    fruits = [sprite(f + "Spoil", post([x, SHELF_Y]), [60, 60], z=1, picture="level5/%sSpoil.png" % f)
              for f, x in zip(FRUITS, SHELF_X)]
    lid_w = 104
    children = [
        # The wall's centre (and its label) sits behind the shelf board.
        sprite("wall", [780, 405], [1560, 1010], z=-2, picture="level5/wall.png"),
        sprite("floor", [780, 75], [1560, 150], z=-1, picture="level5/floor.png"),
        sprite("doorLight", pre(DOOR), DOOR_SIZE, picture="level5/doorLight.png"),
        sprite("shelf", post([370, SHELF_Y - 40]), [440, 18], picture="level5/shelf.png"),
        *fruits,
        sprite("cabniet0", post(CABINET), [200, 130], z=1, picture="level5/cabinet.png"),
        # The bin: its inside behind, its front (where a fruit is dropped) before the fruit.
        sprite("basket", post(BIN), [100, 96], z=1, picture="level5/binBack.png"),
        sprite("basketLower", post([BIN[0], 62]), [100, 84], z=2, picture="level5/binFront.png"),
        sprite("basketLid", post([BIN[0] - lid_w / 2, 124]), [lid_w, 14], anchor=[0, 0.5], z=3,
               picture="level5/binLid.png"),
        sprite("water0", post(WATER), [240, 60], z=1, opacity=255, picture="level5/water0.png"),
        sprite("water1", post(WATER), [196, 40], z=2, opacity=255, picture="level5/water1.png"),
    ]
    return group("bg", [0, 0], children, size=[1560, 640], z=-10, spots={"fruitInHand": HAND_IN_BG})


def cabinet_view():
    """"part2": the inside of the cabinet, out to the right until "part2Come"."""
    bins = [sprite("bin%d" % i, p, [120, 140], picture="level5/bin.png") for i, p in enumerate(BINS)]
    germs = [sprite("germBin%d" % i, [p[0], p[1] + 16], [96, 70] if i == 0 else [80, 60], z=1, opacity=255,
                    picture="level5/germs%d.png" % (0 if i == 0 else 1)) for i, p in enumerate(BINS)]
    air = [sprite("germAir%d" % i, [480 + 120 * i, 540 - 20 * (i % 2)], [44, 44], z=3, visible=False,
                  picture="level5/germAir.png") for i in range(3)]
    children = [
        # The panel's centre (and its label) sits behind the cabinet shelf.
        sprite("cabinetInside", [480, 220], [960, 840], z=-2, picture="level5/cabinetInside.png"),
        sprite("cabinetShelf", [520, 220], [760, 24], z=-1, picture="level5/cabinetShelf.png"),
        *bins, *germs, *air,
        sprite("spray", SPRAY, [60, 110], z=2, picture="level5/spray.png"),
        sprite("sprayMist", [560, 430], [220, 90], z=2, visible=False, opacity=170, picture="level5/mist.png"),
        sprite("sponge", BIN_SPONGE_HOME, [90, 56], z=4, picture="level5/binSponge.png"),
        sprite("handPBin", HAND_BIN, [50, 56], z=5, opacity=0, picture="level5/hand.png"),
    ]
    return group("part2", [960, 0], children, size=[960, 640], z=12)


def scene_root():
    hidden = {"visible": False}
    copies = [sprite(f + "SpoilW", RAISED_HAND, [60, 60], z=8, picture="level5/%sSpoil.png" % f, **hidden)
              for f in FRUITS]
    children = [
        shop(),
        sprite("door", DOOR_HINGE, DOOR_SIZE, anchor=[0, 0.5], z=-5, picture="level5/door.png"),
        # Its fingertip (the anchor) on the door.
        sprite("handP", [DOOR[0], DOOR[1] + 20], [50, 56], anchor=HAND_DOWN_TIP, z=10, picture="level5/hand.png", **hidden),
        sprite("rect", RECT, [260, 110], z=-4, opacity=255, picture="level5/dirt.png"),
        *[sprite("dust%d" % i, p, [60, 38], z=-3, opacity=255, picture="level5/dust.png") for i, p in enumerate(DUSTS)],
        area("machineRect", MACHINE_HOME, MACHINE_SIZE),
        sprite("dustRemoverMachine", MACHINE_HOME, MACHINE_SIZE, z=4, picture="level5/vacuum.png", children=[
            sprite("dust", [MACHINE_SIZE[0] / 2 - 14, 50], [50, 28], z=1, picture="level5/vacuumDust.png", **hidden)]),
        sprite("handPDust", HAND_DUST, [50, 56], z=10, picture="level5/hand.png", **hidden),
        sprite("dustFall", OVER_BIN, [40, 50], z=3, picture="level5/dustFall.png", **hidden),
        {"kind": "file", "name": "girl", "file": "girlSkeleton2ndScene.csb", "position": GIRL_PRE, "z": 3},
        area("fruitRect", RAISED_HAND, [140, 140]),
        *copies,
        sprite("handPSpoilItems", [SHELF_X[0], SHELF_Y + 80], [50, 56], z=10, picture="level5/hand.png", **hidden),
        sprite("handPSmellItem", [RAISED_HAND[0] + 90, RAISED_HAND[1]], [64, 50], z=10, picture="level5/handLeft.png",
               **hidden),
        # The dipped sponge goes behind the bucket's rim.
        sprite("bucket", [BUCKET[0], -100], [90, 70], z=6, picture="level5/bucket.png"),
        sprite("splash", [BUCKET[0], 118], [70, 24], z=7, picture="level5/splash.png", **hidden),
        sprite("sponge", SPONGE_HOME, [80, 50], z=5, picture="level5/sponge.png"),
        sprite("handPCabniet", [CABINET[0], 375], [50, 56], z=10, picture="level5/hand.png", **hidden),
        cabinet_view(),
    ]
    return {"kind": "node", "name": "gamePlayScene2", "size": [960, 640], "spots": {"fruitInBin": BIN_DROP},
            "children": children}


def scene_tracks():
    t = Tracks()
    s, e = frames(ANIMS, "doorOpen")  # the door swings open on its left hinge
    t.add("door", "scale", key(s, 1, "quadOut"), key(e, [0.15, 1]))

    s, e = frames(ANIMS, "dustMachineIndi")  # the hand bobs over the machine, which swells
    t.add("handPDust", "visible", key(s, True))
    t.add("handPDust", "visible", key(REST_VACUUM, False))
    bob(t, "handPDust", s, e, HAND_DUST, 14)
    pulse(t, "dustRemoverMachine", s, e, 1.06)

    s, e = frames(ANIMS, "throwDustInBasket")  # up over the bin, tip, the dust falls, back
    t.add("dustRemoverMachine", "position", key(s, MACHINE_HOME, "quadInOut"), key(s + 40, OVER_BIN),
          key(s + 90, OVER_BIN, "quadInOut"), key(e, MACHINE_HOME))
    t.add("dustRemoverMachine", "rotation", key(s + 40, 0, "quadOut"), key(s + 55, 50), key(s + 80, 50, "quadIn"),
          key(s + 90, 0))
    t.add("basketLid", "rotation", key(s + 30, 0, "quadOut"), key(s + 45, -40), key(s + 85, -40, "quadIn"),
          key(s + 100, 0))
    t.add("dustFall", "visible", key(s + 50, True), key(s + 85, False))
    t.add("dustFall", "position", key(s + 50, OVER_BIN, "quadIn"), key(s + 80, [OVER_BIN[0], 120]))

    s, e = frames(ANIMS, "bgMove")  # the shop scrolls to the shelf; the girl walks to it
    ease = "quadInOut"
    t.add("bg", "position", key(s, [0, 0], ease), key(e, [-SCROLL, 0]))
    t.add("door", "position", key(s, DOOR_HINGE, ease), key(e, left(DOOR_HINGE)))
    for node, p in [("rect", RECT)] + [("dust%d" % i, d) for i, d in enumerate(DUSTS)]:
        t.add(node, "position", key(s, p, ease), key(e, left(p)))
    t.add("dustRemoverMachine", "position", key(s, MACHINE_HOME, ease), key(e, left(MACHINE_HOME)))
    t.add("girl", "position", key(s, GIRL_PRE, ease), key(e, GIRL_POST))

    s, e = frames(ANIMS, "handIndication")  # the hand bobs over the first spoiled fruit
    t.add("handPSpoilItems", "visible", key(s, True))
    t.add("handPSpoilItems", "visible", key(REST_FRUITS, False))
    bob(t, "handPSpoilItems", s, e, [SHELF_X[0], SHELF_Y + 80], 14)

    s, e = frames(ANIMS, "spongeBucketCome")  # bucket and sponge rise from below
    t.add("bucket", "position", key(s, [BUCKET[0], -100], "backOut"), key(e, BUCKET))
    t.add("sponge", "position", key(s, SPONGE_HOME, "quadOut"), key(e, SPONGE_UP))

    s, e = frames(ANIMS, "spongeAnim")  # the sponge bobs over the bucket
    t.add("sponge", "position", key(s, SPONGE_UP, "sineInOut"), key((s + e) // 2, [SPONGE_UP[0], SPONGE_UP[1] + 16],
                                                                    "sineInOut"), key(e, SPONGE_UP))

    s, e = frames(ANIMS, "dipSponge")  # into the water and out, with a splash
    t.add("sponge", "position", key(s, SPONGE_UP, "quadIn"), key(s + 20, SPONGE_DIPPED), key(s + 40, SPONGE_DIPPED,
                                                                                           "quadOut"),
          key(e, SPONGE_UP))
    t.add("splash", "visible", key(s + 18, True), key(s + 42, False))
    t.add("splash", "scale", key(s + 18, [0.5, 0.5], "backOut"), key(s + 30, 1.2), key(s + 42, 1))
    # Once the floor is clean the sponge is parked at its home below the screen.
    t.add("sponge", "position", key(e + 10, SPONGE_HOME))

    s, e = frames(ANIMS, "part2Come")  # the cabinet view slides in from the right
    t.add("part2", "position", key(s, [960, 0], "quadOut"), key(e, [0, 0]))
    pulse(t, "cabniet0", s, s + 20, 1.1)

    s, e = frames(ANIMS, "germKill")  # the spray flies up, mists the air and the germs go
    t.add("part2/spray", "position", key(s, SPRAY, "quadInOut"), key(s + 30, SPRAYING), key(e - 30, SPRAYING,
                                                                                          "quadInOut"),
          key(e, SPRAY))
    t.add("part2/spray", "rotation", key(s + 30, 0), key(s + 40, 30), key(e - 40, 30), key(e - 30, 0))
    t.add("sprayMist", "visible", key(s + 40, True), key(e - 40, False))
    t.add("sprayMist", "scale", key(s + 40, [0.3, 0.6], "quadOut"), key(s + 70, 1), key(e - 70, 1),
          key(e - 40, [1.3, 1.2]))
    for i in range(3):
        node = "germAir%d" % i
        t.add(node, "visible", key(s, True), key(e - 40, False))
        t.add(node, "scale", key(s, 1), key(s + 60 + 20 * i, 1, "quadIn"), key(e - 40, 0.1))

    s, e = frames(ANIMS, "binHand")  # the hand goes from the sponge to the germs; the sponge swells
    t.add("handPBin", "position", key(s, HAND_BIN, "sineInOut"), key((s + e) // 2, [BINS[0][0], BINS[0][1] + 50],
                                                                     "sineInOut"), key(e, HAND_BIN))
    pulse(t, "part2/sponge", s, e, 1.12)

    s, e = frames(ANIMS, "part2Back")  # the cabinet view slides away
    t.add("part2", "position", key(s, [0, 0], "quadIn"), key(e, [960, 0]))
    return t.build()


def pictures():
    """The placeholder pictures this art names (merged into assets/pictures.json)."""
    p = {
        "level5/wall.png": [1560, 1010, "#efe4cf"],
        "level5/floor.png": [1560, 150, "#bfa07a"],
        "level5/doorLight.png": DOOR_SIZE + ["#fff8d0"],
        "level5/shelf.png": [440, 18, "#8d6e63"],
        "level5/dirt.png": [260, 110, "#7b6a58"],
        "level5/dust.png": [60, 38, "#a1887f"],
        "level5/water0.png": [240, 60, "#90caf9"],
        "level5/water1.png": [196, 40, "#42a5f5"],
        "level5/germs0.png": [96, 70, "#7cb342"],
        "level5/germs1.png": [80, 60, "#8bc34a"],
        "level5/germAir.png": [44, 44, "#558b2f"],
        "level5/bin.png": [120, 140, "#78909c"],
        "level5/cabinetShelf.png": [760, 24, "#8d6e63"],
        "level5/cabinetInside.png": [960, 840, "#d7ccc8"],
        "level5/door.png": DOOR_SIZE + ["#8fa0d8"],
        "level5/hand.png": [50, 56, "#ffb703"],
        "level5/handLeft.png": [64, 50, "#ffb703"],
        "level5/vacuum.png": MACHINE_SIZE + ["#7d8794"],
        "level5/vacuumDust.png": [50, 28, "#a1887f"],
        "level5/dustFall.png": [40, 50, "#a1887f"],
        "level5/cabinet.png": [200, 130, "#5a9a64"],
        "level5/binBack.png": [100, 96, "#5d6470"],
        "level5/binFront.png": [100, 84, "#6c7480"],
        "level5/binLid.png": [104, 14, "#4f6d5a"],
        "level5/bucket.png": [90, 70, "#8e6fd0"],
        "level5/splash.png": [70, 24, "#90caf9"],
        "level5/sponge.png": [80, 50, "#b0a8c0"],
        "level5/binSponge.png": [90, 56, "#b0a8c0"],
        "level5/spray.png": [60, 110, "#d7b07a"],
        "level5/mist.png": [220, 90, "#e3f2fd"],
        "shopGirl/hair.png": [124, 36, "#94502c"],
        "shopGirl/face.png": [110, 110, "#ffdcc6"],
        "shopGirl/eye.png": [16, 16, "#3a2634"],
        "shopGirl/mouth.png": [36, 10, "#dd4d4a"],
        "shopGirl/body.png": [110, 220, "#5ccfa2"],
        "shopGirl/rightArm.png": [round(math.hypot(*HAND)), 16, "#ffdcc6"],
        "shopGirl/leftArm.png": [16, 64, "#ffdcc6"],
        "shopGirl/hand.png": [20, 20, "#ffdcc6"],
    }
    for f in FRUITS:
        p["fruits/%s.png" % f] = [40, 40, FRUIT_COLOURS[f]]
        p["level5/%sSpoil.png" % f] = [60, 60, SPOILED_COLOURS[f]]
    return p


def main():
    marks = {"vacuumRest": REST_VACUUM, "fruitsRest": REST_FRUITS, "scrubRest": REST_SCRUB, "binsRest": REST_BINS}
    scene = tip_hands(scene_file(scene_root(), ANIMS, scene_tracks(), marks))
    return run({"gamePlayScene2.csb": scene, "girlSkeleton2ndScene.csb": girl_file()}, pictures(),
               scenegen.tour(__file__, "level5.txt"))


if __name__ == "__main__":
    sys.exit(main())
