#!/usr/bin/env python3
"""Writes the placeholder art of dress-up (level 4): the wardrobe, the girl, the two
panels, and its part of the autoplay tour.

    beauty/dressup/scenes.py            # rewrites what is stale
    beauty/dressup/scenes.py --check    # exits 1 when the files on disk are stale

Positions are in the 960 x 640 design space, timelines at 60 frames a second, as in
make-up; every dress, tie, cap and pair of shoes has its own colour and label, so the
girl visibly changes with each.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import anim, frames, group, item_pictures, key, run, scene_file, sprite, swell, tour, track  # noqa: E402


DRESS = [
    ("Dress", [200, 230], ["#e63946", "#457b9d", "#ffb703", "#2a9d8f", "#9b5de5", "#f15bb5"]),
    ("Tie", [60, 100], ["#1d3557", "#e76f51", "#2b9348", "#ffd60a", "#7b2cbf", "#000000"]),
    ("Cap", [190, 64], ["#ef476f", "#118ab2", "#06d6a0", "#ffd166", "#073b4c", "#f4a261"]),
    ("Shoes", [130, 44], ["#d00000", "#3d405b", "#f2cc8f", "#81b29a", "#e07a5f", "#6d597a"]),
]
PANEL_IN, PANEL_OUT = [90, 350], [-100, 350]  # "grid" inside "grid_lef", after and before "grid_in"
GIRL_IN, GIRL_OUT = [0, 0], [520, 0]
DRESS_GIRL_Y = 40
# Her legs, close together under the skirt; the shoes are one pair on the right leg
# (the target of the shoes), the left leg's own shoe stays hidden.
LEGS_X, LEGS_Y = [458, 502], 120
DRESS_ANIMS = [("girl_in", 0, 60), ("dress", 70, 130)]
DRESS_GIRL_ANIMS = [("breathing", 0, 120), ("anim1", 130, 230)]
GRID_ANIMS = [("grid_in", 0, 40)]
DRESS_SLOTS = [[79, 400], [79, 257], [79, 106]]  # inside "grid_right": its spots "slot0".. where the items show


def dress_girl():
    head = group("headBone", [0, 380], z=2, children=[
        sprite("hair", [0, 62], [190, 67], z=-1, picture="dressUp/hair.png"),
        sprite("girlFace", [0, 0], [160, 160], picture="dressUp/face.png"),
        group("capBone", [0, 95], z=1, children=[sprite("cap", [0, 0], DRESS[2][1], picture="dressUp/cap.png")]),
    ])
    upper = group("upperBone", [0, 210], z=1, children=[
        sprite("dress_dumy", [0, 0], DRESS[0][1], picture="dressUp/dress.png"),
        sprite("tie", [0, 42], DRESS[1][1], z=1, picture="dressUp/tie.png"),
    ])
    main_bone = group("mainBone", [480, DRESS_GIRL_Y], children=[head, upper])
    legs = [
        group("leftLeg0Bone", [LEGS_X[0], LEGS_Y], children=[
            sprite("leg", [0, 0], [40, 120], picture="dressUp/leg.png"),
            group("showA", [0, -58], children=[
                sprite("showLeft", [0, 0], DRESS[3][1], visible=False, picture="dressUp/show.png")]),
        ]),
        group("rightLeg0Bone", [LEGS_X[1], LEGS_Y], children=[
            sprite("leg", [0, 0], [40, 120], picture="dressUp/leg.png"),
            group("showB", [0, -58], children=[
                sprite("show", [(LEGS_X[0] - LEGS_X[1]) / 2, 0], DRESS[3][1], picture="dressUp/show.png")]),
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
    ] + [
        # the legs hop with her, so that she never floats above them
        track(bone, "position", key(s1, [x, LEGS_Y], "quadOut"), key(s1 + 20, [x, LEGS_Y + 40], "quadIn"),
              key(s1 + 40, [x, LEGS_Y], "quadOut"), key(s1 + 60, [x, LEGS_Y + 30], "quadIn"), key(e1, [x, LEGS_Y]))
        for bone, x in (("leftLeg0Bone", LEGS_X[0]), ("rightLeg0Bone", LEGS_X[1]))
    ] + [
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
    right = sprite("grid_right", [860, 340], [160, 500], z=5, visible=False, picture="dressUp/gridRight.png",
                   spots={"slot%d" % i: at for i, at in enumerate(DRESS_SLOTS)}, children=[
        sprite("up_arrow", [79, 484], [100, 60], z=4, picture="dressUp/up_arrow.png"),
        sprite("down_arrow", [79, 24], [100, 60], z=4, picture="dressUp/down_arrow.png"),
    ])
    root = {"kind": "node", "name": "dressUp", "size": [960, 640], "children": [
        sprite("bg", [480, 320], [960, 640], z=-10, picture="dressUp/bg.png"),
        sprite("wardrobe", [480, 350], [380, 540], z=-5, picture="dressUp/wardrobe.png"),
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
        "dressUp/wardrobe.png": [380, 540, "#d8c3a5"],
        "dressUp/hair.png": [190, 67, "#3e2723"],
        "dressUp/face.png": [160, 160, "#f6d5bd", " "],
        "dressUp/leg.png": [40, 120, "#f6d5bd"],
        "dressUp/dress.png": DRESS[0][1] + ["#dddddd", "dress"],
        "dressUp/tie.png": DRESS[1][1] + ["#bbbbbb", "tie"],
        "dressUp/cap.png": DRESS[2][1] + ["#cccccc", "cap"],
        "dressUp/show.png": DRESS[3][1] + ["#999999", "shoe"],
        # Panels carry no label of their own: their buttons and items do.
        "dressUp/gridLeft.png": [150, 470, "#fdf0d5", " "],
        "dressUp/gridRight.png": [160, 500, "#fdf0d5", " "],
        "dressUp/up_arrow.png": [100, 60, "#8ecae6", "up"],
        "dressUp/down_arrow.png": [100, 60, "#8ecae6", "down"],
    }
    for c, (name, worn, colours) in enumerate(DRESS):
        p["dressUp/btn_%d.png" % c] = [120, 96, "#ffe8a3", name]
        p.update(item_pictures("dressUp/item_%d/" % c, name, colours, [100, 100], worn))
    return p


def main():
    return run({
        "dressUp.csb": dress_scene(),
        "DressUp_char.csb": dress_girl(),
        "DressUp_grid.csb": dress_panel_file(),
    }, dress_pictures(), tour(__file__, "level4.txt"))


if __name__ == "__main__":
    sys.exit(main())
