"""Make-up (level 3): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = [
    "makeup/selection.mp3",
    "makeup/speaking/start.mp3",
] + ["makeup/speaking/%d.mp3" % n for n in range(4)]
