"""Level 8's sounds (arranging goods on the shelf): a good picked up, and the voice
lines, made by tools/sounds.py on tools/soundkit.py. Names are relative to assets/sounds/.
"""
from soundkit import Recipe, chime


def pick_item():
    # A good lifted off the shelf or out of her hand: a paper rustle and a soft upward pop.
    r = Recipe()
    rustle = r.noise(0.12, "pinknoise", ["highpass", 1800, "lowpass", 6000, "fade", "q", 0.01, 0.12, 0.08], 0.5)
    lift = r.later(r.tone(0.13, "sine", "420:760", "q", 0.7), 0.04)
    r.finish(r.mix([rustle, lift]))
    return r


# Voice lines: a short chime each, no two alike (scale steps above C5).
LINES = {
    "start": [0, 4, 7],
    "0": [7, 12],
    "1": [4, 9],
    "3": [9, 7, 12],
    "4": [2, 7],
    "5": [12, 9],
    "6": [5, 9, 14],
    "7": [14, 12, 16],
    "2": [0, 9],
}


def recipes():
    out = {"arranging-items/customer-pick-item.mp3": pick_item()}
    for name, notes in LINES.items():
        out["arranging-items/speaking/%s.mp3" % name] = chime(notes, step=0.12, ring=0.45, vol=0.35)
    return out


# What the level plays: every sound it makes (tools/placeholder_sounds.py writes silent stand-ins).
SOUNDS = sorted(recipes())
