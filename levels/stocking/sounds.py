"""Level 6 (stocking the shelves): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = [
    "arranging-items/customer-pick-item.mp3",
    "arranging-items/speaking/start.mp3",
    "items-picking/items-dragged.mp3",
    "popUp/popups (3).mp3",
] + ["arranging-items/speaking/%d.mp3" % n for n in range(8)]
