#!/usr/bin/env python3
"""Writes the placeholder art of the photo scene, make-up (level 3) and dress-up
(level 4).

    tools/beauty_scenes.py            # rewrites what is stale
    tools/beauty_scenes.py --check    # exits 1 when the files on disk are stale

The scene roots span the 960 x 640 design space and the girls' files are placed at
(0, 0), so a position written here is where it shows. Timelines run at 60 frames a
second. Every item has its own colour and label, on the panel and on the girl, so a
chosen item visibly changes her.
"""
import sys

from scenegen import anim, frames, group, key, run, scene_file, sprite, swell, track


def items(folder, names, colours, small, worn):
    """Panel pictures (folder/small/n.png) and worn pictures (folder/n.png) of one category."""
    p = {}
    for n, colour in enumerate(colours):
        label = "%s %d" % (names, n + 1)
        p["%ssmall/%d.png" % (folder, n)] = small + [colour, label]
        p["%s%d.png" % (folder, n)] = worn + [colour, label]
    return p


# ------------------------------------------------------------------ the photo scene

PHOTO_PICTURES = {
    "replay.png": [80, 80, "#9b7fd1"],
    "save.png": [80, 80, "#4cb89a"],
}

# ------------------------------------------------------------------ make-up (level 3)

# Category c: button label, the girl's part (path in her file), its size on her, six colours.
MAKEUP = [
    ("Lipstick", "lip", [110, 40], ["#e0245e", "#ff6f91", "#b5179e", "#ff9f1c", "#8b0000", "#f4a3b4"]),
    ("Blush", "blush", [230, 34], ["#ff4d6d", "#ffb3c6", "#c9184a", "#ffd6a5", "#f08080", "#9d4edd"]),
    ("Lenses", "lenz", [190, 40], ["#3a86ff", "#2ec4b6", "#8338ec", "#6a994e", "#8d5524", "#adb5bd"]),
    ("Lashes", "eye_lash", [190, 32], ["#222222", "#5a189a", "#003566", "#6f1d1b", "#1b4332", "#7f5539"]),
]
MAKEUP_SLOTS = [[89, 440], [89, 290], [89, 140]]  # inside "Grid"
MAKEUP_BUTTONS_IN = 880   # x of the category buttons once "items_in" has run
MAKEUP_BUTTONS_OUT = 1040  # off the right edge before
MAKEUP_BUTTON_Y = [500, 380, 260, 140]
MAKEUP_ANIMS = [("items_in", 0, 50)]
MAKEUP_GIRL_ANIMS = [("anim1", 0, 120), ("emotion1", 130, 190), ("emotion2", 210, 290)]


def makeup_girl():
    head = group("headBone", [0, 400], z=1, children=[
        sprite("hair", [0, 115], [300, 80], z=-1, picture="makeup/hair.png"),
        sprite("girlFace", [0, 0], [260, 250], picture="makeup/face.png"),
        sprite("eye_lash", [0, 58], MAKEUP[3][2], z=2, picture="makeup/eye_lash.png"),
        group("lenzBone", [0, 22], z=1, children=[sprite("lenz", [0, 0], MAKEUP[2][2], picture="makeup/lenz.png")]),
        sprite("blush", [0, -28], MAKEUP[1][2], z=1, opacity=127, picture="makeup/blush.png"),
        sprite("lip", [0, -78], MAKEUP[0][2], z=1, picture="makeup/lip.png"),
    ])
    main_bone = group("mainBone", [600, 60], children=[
        sprite("girlBody", [0, 150], [220, 300], picture="makeup/body.png"),
        head,
    ])
    root = {"kind": "node", "name": "girl", "children": [main_bone]}
    s, e = frames(MAKEUP_GIRL_ANIMS, "anim1")  # idle: the head sways
    sway = track("headBone", "rotation", key(s, 0, "sineInOut"), key(s + 30, 3, "sineInOut"), key(s + 60, 0, "sineInOut"),
                 key(s + 90, -3, "sineInOut"), key(e, 0))
    s1, e1 = frames(MAKEUP_GIRL_ANIMS, "emotion1")  # happy: she bobs and smiles wide
    s2, e2 = frames(MAKEUP_GIRL_ANIMS, "emotion2")  # shy: she tilts her head, the blush glows
    return scene_file(root, MAKEUP_GIRL_ANIMS, [
        sway,
        track("headBone", "position", key(s1, [0, 400], "quadOut"), key(s1 + 15, [0, 430], "quadIn"),
              key(s1 + 30, [0, 400], "quadOut"), key(s1 + 45, [0, 420], "quadIn"), key(e1, [0, 400])),
        track("lip", "scale", key(s1, 1), key(s1 + 15, [1.4, 1.2]), key(e1 - 10, [1.4, 1.2]), key(e1, 1)),
        track("headBone", "rotation", key(s2, 0, "sineInOut"), key(s2 + 25, 10, "sineInOut"),
              key(e2 - 25, 10, "sineInOut"), key(e2, 0)),
        # Frames 200 and 300: the head held a little larger, the start of each expression.
        track("headBone", "scale", key(0, 1), key(199, 1), key(200, 1.06, "constant"), key(202, 1), key(299, 1),
              key(300, 1.06)),
    ], marks={"happy": 200, "shy": 300})


def makeup_scene():
    panel = sprite("Grid", [220, 320], [180, 560], z=5, visible=False, picture="makeup/grid.png", children=[
        sprite("arrow_up", [89, 532], [80, 44], z=4, picture="makeup/arrow_up.png"),
        sprite("arrow_down", [89, 42], [80, 44], z=4, picture="makeup/arrow_down.png"),
    ])
    buttons = [sprite("btn_%d" % c, [MAKEUP_BUTTONS_OUT, y], [120, 100], z=6, picture="makeup/btn_%d.png" % c)
               for c, y in enumerate(MAKEUP_BUTTON_Y)]
    root = {"kind": "node", "name": "MakeUp", "size": [960, 640], "children": [
        sprite("bg", [480, 320], [960, 640], z=-10, picture="makeup/bg.png"),
        sprite("mirror", [600, 360], [420, 520], z=-5, picture="makeup/mirror.png"),
        {"kind": "file", "name": "girl", "file": "MakeUpGirl.csb", "position": [0, 0], "z": 1},
        panel,
    ] + buttons}
    s, e = MAKEUP_ANIMS[0][1:]
    tracks = [track("btn_%d" % c, "position", key(s + 6 * c, [MAKEUP_BUTTONS_OUT, y], "backOut"),
                    key(e - 18 + 6 * c, [MAKEUP_BUTTONS_IN, y]))
              for c, y in enumerate(MAKEUP_BUTTON_Y)]
    return scene_file(root, MAKEUP_ANIMS, tracks)


def makeup_pictures():
    p = {
        "makeup/bg.png": [960, 640, "#f7e1ea"],
        "makeup/mirror.png": [420, 520, "#e4f1f7"],
        "makeup/hair.png": [300, 80, "#6b3e26"],
        "makeup/face.png": [260, 250, "#f6d5bd", " "],  # her features carry the labels
        "makeup/body.png": [220, 300, "#9ad0c2"],
        "makeup/lip.png": MAKEUP[0][2] + ["#d99a8f", "lip"],
        "makeup/blush.png": MAKEUP[1][2] + ["#f3c2b8", "blush"],
        "makeup/lenz.png": MAKEUP[2][2] + ["#ffffff", "eyes"],
        "makeup/eye_lash.png": MAKEUP[3][2] + ["#8a7060", "lashes"],
        "makeup/grid.png": [180, 560, "#fff4f8", " "],
        "makeup/arrow_up.png": [80, 44, "#c77dff", "up"],
        "makeup/arrow_down.png": [80, 44, "#c77dff", "down"],
    }
    for c, (name, _, worn, colours) in enumerate(MAKEUP):
        p["makeup/btn_%d.png" % c] = [120, 100, "#ffc6dd", name]
        p.update(items("makeup/item_%d/" % c, name, colours, [110, 100], worn))
    return p


# ------------------------------------------------------------------ dress-up (level 4)

DRESS = [
    ("Dress", [200, 230], ["#e63946", "#457b9d", "#ffb703", "#2a9d8f", "#9b5de5", "#f15bb5"]),
    ("Tie", [60, 100], ["#1d3557", "#e76f51", "#2b9348", "#ffd60a", "#7b2cbf", "#000000"]),
    ("Cap", [190, 64], ["#ef476f", "#118ab2", "#06d6a0", "#ffd166", "#073b4c", "#f4a261"]),
    ("Shoes", [90, 40], ["#d00000", "#3d405b", "#f2cc8f", "#81b29a", "#e07a5f", "#6d597a"]),
]
PANEL_IN, PANEL_OUT = [90, 350], [-100, 350]  # "grid" inside "grid_lef", after and before "grid_in"
GIRL_IN, GIRL_OUT = [0, 0], [520, 0]
DRESS_GIRL_Y = 70
DRESS_ANIMS = [("girl_in", 0, 60), ("dress", 70, 130)]
DRESS_GIRL_ANIMS = [("breathing", 0, 120), ("anim1", 130, 230)]
GRID_ANIMS = [("grid_in", 0, 40)]


def dress_girl():
    head = group("headBone", [0, 390], z=2, children=[
        sprite("hair", [0, 40], [190, 150], z=-1, picture="dressUp/hair.png"),
        sprite("girlFace", [0, 0], [160, 160], picture="dressUp/face.png"),
        group("capBone", [0, 95], z=1, children=[sprite("cap", [0, 0], DRESS[2][1], picture="dressUp/cap.png")]),
    ])
    upper = group("upperBone", [0, 210], z=1, children=[
        sprite("dress_dumy", [0, 0], DRESS[0][1], picture="dressUp/dress.png"),
        sprite("tie", [0, 60], DRESS[1][1], z=1, picture="dressUp/tie.png"),
    ])
    main_bone = group("mainBone", [480, DRESS_GIRL_Y], children=[head, upper])
    legs = [
        group("leftLeg0Bone", [440, 120], children=[
            sprite("leg", [0, 0], [40, 120], picture="dressUp/leg.png"),
            group("showA", [0, -62], children=[sprite("showLeft", [0, 0], DRESS[3][1], picture="dressUp/show.png")]),
        ]),
        group("rightLeg0Bone", [520, 120], children=[
            sprite("leg", [0, 0], [40, 120], picture="dressUp/leg.png"),
            group("showB", [0, -62], children=[sprite("show", [0, 0], DRESS[3][1], picture="dressUp/show.png")]),
        ]),
    ]
    root = {"kind": "node", "name": "girl", "children": legs + [main_bone]}
    s, e = frames(DRESS_GIRL_ANIMS, "breathing")
    s1, e1 = frames(DRESS_GIRL_ANIMS, "anim1")  # delighted: a hop and a turn of the head
    y = DRESS_GIRL_Y
    return scene_file(root, DRESS_GIRL_ANIMS, [
        track("upperBone", "scale", key(s, 1, "sineInOut"), key((s + e) // 2, [1.04, 1.02], "sineInOut"), key(e, 1)),
        track("mainBone", "position", key(s1, [480, y], "quadOut"), key(s1 + 20, [480, y + 40], "quadIn"),
              key(s1 + 40, [480, y], "quadOut"), key(s1 + 60, [480, y + 30], "quadIn"), key(e1, [480, y])),
        track("headBone", "rotation", key(s1, 0, "sineInOut"), key(s1 + 50, 12, "sineInOut"), key(e1, 0)),
        # Frame 500: the pose she strikes before her reaction.
        track("headBone", "scale", key(0, 1), key(499, 1), key(500, 1.08)),
    ], marks={"pose": 500})


def dress_panel_file():
    """The category panel's timeline, run on "grid_lef": the panel slides in from the left."""
    s, e = GRID_ANIMS[0][1:]
    return {"timeline": {"duration": e, "animations": [anim(*a) for a in GRID_ANIMS],
                         "tracks": [track("grid", "position", key(s, PANEL_OUT, "backOut"), key(e, PANEL_IN))]}}


def dress_scene():
    buttons = [sprite("btn_%d" % c, [75, 410 - 110 * c], [120, 96], z=1, picture="dressUp/btn_%d.png" % c)
               for c in range(4)]
    left = group("grid_lef", [0, 0], z=5, children=[
        sprite("grid", PANEL_OUT, [150, 470], picture="dressUp/gridLeft.png", children=buttons)])
    right = sprite("grid_right", [860, 340], [160, 500], z=5, visible=False, picture="dressUp/gridRight.png", children=[
        sprite("up_arrow", [79, 476], [80, 40], z=4, picture="dressUp/up_arrow.png"),
        sprite("down_arrow", [79, 24], [80, 40], z=4, picture="dressUp/down_arrow.png"),
    ])
    root = {"kind": "node", "name": "dressUp", "size": [960, 640], "children": [
        sprite("bg", [480, 320], [960, 640], z=-10, picture="dressUp/bg.png"),
        sprite("wardrobe", [480, 360], [380, 560], z=-5, picture="dressUp/wardrobe.png"),
        {"kind": "file", "name": "girl", "file": "DressUp_char.csb", "position": GIRL_OUT, "z": 1},
        left, right,
    ]}
    s, e = frames(DRESS_ANIMS, "girl_in")
    s2, e2 = frames(DRESS_ANIMS, "dress")  # the dress button asks to be tapped
    return scene_file(root, DRESS_ANIMS,
                      [track("girl", "position", key(s, GIRL_OUT, "quadOut"), key(e, GIRL_IN)), swell("btn_0", s2, e2, 1.15)])


def dress_pictures():
    p = {
        "dressUp/bg.png": [960, 640, "#e8eefc"],
        "dressUp/wardrobe.png": [380, 560, "#d8c3a5"],
        "dressUp/hair.png": [190, 150, "#3e2723"],
        "dressUp/face.png": [160, 160, "#f6d5bd", " "],
        "dressUp/leg.png": [40, 120, "#f6d5bd"],
        "dressUp/dress.png": DRESS[0][1] + ["#dddddd", "dress"],
        "dressUp/tie.png": DRESS[1][1] + ["#bbbbbb", "tie"],
        "dressUp/cap.png": DRESS[2][1] + ["#cccccc", "cap"],
        "dressUp/show.png": DRESS[3][1] + ["#999999", "shoe"],
        # Panels carry no label of their own: their buttons and items do.
        "dressUp/gridLeft.png": [150, 470, "#fdf0d5", " "],
        "dressUp/gridRight.png": [160, 500, "#fdf0d5", " "],
        "dressUp/up_arrow.png": [80, 40, "#8ecae6", "up"],
        "dressUp/down_arrow.png": [80, 40, "#8ecae6", "down"],
    }
    for c, (name, worn, colours) in enumerate(DRESS):
        p["dressUp/btn_%d.png" % c] = [120, 96, "#ffe8a3", name]
        p.update(items("dressUp/item_%d/" % c, name, colours, [110, 110], worn))
    return p


def pictures():
    p = dict(PHOTO_PICTURES)
    p.update(makeup_pictures())
    p.update(dress_pictures())
    return p


def main():
    return run({
        "MakeUp.csb": makeup_scene(),
        "MakeUpGirl.csb": makeup_girl(),
        "dressUp.csb": dress_scene(),
        "DressUp_char.csb": dress_girl(),
        "DressUp_grid.csb": dress_panel_file(),
    }, pictures())


if __name__ == "__main__":
    sys.exit(main())
