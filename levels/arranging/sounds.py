"""Level 8 (arranging goods on the shelf): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = ["arranging-items/customer-pick-item.mp3", "arranging-items/speaking/start.mp3"] + \
    ["arranging-items/speaking/%d.mp3" % n for n in range(8)]
