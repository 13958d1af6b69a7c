"""Dress-up's sounds (level 4), made by tools/sounds.py on tools/soundkit.py: the swish
of clothes picked off the rail and her voice lines (lines.tsv). Names are relative to
assets/sounds/.
"""
import voicekit
from soundkit import Recipe


def swish_pop():
    # Cloth whisked off its hanger, and a soft round pop as it is caught.
    r = Recipe()
    air = r.noise(0.28, "pinknoise", ["highpass", 700, "lowpass", 5000, "fade", "h", 0.16, 0.28, 0.1], 0.6)
    catch = r.later(r.tone(0.12, "sine", "330:660", "q", 0.55), 0.2)
    r.finish(r.mix([air, catch]), -6)
    return r


def recipes():
    out = {"dress-up/selection.mp3": swish_pop()}
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays (tools/placeholder_sounds.py writes silent stand-ins for any without a recipe).
SOUNDS = sorted(recipes())
