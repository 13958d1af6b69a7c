"""Level 7 (the customer's shopping and the till): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = [
    "popUp/popups (2).mp3",
    "arranging-items/customer-pick-item.mp3",
    "sleeping-scene/blanket-drag.mp3",
] + ["arranging-items/speaking/%d.mp3" % n for n in (0, 1, 2, 4, 5, 6, 7)] + ["customer-purchasing/" + f for f in [
    "item-dragged-in-basket.mp3",
    "while-check.mp3",
    "whule-weight.mp3",
    "speaking/payment-now.mp3",
    "speaking/price-tag.mp3",
    "speaking/scanning-time.mp3",
    "speaking/start.mp3",
] + ["speaking/pick-items-which-is-purchsed (%d).mp3" % n for n in range(1, 5)]]
