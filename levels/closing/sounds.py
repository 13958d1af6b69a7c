"""Level 10 (closing the shop): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = [
    "when-finalized.mp3",
    "popUp/popups (1).mp3",
    "hair-style/speaking/start.mp3",
] + ["closing-shop/" + f for f in [
    "board-colour-change.mp3",
    "button-turn-off.mp3",
    "cleaning-with-sponge.mp3",
    "correct key-finding.mp3",
    "gas-pump.mp3",
    "horn-colour-n-apply.mp3",
    "speaking/air-pump-used.mp3",
    "speaking/cleaning-with-sponge.mp3",
    "speaking/cycle-horn-changed (1).mp3",
    "speaking/start.mp3",
    "speaking/switch-off-lights.mp3",
    "speaking/when-find-right-key.mp3",
]]
