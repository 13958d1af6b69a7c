"""The photo scene: the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = [
    "camera.mp3",
]
