"""Make-up's sounds (level 3), made by tools/sounds.py on tools/soundkit.py: the sparkle
of an item chosen from the panel and her voice lines, each its own little tune on the
dressing table's glassy bells. Names are relative to assets/sounds/.
"""
from soundkit import Recipe, hz


def sparkle():
    # A quick rising shimmer, then three tiny high bells: something pretty is coming.
    r = Recipe()
    sweep = r.tone(0.22, "sine", "700:2100", "q", 0.35, extra=("tremolo", 30, 40))
    bells = [r.later(r.bell(0.35, hz(n), 0.3), 0.12 + 0.06 * i) for i, n in enumerate((24, 28, 31))]
    r.finish(r.mix([sweep] + bells), -7)
    return r


def glass_line(notes, step=0.1):
    """A voice line: bright bells an octave up, with a soft glassy partial under each."""
    r = Recipe()
    parts = []
    for i, n in enumerate(notes):
        parts += [r.later(r.bell(0.42, hz(n + 12), 0.32), i * step),
                  r.later(r.tone(0.3, "triangle", hz(n), "l", 0.12), i * step)]
    r.finish(r.mix(parts), -7)
    return r


# One tune a line: start, then the four lines after an item lands.
LINES = {
    "start": (0, 4, 7, 12),
    "0": (7, 12),
    "1": (9, 4, 7),
    "2": (12, 9),
    "3": (4, 9, 14),
}


def recipes():
    out = {"makeup/selection.mp3": sparkle()}
    for name, notes in LINES.items():
        out["makeup/speaking/%s.mp3" % name] = glass_line(notes)
    return out


# What the level plays (tools/placeholder_sounds.py writes silent stand-ins for any without a recipe).
SOUNDS = sorted(recipes())
