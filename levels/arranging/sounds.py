"""Level 8's sounds (arranging goods on the shelf): the good picked up and the voice
lines. They are the "arranging-items" sounds level 6 plays first, made once by
levels/stocking/sounds.py; this level makes none of its own.
"""


def recipes():
    return {}


# What the level plays (tools/placeholder_sounds.py writes silent stand-ins for any missing).
SOUNDS = ["arranging-items/customer-pick-item.mp3"] + [
    "arranging-items/speaking/%s.mp3" % n for n in ["start", "0", "1", "2", "3", "4", "5", "6", "7"]]
