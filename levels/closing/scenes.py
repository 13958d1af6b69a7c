#!/usr/bin/env python3
"""Writes the placeholder art of level 10 (closing the shop): the shop front at night,
the task buttons, the lamp panel, the two colour panels, the lock with its three keys,
the pump, the girl with her bicycle and the two popups at the end.

    levels/closing/scenes.py            # rewrites level 10's scene files and its tour part
    levels/closing/scenes.py --check    # exits 1 when the files on disk are stale

The scene root spans the 960 x 640 design space and the girl's and the pump's files
are placed at the root's origin, so a position written here is where it shows.
Timelines run at 60 frames a second.

The scene timeline never keys the position of what the level moves itself (the
sponge) and ends every track on the place the node keeps, since pausing on a
named frame re-applies every track up to it.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import scenegen  # noqa: E402
from drawings.shop import tip_hands  # noqa: E402
from scenegen import frames, group, key, run, scene_file, sprite, swell, track  # noqa: E402

# The sponge slides back here when let go; it starts here too.
SPONGE_HOME = [51.35, 167.31]

# The task buttons down the left edge: name, picture label, colour, centre.
BUTTONS = [
    ("btn0", "lights", "#ffd54a", [51.35, 475]),
    ("btn1", "board", "#7ec8e3", [51.35, 400]),
    ("btn2", "lock", "#e0b050", [51.35, 325]),
    ("btn3", "pump", "#ef6f6c", [51.35, 250]),
    ("btn4", "sponge", "#f7e463", SPONGE_HOME),
    ("btn5", "horn", "#b39ddb", [51.35, 88]),
]
BUTTON_SIZE = [80, 62]

# The six colours of the board and of the horn, with their names.
COLOURS = [("red", "#e53935"), ("orange", "#fb8c00"), ("yellow", "#fdd835"),
           ("green", "#43a047"), ("blue", "#1e88e5"), ("purple", "#8e24aa")]

# The lamp panel (centre) and its switches, lamps and lights inside it.
LAMP_PANEL = [480, 330]
LAMP_SIZE = [380, 250]
LAMP_X = [95, 285]
SWITCH_Y, LIGHT_Y = 60, 178

# The colour panels: the board's in the middle under the board, the horn's to the
# left of the bicycle so that both the board and the horn stay in view.
BOARD_GRID = [480, 270]
HORN_GRID = [400, 330]
GRID_SIZE = [420, 300]

# The lock panel; key2 is the one that fits (gold, like the lock).
LOCK_PANEL = [480, 300]
LOCK_SIZE = [440, 300]
KEYS = [("red key", "#e53935", [90, 62]), ("blue key", "#1e88e5", [220, 62]), ("gold key", "#fbc02d", [350, 62])]
IN_LOCK = [220, 165]
SHACKLE_OPEN, SHACKLE_SHUT = 240, 222

# Where the end-of-game card ("popupBg") has its four buttons: the root's spots "card_next"...
CARD_BUTTONS = {"next": [380.2, 95.12], "home": [451.03, 95.12], "camera": [525.74, 95.12], "sound": [596.7, 95.12]}

# The pump comes up from below the pavement to stand by the shop.
PUMP_OUT = [580, -120]
PUMP_AT = [580, 110]

# Scene timeline, in the order the level plays it; the three named still frames
# are the panels' open states.
ANIMS = [
    ("lampBtn", 0, 30),
    ("lampCome", 40, 80),
    ("lampOut", 90, 130),
    ("tagBtn", 140, 170),
    ("lockBtn", 230, 260),
    ("lockCome", 270, 310),
    ("lockWorking", 320, 480),
    ("lockRejected0", 490, 530),
    ("lockRejected1", 540, 580),
    ("lockBack", 590, 620),
    ("pumpBtn", 630, 660),
    ("pumpCome", 670, 710),
    ("pumpWorking", 720, 780),
    ("spongeBtn", 790, 820),
    ("hornBtn", 846, 876),
    ("lastPopUpCome", 900, 960),
    ("lastPopUpBack", 970, 1000),
    ("endGamePopupCome", 1010, 1050),
]
MARKS = {"boardOpen": 215, "spongeHeld": 840, "hornOpen": 880}

GIRL_ANIMS = [("anim1", 0, 120), ("cycleMove", 130, 250), ("airFilling", 260, 380)]
PUMP_ANIMS = [("fillingAir", 0, 120)]


def pop_in(node, s, e):
    """A panel that shows and swells into place."""
    return [track(node, "visible", key(s, True)), track(node, "scale", key(s, 0.1, "backOut"), key(e, 1))]


def pop_out(node, s, e):
    return [track(node, "scale", key(s, 1, "quadIn"), key(e - 2, 0.1)), track(node, "visible", key(e, False))]


# ------------------------------------------------------------------ the girl and her bicycle

def girl_file():
    head = group("headBone", [905, 300], z=1, children=[
        sprite("hair", [0, 46], [110, 32], z=-1, picture="level10/hair.png"),
        sprite("girlFace", [0, 0], [96, 96], picture="level10/face.png"),
    ])
    cycle = group("cycleBone", [0, 0], z=2, children=[
        sprite("frame", [750, 118], [230, 120], picture="level10/bicycle.png"),
        sprite("seat", [690, 168], [54, 16], picture="level10/seat.png"),
        sprite("handlebar", [825, 170], [18, 70], picture="level10/handlebar.png"),
        sprite("tyre0", [665, 75], [90, 90], picture="level10/tyre.png", z=-1),
        # Flat until pumped, standing on the ground as it swells; the pumped tyre then shows over it.
        sprite("tyre3", [835, 30], [90, 64], picture="level10/flatTyre.png", z=-1, anchor=[0.5, 0]),
        sprite("tyre4", [835, 75], [96, 96], picture="level10/pumpedTyre.png", z=1, visible=False),
        sprite("horn", [858, 205], [48, 30], picture="level10/horn.png", z=1),
        *[sprite("dust%d" % i, p, [40, 28], picture="level10/mud.png", z=2)
          for i, p in enumerate([[690, 120], [745, 140], [795, 118], [700, 72]])],
    ])
    main_bone = group("mainBone", [0, 0], children=[
        # The shop girl, in her apron still.
        sprite("girlBody", [905, 165], [96, 190], picture="level10/girl.png"),
        head,
        cycle,
    ])
    root = {"kind": "node", "name": "girl", "children": [main_bone]}
    t = []
    s, e = frames(GIRL_ANIMS, "anim1")  # idle: her head sways
    t.append(track("headBone", "rotation", key(s, 0, "sineInOut"), key(s + 30, 5, "sineInOut"),
                   key(s + 60, 0, "sineInOut"), key(s + 90, -5, "sineInOut"), key(e, 0)))
    s, e = frames(GIRL_ANIMS, "cycleMove")  # the bicycle rolls back and forth a little
    t.append(track("cycleBone", "position", key(s, [0, 0], "sineInOut"), key(s + 40, [-16, 0], "sineInOut"),
                   key(s + 80, [12, 0], "sineInOut"), key(e, [0, 0])))
    t.append(track("tyre0", "rotation", key(s, 0), key(s + 40, -40), key(s + 80, 30), key(e, 0)))
    s, e = frames(GIRL_ANIMS, "airFilling")  # the flat tyre swells
    t.append(track("tyre3", "scale", key(s, 1, "sineInOut"), key(s + 40, [1.02, 1.2], "sineInOut"),
                   key(s + 80, [1.04, 1.35], "sineInOut"), key(e, [1.05, 1.45])))
    return scene_file(root, GIRL_ANIMS, t)


def pump_file():
    root = sprite("pump", [0, 0], [60, 120], picture="level10/pump.png", children=[
        sprite("handle", [30, 132], [56, 12], picture="level10/pumpHandle.png"),
        # The hose reaches out to the front tyre while the pump works.
        sprite("hose", [60, 16], [250, 8], picture="level10/hose.png", anchor=[0, 0.5], scale=[0.08, 1]),
    ])
    s, e = frames(PUMP_ANIMS, "fillingAir")  # the handle goes down and up three times
    keys = []
    for i in range(3):
        f = s + 40 * i
        keys += [key(f, [30, 132], "quadIn"), key(f + 20, [30, 70], "quadOut")]
    keys.append(key(e, [30, 132]))
    return scene_file(root, PUMP_ANIMS, [track("handle", "position", *keys)])


# ----------------------------------------------------------------- the scene

def lamp_panel():
    children = [sprite("lampTitle", [190, 232], [200, 26], picture="level10/lampTitle.png")]
    for i, x in enumerate(LAMP_X):
        children += [
            sprite("shine%d" % i, [x, LIGHT_Y], [140, 100], picture="level10/shine.png", opacity=210),
            sprite("lamp%d" % i, [x, LIGHT_Y + 8], [46, 46], picture="level10/bulb.png", z=1),
            sprite("on%d" % i, [x, SWITCH_Y], [96, 72], picture="level10/switchOn.png", z=1),
            sprite("off%d" % i, [x, SWITCH_Y], [96, 72], picture="level10/switchOff.png", z=1, visible=False),
        ]
    return sprite("LampBg", LAMP_PANEL, LAMP_SIZE, picture="level10/lampPanel.png", z=20, visible=False,
                  children=children)


def colour_grid(name, pos, title, cell_folder):
    cells = [sprite(str(i), [75 + 135 * (i % 3), 205 - 100 * (i // 3)], [110, 80],
                    picture="%s%d.png" % (cell_folder, i)) for i in range(6)]
    return sprite(name, pos, GRID_SIZE, picture="level10/card.png", z=20, visible=False, children=cells + [
        sprite("title", [210, 276], [260, 30], picture=title),
        # Low enough that its box, grown to a finger's 60, stays clear of the cells above.
        sprite("tickbtb", [210, 33], [90, 50], picture="level10/tick.png", z=1),
    ])


def lock_panel():
    keys = [sprite("key%d" % i, p, [100, 70], picture="level10/key%d.png" % i, z=2) for i, (_, _, p) in
            enumerate(KEYS)]
    return sprite("lockGrid", LOCK_PANEL, LOCK_SIZE, picture="level10/lockCard.png", z=21, visible=False, children=[
        sprite("lockTitle", [220, 278], [300, 24], picture="level10/lockTitle.png"),
        sprite("shackle", [220, SHACKLE_OPEN], [64, 44], picture="level10/shackle.png"),
        sprite("lockBody", [220, 185], [96, 84], picture="level10/lockBody.png", z=1),
    ] + keys)


def scene_root():
    hidden = {"visible": False}
    buttons = []
    for i, (name, _, _, pos) in enumerate(BUTTONS):
        buttons.append(sprite("btnBack%d" % i, pos, [90, 70], picture="level10/btnBack.png", z=2))
        # The sponge goes over the bicycle while it is held.
        buttons.append(sprite(name, pos, BUTTON_SIZE, picture="level10/%s.png" % name, z=24 if name == "btn4" else 3))
    children = [
        # The sky's centre (and its label) sits under the pavement.
        sprite("sky", [480, 60], [960, 1160], picture="level10/sky.png", z=-10),
        sprite("pavement", [480, 50], [960, 100], picture="level10/pavement.png", z=-9),
        sprite("shopFront", [560, 300], [560, 380], picture="level10/shopFront.png", z=-8),
        sprite("doorway", [470, 230], [180, 250], picture="level10/doorway.png", z=-7),
        sprite("shopWindow", [720, 280], [170, 150], picture="level10/window.png", z=-7),
        # Night falls once both lamps are off.
        sprite("shineBgBack", [480, 320], [960, 640], picture="level10/night.png", z=-6, opacity=130, **hidden),
        # The shutter, rolled up; the level pulls it down (scale 1) once the lock is shut.
        sprite("door", [470, 355], [180, 250], picture="level10/shutter.png", z=-5, anchor=[0.5, 1],
               scale=[1, 0.14]),
        sprite("tag0", [560, 455], [300, 56], picture="level10/board.png", z=1),
        sprite("open", [720, 290], [120, 60], picture="level10/open.png", z=1),
        sprite("close", [720, 290], [120, 60], picture="level10/closed.png", z=1, **hidden),
        sprite("gridButtons", [51.35, 282], [100, 520], picture="level10/buttonBar.png", z=1),
        *buttons,
        {"kind": "file", "name": "pump", "file": "pump.csb", "position": PUMP_OUT, "z": 4, "visible": False},
        {"kind": "file", "name": "girl", "file": "girlSkeleton7thScene.csb", "position": [0, 0], "z": 5},
        # The dirt over the bicycle: its opacity is how dirty it still is.
        sprite("rectCycle", [760, 118], [270, 150], picture="level10/dirt.png", z=6, opacity=120),
        sprite("handP0", [420, 228], [40, 50], picture="level10/hand.png", z=25, **hidden),
        sprite("handP1", [610, 228], [40, 50], picture="level10/hand.png", z=25, **hidden),
        sprite("handP3", [760, 245], [40, 50], picture="level10/hand.png", z=25, **hidden),
        lamp_panel(),
        colour_grid("grid", BOARD_GRID, "level10/boardTitle.png", "level10/boardCell"),
        colour_grid("grid2", HORN_GRID, "level10/hornTitle.png", "level10/hornCell"),
        lock_panel(),
        sprite("lastPopUp", [480, 340], [440, 220], picture="level10/lastPopUp.png", z=22, **hidden),
        # The end-of-game card behind the four buttons the level lines up at y 95.
        sprite("popupBg", [488, 105], [340, 130], picture="level10/endCard.png", z=22, visible=False, children=[
            sprite("theEnd", [170, 108], [300, 26], picture="level10/theEnd.png")]),
    ]
    return {"kind": "node", "name": "gamePlayScene7", "size": [960, 640], "children": children,
            "spots": {"card_" + name: at for name, at in CARD_BUTTONS.items()}}


def scene_tracks():
    t = []
    for anim_name, button in (("lampBtn", "btn0"), ("tagBtn", "btn1"), ("lockBtn", "btn2"), ("pumpBtn", "btn3"),
                              ("spongeBtn", "btn4"), ("hornBtn", "btn5")):
        t.append(swell(button, *frames(ANIMS, anim_name), peak=1.2))
    t += pop_in("LampBg", *frames(ANIMS, "lampCome"))
    t += pop_out("LampBg", *frames(ANIMS, "lampOut"))
    # The still frames: the button that opened the panel at rest.
    t.append(track("btn1", "scale", key(MARKS["boardOpen"], 1)))
    t.append(track("btn4", "scale", key(MARKS["spongeHeld"], 1)))
    t.append(track("btn5", "scale", key(MARKS["hornOpen"], 1)))

    t += pop_in("lockGrid", *frames(ANIMS, "lockCome"))
    s, e = frames(ANIMS, "lockWorking")  # the gold key goes in, turns, and the shackle shuts
    key2 = KEYS[2][2]
    t.append(track("lockGrid/key2", "position", key(s, key2, "quadInOut"), key(s + 50, IN_LOCK)))
    t.append(track("lockGrid/key2", "rotation", key(s + 60, 0, "quadInOut"), key(s + 100, 90)))
    t.append(track("lockGrid/shackle", "position", key(s + 100, [220, SHACKLE_OPEN], "quadIn"), key(s + 125, [220, SHACKLE_SHUT])))
    t.append(track("lockGrid/lockBody", "scale", key(s + 125, 1, "backOut"), key(s + 140, 1.15), key(e, 1)))
    for i, name in enumerate(("lockRejected0", "lockRejected1")):
        s, e = frames(ANIMS, name)  # a wrong key goes in, shakes "no" and comes back
        home = KEYS[i][2]
        t.append(track("lockGrid/key%d" % i, "position", key(s, home, "quadOut"), key(s + 12, IN_LOCK),
                       key(e - 10, IN_LOCK, "quadIn"), key(e, home)))
        t.append(track("lockGrid/key%d" % i, "rotation", key(s + 12, 0), key(s + 17, -18), key(s + 22, 18),
                       key(s + 27, -18), key(e - 10, 0)))
    t += pop_out("lockGrid", *frames(ANIMS, "lockBack"))

    s, e = frames(ANIMS, "pumpCome")  # the pump rises from below the pavement
    t.append(track("pump", "visible", key(s, True)))
    t.append(track("pump", "position", key(s, PUMP_OUT, "backOut"), key(e, PUMP_AT)))
    s, e = frames(ANIMS, "pumpWorking")  # its hose reaches the front tyre
    t.append(track("pump/hose", "scale", key(s, [0.08, 1], "quadOut"), key(e, [1, 1])))

    t += pop_in("lastPopUp", *frames(ANIMS, "lastPopUpCome"))
    t += pop_out("lastPopUp", *frames(ANIMS, "lastPopUpBack"))
    s, e = frames(ANIMS, "endGamePopupCome")  # the end card rises behind the buttons
    t.append(track("popupBg", "visible", key(s, True)))
    t.append(track("popupBg", "position", key(s, [488, -80], "backOut"), key(e, [488, 105])))
    return t




def pictures():
    """The placeholder pictures this art names (merged into assets/pictures.json)."""
    blank = " "  # a box whose own children say what it is
    p = {
        "level10/sky.png": [960, 1160, "#9cb8e0", blank],
        "level10/pavement.png": [960, 100, "#a7a29a", blank],
        "level10/shopFront.png": [560, 380, "#d9b48a", blank],
        "level10/doorway.png": [180, 250, "#5d4037", "doorway"],
        "level10/window.png": [170, 150, "#cfe8f5", blank],
        "level10/night.png": [960, 640, "#101a3a", blank],
        "level10/shutter.png": [180, 250, "#8d99a6", "shutter"],
        "level10/board.png": [300, 56, "#bdbdbd", "shop board"],
        "level10/open.png": [120, 60, "#43a047", "OPEN"],
        "level10/closed.png": [120, 60, "#c62828", "CLOSED"],
        "level10/buttonBar.png": [100, 520, "#f3e9d6", blank],
        "level10/btnBack.png": [90, 70, "#ffffff", blank],
        "level10/hand.png": [40, 50, "#ffcc80", "hand"],
        "level10/lampPanel.png": [380, 250, "#3e4a61", blank],
        "level10/lampTitle.png": [200, 26, "#3e4a61", "switch off the lights"],
        "level10/shine.png": [140, 100, "#fff59d", "light"],
        "level10/bulb.png": [46, 46, "#fff176", "lamp"],
        "level10/switchOn.png": [96, 72, "#66bb6a", "ON"],
        "level10/switchOff.png": [96, 72, "#616161", "OFF"],
        "level10/card.png": [420, 300, "#fff6e8", blank],
        "level10/lockCard.png": [440, 300, "#fff6e8", blank],
        "level10/endCard.png": [340, 130, "#fff6e8", blank],
        "level10/tick.png": [90, 50, "#2e7d32", "done"],
        "level10/boardTitle.png": [260, 30, "#fff6e8", "board colour"],
        "level10/hornTitle.png": [260, 30, "#fff6e8", "horn colour"],
        "level10/shackle.png": [64, 44, "#9e9e9e", blank],
        "level10/lockBody.png": [96, 84, "#fbc02d", "gold lock"],
        "level10/lockTitle.png": [300, 24, "#fff6e8", "which key fits?"],
        "level10/pump.png": [60, 120, "#ef5350", "pump"],
        "level10/pumpHandle.png": [56, 12, "#424242", blank],
        "level10/hose.png": [250, 8, "#212121", blank],
        "level10/girl.png": [96, 190, "#5ccfa2", "girl"],
        "level10/face.png": [96, 96, "#ffe0bd", "face"],
        "level10/hair.png": [110, 32, "#94502c", blank],
        "level10/bicycle.png": [230, 120, "#26a69a", "bicycle"],
        "level10/seat.png": [54, 16, "#4e342e", blank],
        "level10/handlebar.png": [18, 70, "#455a64", blank],
        "level10/tyre.png": [90, 90, "#37474f", "tyre"],
        "level10/flatTyre.png": [90, 64, "#78909c", "flat"],
        "level10/pumpedTyre.png": [96, 96, "#263238", "pumped"],
        "level10/horn.png": [48, 30, "#9e9e9e", "horn"],
        "level10/mud.png": [40, 28, "#6d4c2f", "mud"],
        "level10/dirt.png": [270, 150, "#8d6e4a", blank],  # the mud on it says what it is,
        "level10/lastPopUp.png": [440, 220, "#ffe082", "shop closed, well done!"],
        "level10/theEnd.png": [300, 26, "#fff6e8", "the end: good night!"],
    }
    for name, label, colour, _ in BUTTONS:
        p["level10/%s.png" % name] = BUTTON_SIZE + [colour, label]
    for i, (label, colour, _) in enumerate(KEYS):
        p["level10/key%d.png" % i] = [100, 70, colour, label]
    for i, (name, colour) in enumerate(COLOURS):
        p["level10/boardCell%d.png" % i] = [110, 80, colour, name]
        p["level10/hornCell%d.png" % i] = [110, 80, colour, name]
        p["tags/%d.png" % i] = [300, 56, colour, "%s board" % name]
        p["horn/%d.png" % i] = [48, 30, colour, name]
    return p


def main():
    return run({"gamePlayScene7.csb": tip_hands(scene_file(scene_root(), ANIMS, scene_tracks(), MARKS)),
                "girlSkeleton7thScene.csb": girl_file(),
                "pump.csb": pump_file()}, pictures(), scenegen.tour(__file__, "level10.txt"))


if __name__ == "__main__":
    sys.exit(main())
