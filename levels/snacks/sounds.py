"""Level 9 (the snack counter): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
Its till's cash sound is ours; the others are named by the level's tasks.
"""

SOUNDS = ["spa-scene/speaking/water-add.mp3"] + ["restaurant-scene/" + f for f in [
    "cash-to-owner.mp3",
    "cheese-rub.mp3",
    "drag-pieces-of-veg.mp3",
    "eat2.mp3",
    "knife-cut.mp3",
    "oil-drop.mp3",
    "when-cutted-piece-show.mp3",
    "speaking/boy-eating-expression.mp3",
    "speaking/cheese-apply.mp3",
    "speaking/cut-bread-pieces.mp3",
    "speaking/girl-eating-expression.mp3",
    "speaking/oil-drop.mp3",
    "speaking/start.mp3",
    "speaking/when-burger-done.mp3",
] + ["speaking/payment-cins-dragged (%d).mp3" % n for n in (1, 2, 4)]]
