"""Level 5 (cleaning the shop): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = ["Cleaning-scene/" + f for f in [
    "cleaning-brush.mp3",
    "cleaning-with-sponge.mp3",
    "hand-shower.wav",
    "item-put-in-bin.mp3",
    "new-item-come.mp3",
    "vaccume-cleaning.mp3",
    "when-girl-smell-item.mp3",
    "speaking/start.mp3",
    "speaking/water-clean.mp3",
    "speaking/when-cleaning-floor.mp3",
    "speaking/when-dirty-items-droped-in-basket (1).mp3",
    "speaking/when-dirty-items-droped-in-basket (2).mp3",
    "speaking/when-dirty-items-droped-in-basket (3).mp3",
]]
