"""Dress-up (level 4): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = [
    "dress-up/selection.mp3",
    "dress-up/speaking/start.mp3",
] + ["dress-up/speaking/%d.mp3" % n for n in range(7)]
