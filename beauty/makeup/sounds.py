"""Make-up's sounds (level 3), made by tools/sounds.py on tools/soundkit.py: the sparkle
of an item chosen from the panel and her voice lines (lines.tsv). Names are relative to
assets/sounds/.
"""
import voicekit
from soundkit import Recipe, hz


def sparkle():
    # A quick rising shimmer, then three tiny high bells: something pretty is coming.
    r = Recipe()
    sweep = r.tone(0.22, "sine", "700:2100", "q", 0.35, extra=("tremolo", 30, 40))
    bells = [r.later(r.bell(0.35, hz(n), 0.3), 0.12 + 0.06 * i) for i, n in enumerate((24, 28, 31))]
    r.finish(r.mix([sweep] + bells), -7)
    return r


def recipes():
    out = {"makeup/selection.mp3": sparkle()}
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays (tools/placeholder_sounds.py writes silent stand-ins for any without a recipe).
SOUNDS = sorted(recipes())
