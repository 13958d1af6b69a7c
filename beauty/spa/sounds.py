"""Level 2 (the spa): the sounds it plays. Until recipes for tools/sounds.py join
them here, tools/placeholder_sounds.py writes silent stand-ins.
"""

SOUNDS = ["spa-scene/" + f for f in [
    "design-apply.mp3",
    "hand-shower.wav",
    "scissor-loop.mp3",
    "shower.mp3",
    "soap.mp3",
    "towel.mp3",
    "speaking/needle-use.mp3",
    "speaking/soap.mp3",
    "speaking/start.mp3",
    "speaking/when-strip-colour-change.mp3",
    "speaking/while-having-new-hairstyle.mp3",
]]
