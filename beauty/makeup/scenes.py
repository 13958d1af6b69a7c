#!/usr/bin/env python3
"""Writes the placeholder art of make-up (level 3): the mirror, the girl, the category
buttons and the item panel, and its part of the autoplay tour.

    beauty/makeup/scenes.py            # rewrites what is stale
    beauty/makeup/scenes.py --check    # exits 1 when the files on disk are stale

The scene root spans the 960 x 640 design space and the girl's file is placed at
(0, 0), so a position written here is where it shows. Timelines run at 60 frames a
second. Every item has its own colour and label, on the panel and on the girl, so a
chosen item visibly changes her.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import frames, group, item_pictures, key, run, scene_file, sprite, tour, track  # noqa: E402


# Category c: button label, the girl's part (path in her file), its size on her, six colours.
MAKEUP = [
    ("Lipstick", "lip", [110, 40], ["#e0245e", "#ff6f91", "#b5179e", "#ff9f1c", "#8b0000", "#f4a3b4"]),
    ("Blush", "blush", [230, 34], ["#ff4d6d", "#ffb3c6", "#c9184a", "#ffd6a5", "#f08080", "#9d4edd"]),
    ("Lenses", "lenz", [190, 40], ["#3a86ff", "#2ec4b6", "#8338ec", "#6a994e", "#8d5524", "#adb5bd"]),
    ("Lashes", "eye_lash", [190, 32], ["#222222", "#5a189a", "#003566", "#6f1d1b", "#1b4332", "#7f5539"]),
]
MAKEUP_SLOTS = [[89, 440], [89, 290], [89, 140]]  # inside "Grid": its spots "slot0".. where the items show
MAKEUP_BUTTONS_IN = 880   # x of the category buttons once "items_in" has run
MAKEUP_BUTTONS_OUT = 1040  # off the right edge before
MAKEUP_BUTTON_Y = [500, 380, 260, 140]
MAKEUP_ANIMS = [("items_in", 0, 50)]
MAKEUP_GIRL_ANIMS = [("anim1", 0, 120), ("emotion1", 130, 190), ("emotion2", 210, 290)]


def makeup_girl():
    head = group("headBone", [0, 400], z=1, children=[
        sprite("hair", [0, 115], [300, 80], z=-1, picture="makeup/hair.png"),
        sprite("girlFace", [0, 0], [260, 250], picture="makeup/face.png"),
        sprite("eye_lash", [0, 66], MAKEUP[3][2], z=2, picture="makeup/eye_lash.png"),
        group("lenzBone", [0, 42], z=1, children=[sprite("lenz", [0, 0], MAKEUP[2][2], picture="makeup/lenz.png")]),
        sprite("blush", [0, -30], MAKEUP[1][2], z=1, opacity=127, picture="makeup/blush.png"),
        sprite("lip", [0, -66], MAKEUP[0][2], z=1, picture="makeup/lip.png"),
    ])
    main_bone = group("mainBone", [600, 60], children=[
        sprite("girlBody", [0, 130], [240, 400], picture="makeup/body.png"),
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
    panel = sprite("Grid", [220, 320], [180, 560], z=5, visible=False, picture="makeup/grid.png",
                   spots={"slot%d" % i: at for i, at in enumerate(MAKEUP_SLOTS)}, children=[
        sprite("arrow_up", [89, 532], [100, 60], z=4, picture="makeup/arrow_up.png"),
        sprite("arrow_down", [89, 42], [100, 60], z=4, picture="makeup/arrow_down.png"),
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
        "makeup/body.png": [240, 400, "#9ad0c2"],
        "makeup/lip.png": MAKEUP[0][2] + ["#d99a8f", "lip"],
        "makeup/blush.png": MAKEUP[1][2] + ["#f3c2b8", "blush"],
        "makeup/lenz.png": MAKEUP[2][2] + ["#ffffff", "eyes"],
        "makeup/eye_lash.png": MAKEUP[3][2] + ["#8a7060", "lashes"],
        "makeup/grid.png": [180, 560, "#fff4f8", " "],
        "makeup/arrow_up.png": [100, 60, "#c77dff", "up"],
        "makeup/arrow_down.png": [100, 60, "#c77dff", "down"],
    }
    for c, (name, _, worn, colours) in enumerate(MAKEUP):
        p["makeup/btn_%d.png" % c] = [120, 100, "#ffc6dd", name]
        p.update(item_pictures("makeup/item_%d/" % c, name, colours, [110, 100], worn))
    return p


def main():
    return run({
        "MakeUp.csb": makeup_scene(),
        "MakeUpGirl.csb": makeup_girl(),
    }, makeup_pictures(), tour(__file__, "level3.txt"))


if __name__ == "__main__":
    sys.exit(main())
