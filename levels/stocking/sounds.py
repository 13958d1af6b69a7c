"""Level 6's sounds (stocking the shelves): a good picked up, a good dragged along,
the popup that sends her picking, and the voice lines (lines.tsv). The shelf sounds
("arranging-items/...") are shared with levels 7 and 8, which play them too; they are
made here, once. Made by tools/sounds.py on tools/soundkit.py.
"""
import voicekit
from soundkit import Recipe, hz


def pick_item():
    # A light "plip" as a good leaves the shelf: a rising pluck and a soft pop.
    r = Recipe()
    pluck = r.tone(0.18, "pluck", hz(7), "l", 0.5)
    up = r.tone(0.09, "sine", "500:1400", "q", 0.45)
    r.finish(r.mix([pluck, up]), -6)
    return r


def dragged():
    # A quick rustle of leaves and a bump: a good slides along.
    r = Recipe()
    rustle = r.noise(0.25, "pinknoise", ["band", 2400, 1800, "tremolo", 30, 70, "fade", "h", 0.05, 0.25, 0.12], 0.6)
    bump = r.later(r.tone(0.1, "sine", "260:140", "q", 0.5), 0.04)
    r.finish(r.mix([rustle, bump]), -7)
    return r


def popup_bubbles():
    # Three bubbles rising as the card pops up.
    r = Recipe()
    parts = [r.later(r.tone(0.09, "sine", "%d:%d" % (300 + 150 * i, 900 + 250 * i), "q", 0.6), 0.08 * i)
             for i in range(3)]
    r.finish(r.mix(parts + [r.later(r.bell(0.4, hz(19), 0.25), 0.24)]), -6)
    return r


def recipes():
    out = {
        "arranging-items/customer-pick-item.mp3": pick_item(),
        "items-picking/items-dragged.mp3": dragged(),
        "popUp/popups (3).mp3": popup_bubbles(),
    }
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays: every sound it makes (tools/placeholder_sounds.py writes silent stand-ins).
SOUNDS = sorted(recipes())
