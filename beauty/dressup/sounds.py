"""Dress-up's sounds (level 4), made by tools/sounds.py on tools/soundkit.py: the swish
of clothes picked off the rail and her voice lines, each its own little tune on a
wooden marimba. Names are relative to assets/sounds/.
"""
from soundkit import Recipe, hz


def swish_pop():
    # Cloth whisked off its hanger, and a soft round pop as it is caught.
    r = Recipe()
    air = r.noise(0.28, "pinknoise", ["highpass", 700, "lowpass", 5000, "fade", "h", 0.16, 0.28, 0.1], 0.6)
    catch = r.later(r.tone(0.12, "sine", "330:660", "q", 0.55), 0.2)
    r.finish(r.mix([air, catch]), -6)
    return r


def marimba_line(notes, step=0.13):
    """A voice line: a knock of wood under each note, ringing shortly."""
    r = Recipe()
    parts = []
    for i, n in enumerate(notes):
        parts += [r.later(r.tone(0.35, "sine", hz(n - 12), "l", 0.45), i * step),
                  r.later(r.tone(0.12, "triangle", hz(n), "l", 0.2), i * step),
                  r.later(r.tone(0.05, "sine", hz(n + 24), "q", 0.08), i * step)]
    r.finish(r.mix(parts), -6)
    return r


# One tune a line: start, then the seven lines after an item lands.
LINES = {
    "start": (0, 7, 4, 12),
    "0": (4, 7),
    "1": (7, 4, 0),
    "2": (9, 12),
    "3": (2, 7, 9),
    "4": (12, 7),
    "5": (0, 4, 9),
    "6": (14, 12, 16),
}


def recipes():
    out = {"dress-up/selection.mp3": swish_pop()}
    for name, notes in LINES.items():
        out["dress-up/speaking/%s.mp3" % name] = marimba_line(notes)
    return out


# What the level plays (tools/placeholder_sounds.py writes silent stand-ins for any without a recipe).
SOUNDS = sorted(recipes())
