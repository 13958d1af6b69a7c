#!/usr/bin/env python3
"""Writes the placeholder skeleton of the girl in her shop clothes,
"girlSkeleton2ndScene.csb", which the shop levels stand in their scenes (cleaning,
stocking the shelves, the snack counter).

    tools/shopgirl_scenes.py            # rewrites the file when it is stale
    tools/shopgirl_scenes.py --check    # exits 1 when the file on disk is stale

The root is the girl's feet at (0, 0); a scene places her by the position of the
node that includes the file. She is about 430 pixels tall. Her right hand (on the
viewer's left) holds a fruit that the cleaning level shows and swaps.
Timelines run at 60 frames a second.
"""
import sys

from scenegen import frames as frames_in, group, key, run, scene_file, sprite, track

# Playing an animation first sets every node to the last key before its start, so the
# ones that must leave the arms where they are (the idle and the blinking) come first.
ANIMS = [
    ("anim1", 0, 90),              # idle: the head sways, the eyes blink once
    ("blinking", 100, 140),        # the eyes blink (looped)
    ("completionTask", 150, 210),  # success: a hop with both arms up
    ("smell1", 220, 260),          # the right hand comes up to her nose and stays
    ("backNormal", 270, 300),      # and goes back down
]

RIGHT_UP = 150    # shoulder turn of an arm raised for the cheer
RIGHT_NOSE = -125  # shoulder turn that brings the right hand to her face (towards the body)


def frames(name):
    return frames_in(ANIMS, name)


def arm(side, x, hand_children):
    """A shoulder bone turning the arm that hangs from it; the hand at its end."""
    hand = group("%sHandBone" % side, [0, -112], hand_children)
    upper = group("%sArmBone" % side, [0, 0], [
        sprite("%sArm" % side, [0, -56], size=[30, 112]),
        hand,
    ])
    return group("%sShoulderBone" % side, [x, 300], [upper], z=3)


def girl_file():
    apple = sprite("apple", [0, -10], size=[44, 44], visible=False, z=2)
    head = group("headBone", [0, 372], z=2, children=[
        sprite("hair", [0, 56], size=[146, 44], z=-1),
        sprite("girlFace", [0, 0], size=[120, 120]),
        sprite("eyeL", [-26, 14], size=[18, 18], z=1),
        sprite("eyeR", [26, 14], size=[18, 18], z=1),
        sprite("lip", [0, -32], size=[36, 10], z=1),
    ])
    main_bone = group("mainBone", [0, 0], children=[
        sprite("girlLegs", [0, 70], size=[90, 140], z=-1),
        sprite("girlBody", [0, 225], size=[130, 170]),
        sprite("apron", [0, 205], size=[96, 110], z=1),
        head,
        arm("right", -78, [apple]),
        arm("left", 78, []),
    ])
    root = {"kind": "node", "name": "girl", "children": [main_bone]}

    t = []
    s, e = frames("anim1")
    t.append(track("headBone", "rotation", key(s, 0, "sineInOut"), key(s + 22, 4, "sineInOut"),
                   key(s + 45, 0, "sineInOut"), key(s + 68, -4, "sineInOut"), key(e, 0)))
    blink = [key(s, 1), key(s + 76, 1), key(s + 80, [1, 0.15]), key(s + 84, 1)]
    bs, be = frames("blinking")
    blink += [key(bs, 1), key(bs + 10, [1, 0.15]), key(bs + 16, 1), key(be, 1)]
    t.append(track("eyeL", "scale", *blink))
    t.append(track("eyeR", "scale", *blink))

    s, e = frames("completionTask")
    t.append(track("mainBone", "position", key(s, [0, 0], "quadOut"), key(s + 15, [0, 36], "quadIn"),
                   key(s + 30, [0, 0], "quadOut"), key(s + 42, [0, 20], "quadIn"), key(e - 6, [0, 0])))
    t.append(track("leftShoulderBone", "rotation", key(s, 0, "backOut"), key(s + 14, -RIGHT_UP, "constant"),
                   key(e - 16, -RIGHT_UP, "quadInOut"), key(e, 0)))
    t.append(track("lip", "scale", key(s, 1), key(s + 10, [1.4, 1.6]), key(e - 10, [1.4, 1.6]), key(e, 1)))

    # The right arm is in three animations: the cheer, up to the nose, and back down.
    ss, se = frames("smell1")
    ns, ne = frames("backNormal")
    t.append(track("rightShoulderBone", "rotation",
                   key(s, 0, "backOut"), key(s + 14, RIGHT_UP, "constant"), key(e - 16, RIGHT_UP, "quadInOut"),
                   key(e, 0, "constant"),
                   key(ss, 0, "quadInOut"), key(se - 10, RIGHT_NOSE, "constant"), key(se, RIGHT_NOSE, "constant"),
                   key(ns, RIGHT_NOSE, "quadInOut"), key(ne, 0)))
    t.append(track("headBone", "position", key(ss, [0, 372], "quadInOut"), key(se - 10, [0, 362], "constant"),
                   key(ns, [0, 362], "quadInOut"), key(ne, [0, 372])))

    return scene_file(root, ANIMS, t)


def main():
    return run({"girlSkeleton2ndScene.csb": girl_file()}, {})


if __name__ == "__main__":
    sys.exit(main())
