#!/usr/bin/env python3
"""Writes the placeholder art of level 7 (the customer's shopping and the till).

    levels/cashier/scenes.py            # rewrites level 7's scene files and its tour part
    levels/cashier/scenes.py --check    # exits 1 when the files on disk are stale

The scene root spans the 960 x 640 design space. The shop background "bg" scrolls:
its pieces are placed in its own space, where the level sends them home after a
missed drop. The checkout counter "part2" waits off screen to the right and slides
to (0, 0), so that its space is the screen's once it is in. Timelines run at 60
frames a second.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from drawings.shop import fingertip, tip_hands  # noqa: E402
from scenegen import anim, frames as frames_in, group, key, run, sprite, swell, track  # noqa: E402

# ------------------------------------------------------------------ the shop

# The background starts scrolled so that the first six items are on screen, and
# "bgMove" brings the aubergine and the peas in.
BG_START = [-1000, 0]
BG_MOVED = [-1300, 0]
PIECE = [92, 64]

# k, piece, pointer loop, pause frame, drop animation, home (in "bg"), what it is, colour.
ITEMS = [
    (0, "bananaPiecePlaced", "bananaAnim", 130, "bananaW", [1668.33, 556.46], "banana", "#f7d44c"),
    (1, "applePiecePlaced", "appleAnim", 330, "appleW", [1476.33, 551.1], "apple", "#e2483d"),
    (2, "grapePiecePlaced", "grapeAnim", 560, "grapeW", [1467.34, 406.48], "grapes", "#8e5bb5"),
    (3, "shahtootPiecePlaced", "shahtootAnim", 780, "shahtootW", [1587.15, 485.73], "mulberries", "#5b2a4e"),
    (4, "strawberryPiecePlaced", "strawberryAnim", 980, "strawberryW", [1483.32, 479.34], "strawberry", "#f06b7d"),
    (5, "tomatoPiecePlaced", "tomatoAnim", 1200, "tomatoW", [1682.63, 478.03], "tomato", "#d9362b"),
    (6, "benganPlaced", "beganAnim", 1490, "beganW", [1874.79, 548.45], "aubergine", "#6a3d8f"),
    (7, "matterPlaced", "matterAnim", 1720, "matterW", [1974.12, 561.23], "peas", "#7cc45a"),
]

CUSTOMER = [250, 86]
TROLLEY = [470, 150]
TROLLEY_SIZE = [250, 140]
RECT = [470, 255]  # the drop zone over the trolley's basket
RECT_SIZE = [230, 70]
BUBBLE = [300, 540]


def item_picture(k):
    return "level7/%s.png" % ITEMS[k][6]


def held_mark(k):
    """The still frame the scene timeline rests on while item k is held."""
    return ITEMS[k][6] + "Held"


def hand_name(k):
    return "pointAt" + ITEMS[k][6].capitalize()


def screen(bg_pos, k):
    """Where item k's home shows on screen with the background at `bg_pos`."""
    home = ITEMS[k][5]
    return [home[0] + bg_pos[0], home[1] + bg_pos[1]]


def hand_at(k):
    """The pointing hand rests below and right of its piece (in "bg")."""
    x, y = ITEMS[k][5]
    return [round(x + 52, 2), round(y - 34, 2)]


def bg():
    pieces, hands = [], []
    for k, piece, *_ in ITEMS:
        pieces.append(sprite(piece, ITEMS[k][5], PIECE, z=2, picture=item_picture(k)))
        hands.append(sprite(hand_name(k), hand_at(k), [60, 60], z=3, visible=False, picture="level7/handUpLeft.png"))
    # The wall's centre (and its label) sits under the floor.
    wall = sprite("shopWall", [1200, 60], [2600, 1160], z=-2, picture="level7/shopWall.png")
    # Centred in the gap between the tomato and the aubergine, so that its label shows.
    shelves = sprite("shelves", [1780, 466], [720, 290], z=-1, picture="level7/shelves.png")
    boards = [sprite("board%d" % i, [1780, y], [720, 6], picture="level7/board.png")
              for i, y in enumerate([370, 442, 514])]
    return group("bg", BG_START, [wall, shelves] + boards + pieces + hands, size=[2600, 640], z=-10)


def trolley():
    # One picture per bought item, hidden until the level shows it.
    slots = [sprite(str(k), [35 + 60 * (k % 4), 100 - 54 * (k // 4)], [50, 36], visible=False,
                    picture="level7/trolley%d.png" % k) for k in range(8)]
    wheels = [sprite("wheel%d" % i, [40 + 170 * i, -10], [26, 26], z=-1, picture="level7/wheel.png") for i in range(2)]
    return sprite("trolly", TROLLEY, TROLLEY_SIZE, z=3, picture="level7/trolley.png", children=slots + wheels)


def bubbles():
    """The customer's speech bubbles: a greeting, then one per item she asks for."""
    out = [sprite("bubble", BUBBLE, [220, 100], z=6, visible=False, scale=0, picture="level7/bubble.png",
                  children=[sprite("hello, I need fruit", [110, 58], [180, 64], picture="level7/hello.png")])]
    for k in range(8):
        what = ITEMS[k][6]
        out.append(sprite("bubble%d" % k, BUBBLE, [220, 100], z=6, visible=False, scale=0,
                          picture="level7/bubble.png",
                          children=[sprite("wants " + what, [110, 58], [140, 72], picture=item_picture(k).replace(
                              ".png", "Ask.png"))]))
    return out


def falling():
    """What each drop animation shows: the item dropping from the drop zone into the basket."""
    return [sprite(ITEMS[k][6], RECT, PIECE, z=5, visible=False, picture=item_picture(k)) for k in range(8)]


def scene_root():
    children = [
        bg(),
        sprite("floor", [480, 40], [960, 80], z=-5, picture="level7/floor.png"),
        {"kind": "file", "name": "customer", "file": "girl.csb", "position": CUSTOMER, "z": 2},
        trolley(),
        sprite("rect", RECT, RECT_SIZE, z=4, opacity=110, picture="level7/rect.png"),
        *falling(),
        *bubbles(),
        {"kind": "file", "name": "part2", "file": "4thScenePart2.csb", "position": [1000, 0], "z": 10},
    ]
    return {"kind": "node", "name": "gamePlayScene4", "size": [960, 640], "children": children}


# Frames of the scene timeline, in the order the level plays them. Each item's
# request comes before its pointer loop; its pause frame follows the loop.
def scene_anims():
    # Frame 0, where the level rests at the start, shows the shop and nothing else.
    a = [("popupCome", 2, 22), ("popupBack", 26, 42), ("popupCome0", 46, 66), ("popupBack0", 70, 86)]
    for k, piece, loop, pause, drop, *_ in ITEMS:
        a.append((loop, pause - 40, pause - 10))
        a.append((drop, pause + 10, pause + 40))
        if k == 5:
            a.append(("bgMove", pause + 50, pause + 110))
        if k < 7:
            s = pause + 120 if k == 5 else pause + 50
            a.append(("popupCome%d" % (k + 1), s, s + 20))
            a.append(("popupBack%d" % (k + 1), s + 24, s + 40))
    a.append(("part2Come", 1770, 1830))
    return a


ANIMS = scene_anims()


def frames(name):
    return frames_in(ANIMS, name)


def bubble_tracks(node, come, back):
    s, e = frames(come)
    b, f = frames(back)
    return [
        track(node, "visible", key(s, True), key(f, False)),
        track(node, "scale", key(s, 0, "backOut"), key(e, 1), key(b, 1, "quadIn"), key(f - 2, 0)),
    ]


def scene_tracks():
    t = bubble_tracks("bubble", "popupCome", "popupBack")
    for k in range(8):
        t += bubble_tracks("bubble%d" % k, "popupCome%d" % k, "popupBack%d" % k)

    trolley_bounce = []
    for k, piece, loop, pause, drop, home, what, _ in ITEMS:
        s, e = frames(loop)  # the piece swells and the hand points at it; the pause frame rests both
        hand = hand_name(k)
        x, y = hand_at(k)
        t.append(track(piece, "scale", key(s, 1, "sineInOut"), key((s + e) // 2, 1.12, "sineInOut"), key(e, 1),
                       key(pause, 1)))
        t.append(track(hand, "visible", key(s, True), key(pause, False)))
        t.append(track(hand, "position", key(s, [x, y], "sineInOut"), key((s + e) // 2, [x - 14, y + 12], "sineInOut"),
                       key(e, [x, y])))

        s, e = frames(drop)  # the item drops from the drop zone into the basket
        t.append(track(what, "visible", key(s, True), key(e, False)))
        t.append(track(what, "position", key(s, RECT, "quadIn"), key(e - 4, [TROLLEY[0], TROLLEY[1] + 10])))
        t.append(track(what, "scale", key(s, 1), key(e - 4, 0.5)))
        trolley_bounce += [key(s + 14, 1, "sineInOut"), key(s + 22, [1.05, 0.94], "sineInOut"), key(e, 1)]
    t.append(track("trolly", "scale", *trolley_bounce))

    s, e = frames("bgMove")  # the shop scrolls on to the vegetables
    t.append(track("bg", "position", key(s, BG_START, "sineInOut"), key(e, BG_MOVED)))

    s, e = frames("part2Come")  # the checkout counter slides in over the shop
    t.append(track("part2", "position", key(s, [1000, 0], "quadOut"), key(e, [0, 0])))
    return t


def scene_file():
    return tip_hands(scenegen.scene_file(scene_root(), ANIMS, scene_tracks(),
                                         {held_mark(k): ITEMS[k][3] for k in range(8)}))


# -------------------------------------------------------------- the customer

def customer_file():
    head = sprite("customerHead", [0, 282], [100, 100], picture="level7/customerHead.png", children=[
        sprite("customerHair", [50, 104], [118, 30], z=-1, picture="level7/customerHair.png"),
        sprite("eyeL", [28, 70], [16, 16], picture="level7/eye.png"),
        sprite("eyeR", [72, 70], [16, 16], picture="level7/eye.png"),
        sprite("lips", [50, 22], [36, 10], picture="level7/lips.png"),
    ])
    # The hands hang from the shoulders, so that they turn about them: the tops of the
    # arms tucked under the body's shoulders, behind it, so that they join it.
    hands = [sprite(name, [x, 244], [26, 104], anchor=[0.5, 1], z=-1, picture="level7/customerArm.png")
             for name, x in (("leftHand", -56), ("rightHand", 56))]
    body = group("customerAll", [90, 0], [
        sprite("legs", [0, 60], [84, 120], z=-1, picture="level7/customerLegs.png"),
        sprite("customerBody", [0, 160], [110, 140], anchor=[0.5, 0.3], picture="level7/customerBody.png"),
        *hands,
        head,
    ])
    root = {"kind": "node", "name": "customerGirl", "size": [180, 340], "anchor": [0.5, 0], "children": [body]}
    timeline = {
        "animations": [
            anim("BreathAnimation", 0, 60),
            anim("LeftHandAnimation", 70, 150),
            anim("GirlDance", 160, 280),
            anim("Neweyeandlips", 290, 350),
        ],
        "tracks": [
            # Breathing: the body swells a little and settles.
            track("customerBody", "scale", key(0, 1, "sineInOut"), key(30, [1.03, 1.06], "sineInOut"), key(60, 1)),
            # The left hand goes up and waves twice.
            track("leftHand", "rotation", key(70, 0, "quadOut"), key(90, 150, "sineInOut"), key(100, 125, "sineInOut"),
                  key(110, 150, "sineInOut"), key(120, 125, "sineInOut"), key(130, 150, "quadIn"), key(150, 0)),
            # Dancing: two hops with a sway.
            track("customerAll", "position", key(160, [90, 0], "quadOut"), key(185, [90, 24], "quadIn"),
                  key(210, [90, 0], "quadOut"), key(235, [90, 24], "quadIn"), key(260, [90, 0]), key(280, [90, 0])),
            track("customerAll", "rotation", key(160, 0, "sineInOut"), key(190, -7, "sineInOut"),
                  key(240, 7, "sineInOut"), key(280, 0)),
            # A blink and a smile.
            track("eyeL", "scale", key(290, 1), key(298, [1, 0.15]), key(306, 1)),
            track("eyeR", "scale", key(290, 1), key(298, [1, 0.15]), key(306, 1)),
            track("lips", "scale", key(300, 1, "sineInOut"), key(320, [1.5, 1.4], "sineInOut"), key(350, 1)),
        ],
    }
    return {"root": root, "timeline": timeline}


# --------------------------------------------------------- the checkout counter

PACKET_HOME = [336.19, 66.8]
# level7/handDown.png's fingertip, as a sprite anchor; the hand points at the packet from just above it.
HAND_DOWN_TIP = fingertip(50, 60, 180)
HAND_ON_PACKET = [PACKET_HOME[0], PACKET_HOME[1] + 20]
PACKET_SIZE = [116, 110]  # narrow enough to be out of sight once it has gone to the customer
PACKET_OFF = [-90, 66.8]  # where each new packet slides in from
CHECKER = [200, 250]  # standing on the counter, whose top is at 200
SHEET = [200, 140]  # the sheet of price tags, once it has come out of the checker, before the counter
SHEET_SIZE = [110, 70]
TAG_SIZE = [52, 32]
PACKET_TAG = [88, 24]  # the tag's centre on the packet, clear of its label
CASHIER = [600, 350]
CASHIER_SIZE = [220, 300]
TILL = [557.3, 121.68]
SCALE = [818.37, 235.79]
AWAY = [1018.37, 235.79]
DIGITS = [[791, 370], [847, 370]]  # side by side over the display's label


def sheet_to_packet_tag():
    """The packet's tag place, in the space of the sheet (where the sheet's tag flies)."""
    sheet_origin = [SHEET[0] - SHEET_SIZE[0] / 2, SHEET[1] - SHEET_SIZE[1] / 2]
    packet_origin = [PACKET_HOME[0] - PACKET_SIZE[0] / 2, PACKET_HOME[1] - PACKET_SIZE[1] / 2]
    return [round(packet_origin[i] + PACKET_TAG[i] - sheet_origin[i], 2) for i in range(2)]


CHECKOUT_ANIMS = [
    ("priceCardCome", 0, 40),
    ("tagApply", 50, 90),
    ("handAnim", 100, 140),
    # 150: everything at rest while a packet is held.
    ("packet0Come", 160, 190),
]
HOLD_FRAME = 150


def checkout_frames(name):
    return frames_in(CHECKOUT_ANIMS, name)


def checkout_root():
    sheet_tag = [SHEET_SIZE[0] / 2, SHEET_SIZE[1] / 2]
    packet = sprite("packet0", PACKET_HOME, PACKET_SIZE, z=5, visible=False, picture="level7/packet.png", children=[
        sprite("cherry", [58, 84], [64, 46], picture="4th/0.png"),
        group("tag0", [PACKET_TAG[0] - TAG_SIZE[0] / 2, PACKET_TAG[1] - TAG_SIZE[1] / 2], [
            sprite("tag50", [TAG_SIZE[0] / 2, TAG_SIZE[1] / 2], TAG_SIZE, picture="4th/50.png")],
            size=TAG_SIZE, z=1, visible=False),
    ])
    digits = [sprite("weight%d" % d, DIGITS[0], [56, 66], z=1, visible=False, picture="level7/weight%d.png" % d)
              for d in (5, 6, 7, 9)]
    digits.append(sprite("weight0", DIGITS[1], [56, 66], z=1, visible=False, picture="level7/weight0.png"))
    children = [
        # The wall's label sits under the counter; the counter's shows between the till and the scale.
        sprite("checkoutWall", [480, 190], [960, 900], z=-4, picture="level7/checkoutWall.png"),
        sprite("counter", [690, 100], [1380, 200], z=-3, picture="level7/counter.png"),
        sprite("till", [557, 112], [200, 70], z=-2, picture="level7/till.png"),
        sprite("scale", [818, 165], [190, 44], z=-2, picture="level7/scale.png"),
        # Above the counter, so that her scanner shows over the till.
        {"kind": "file", "name": "girl", "file": "girlSkeleton4rdScene.csb", "position": CASHIER, "z": -1},
        sprite("scaleDisplay", [818, 370], [150, 90], z=-1, picture="level7/scaleDisplay.png"),
        sprite("tagChecker", CHECKER, [120, 100], z=1, picture="level7/tagChecker.png"),
        sprite("tag0", SHEET, SHEET_SIZE, z=2, visible=False, picture="level7/tagSheet.png", children=[
            sprite("tag50", sheet_tag, TAG_SIZE, picture="4th/50.png")]),
        packet,
        sprite("handP", [CHECKER[0] + 95, CHECKER[1]], [84, 40], z=6, visible=False, picture="level7/hand.png"),
        sprite("handP1", HAND_ON_PACKET, [50, 60], anchor=HAND_DOWN_TIP, z=7, visible=False,
               picture="level7/handDown.png"),
        *digits,
        # Where the packet goes after the scan, on the scale and off to the customer.
        group("onTill", TILL, []),
        group("onScale", SCALE, []),
        group("toCustomer", AWAY, []),
    ]
    return {"kind": "node", "name": "checkout", "size": [960, 640], "children": children}


def checkout_tracks():
    t = []
    s, e = checkout_frames("priceCardCome")  # the sheet of price tags pops out of the checker
    sheet_tag = [SHEET_SIZE[0] / 2, SHEET_SIZE[1] / 2]
    t.append(swell("tagChecker", s, s + 16, 1.1))
    t.append(track("tag0", "visible", key(s, True), key(90, False)))
    t.append(track("tag0", "position", key(s, CHECKER, "quadOut"), key(e, SHEET)))
    t.append(track("tag0", "scale", key(s, 0.2, "backOut"), key(e, 1), key(82, 1, "quadIn"), key(90, 0)))
    t.append(track("tag0/tag50", "visible", key(s, True), key(82, False)))
    a, b = checkout_frames("tagApply")  # one tag flies from the sheet onto the packet
    t.append(track("tag0/tag50", "position", key(s, sheet_tag), key(a, sheet_tag, "quadInOut"),
                   key(80, sheet_to_packet_tag())))
    t.append(track("packet0/tag0", "visible", key(82, True), key(checkout_frames("packet0Come")[0], False)))
    t.append(track("packet0/tag0", "scale", key(82, 1.4, "backOut"), key(b, 1)))

    s, e = checkout_frames("handAnim")  # the hand shows the way from the packet to the cashier
    start = HAND_ON_PACKET
    # A seek shows the last key before the play head: the new packet comes without the hand.
    # Gone once it has reached the cashier, so that it is not left pointing at her.
    t.append(track("handP1", "visible", key(s, True), key(e, False), key(checkout_frames("packet0Come")[0], False)))
    t.append(track("handP1", "position", key(s, start, "quadInOut"), key(e - 8, [CASHIER[0] - 70, CASHIER[1] - 80]),
                   key(e, [CASHIER[0] - 70, CASHIER[1] - 80])))

    s, e = checkout_frames("packet0Come")  # a new packet slides along the counter to its place
    t.append(track("packet0", "visible", key(s, True)))
    t.append(track("packet0", "rotation", key(s, 0)))
    t.append(track("packet0", "position", key(s, PACKET_OFF, "quadOut"), key(e, PACKET_HOME)))
    return t


def checkout_file():
    return tip_hands(scenegen.scene_file(checkout_root(), CHECKOUT_ANIMS, checkout_tracks(), {"packetHeld": HOLD_FRAME}))


def cashier_file():
    # In the girl's space the till is below her. The scanner stops high enough over
    # the packet on the till for its beam to show on the packet's top.
    origin = [CASHIER[0] - CASHIER_SIZE[0] / 2, CASHIER[1] - CASHIER_SIZE[1] / 2]
    over_till = [round(TILL[0] - origin[0], 2), round(TILL[1] + PACKET_SIZE[1] / 2 + 40 + 17 - origin[1], 2)]
    rest = [40, 150]
    root = {"kind": "node", "name": "cashierGirl", "size": CASHIER_SIZE, "anchor": [0.5, 0.5], "children": [
        sprite("cashierBody", [110, 95], [130, 150], picture="level7/cashierBody.png"),
        sprite("cashierHead", [110, 225], [100, 100], picture="level7/cashierHead.png", children=[
            sprite("cashierHair", [50, 104], [116, 30], z=-1, picture="level7/cashierHair.png"),
            sprite("cashierEyeL", [28, 70], [16, 16], picture="level7/eye.png"),
            sprite("cashierEyeR", [72, 70], [16, 16], picture="level7/eye.png"),
        ]),
        sprite("scanner", rest, [56, 34], z=2, picture="level7/scanner.png", children=[
            sprite("scanBeam", [28, -20], [8, 40], visible=False, picture="level7/scanBeam.png")]),
    ]}
    timeline = {
        "animations": [anim("scan", 0, 120)],
        "tracks": [
            # The scanner goes over the till, sweeps it with its beam and comes back.
            track("scanner", "position", key(0, rest, "quadOut"), key(20, over_till, "sineInOut"),
                  key(45, [over_till[0] - 18, over_till[1]], "sineInOut"),
                  key(70, [over_till[0] + 18, over_till[1]], "sineInOut"), key(95, over_till, "quadIn"),
                  key(120, rest)),
            track("scanBeam", "visible", key(0, False), key(24, True), key(92, False)),
            track("scanBeam", "opacity", key(24, 255), key(40, 120), key(56, 255), key(72, 120), key(92, 255)),
            track("cashierHead", "rotation", key(0, 0, "sineInOut"), key(30, 8, "sineInOut"), key(100, 8),
                  key(120, 0)),
        ],
    }
    return {"root": root, "timeline": timeline}


# ------------------------------------------------------------------ pictures

def pictures():
    """The placeholder pictures this art names (merged into assets/pictures.json)."""
    p = {
        "level7/shopWall.png": [2600, 1160, "#f3e9d2"],
        "level7/shelves.png": [720, 290, "#c8a27c"],
        "level7/board.png": [720, 6, "#7b5a3a"],
        "level7/floor.png": [960, 80, "#b7c4cf"],
        "level7/hand.png": [84, 40, "#ffb703"],
        "level7/handUpLeft.png": [60, 60, "#ffb703"],
        "level7/handDown.png": [50, 60, "#ffb703"],
        "level7/wheel.png": [26, 26, "#555555"],
        "level7/trolley.png": TROLLEY_SIZE + ["#9aa5b1"],
        "level7/rect.png": RECT_SIZE + ["#80ed99"],
        "level7/bubble.png": [220, 100, "#ffffff"],
        "level7/hello.png": [180, 64, "#ffe5ec"],
        "level7/customerHead.png": [100, 100, "#ffd6c0"],
        "level7/customerHair.png": [118, 30, "#a0522d"],
        "level7/customerBody.png": [110, 140, "#ff8fab"],
        "level7/customerLegs.png": [84, 120, "#5e60ce"],
        "level7/customerArm.png": [26, 104, "#ffc4a8"],
        "level7/eye.png": [16, 16, "#222222"],
        "level7/lips.png": [36, 10, "#d62828"],
        "level7/checkoutWall.png": [960, 900, "#dfe7fd"],
        "level7/counter.png": [1380, 200, "#a98467"],
        "level7/till.png": [200, 70, "#6c757d"],
        "level7/scale.png": [190, 44, "#adb5bd"],
        "level7/scaleDisplay.png": [150, 90, "#1b263b"],
        "level7/tagChecker.png": [120, 100, "#4ea8de"],
        "level7/tagSheet.png": SHEET_SIZE + ["#fefae0"],
        "level7/packet.png": PACKET_SIZE + ["#e9c46a"],
        "level7/cashierHead.png": [100, 100, "#f1c27d"],
        "level7/cashierHair.png": [116, 30, "#3d2b1f"],
        "level7/cashierBody.png": [130, 150, "#2a9d8f"],
        "level7/scanner.png": [56, 34, "#343a40"],
        "level7/scanBeam.png": [8, 40, "#ff0000"],
        # The price tags and the packets' goods; the scale's digits.
        "4th/50.png": TAG_SIZE + ["#ffd166"],
        "4th/60.png": TAG_SIZE + ["#06d6a0"],
        "4th/70.png": TAG_SIZE + ["#118ab2"],
        "4th/90.png": TAG_SIZE + ["#ef476f"],
        "4th/0.png": [64, 46, "#c1121f"],
        "4th/1.png": [64, 46, "#f77f00"],
        "4th/2.png": [64, 46, "#588157"],
        "4th/3.png": [64, 46, "#7209b7"],
    }
    for d in (0, 5, 6, 7, 9):
        p["level7/weight%d.png" % d] = [56, 66, "#b7e4c7"]
    for k, *_, what, colour in ITEMS:
        p["level7/%s.png" % what] = PIECE + [colour]
        p["level7/%sAsk.png" % what] = [140, 72, colour]
        p["level7/trolley%d.png" % k] = [50, 36, colour]
    return p


def main():
    return run({
        "gamePlayScene4.csb": scene_file(),
        "girl.csb": customer_file(),
        "4thScenePart2.csb": checkout_file(),
        "girlSkeleton4rdScene.csb": cashier_file(),
    }, pictures(), scenegen.tour(__file__, "level7.txt"))


if __name__ == "__main__":
    sys.exit(main())
