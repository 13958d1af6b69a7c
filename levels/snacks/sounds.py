"""Level 9's sounds (the snack counter): the knife on the board, the cheese on the grater,
the pizza slid over to the table, the oil poured, the meat sizzling, eating, the till
and the voice lines (lines.tsv), made by tools/sounds.py on tools/soundkit.py. Names are relative to
assets/sounds/. The till's cash sound is ours; the shower it plays is the spa's.
"""
import voicekit
from soundkit import Recipe


def knife():
    # Three chops on the wooden board: a knock and a short bright scrape each.
    r = Recipe()
    chops = []
    for d in (0.0, 0.28, 0.56):
        knock = r.tone(0.09, "sine", "220:110", "q", 0.8)
        edge = r.noise(0.04, "whitenoise", ["highpass", 3500, "fade", "q", 0, 0.04, 0.035], 0.3)
        chops.append(r.later(r.mix([knock, edge]), d))
    r.finish(r.mix(chops))
    return r


def grate():
    # Cheese on the grater: quick scratchy strokes.
    r = Recipe()
    strokes = [r.later(r.noise(0.12, "whitenoise", ["bandpass", 4200, 2000, "tremolo", 70, 70,
                                                      "fade", "q", 0.02, 0.12, 0.05], 0.6), d)
               for d in (0.0, 0.17, 0.34, 0.51)]
    r.finish(r.mix(strokes), -6)
    return r


def slide():
    # The pizza on its plate slid over to the table: a swish and a soft clink.
    r = Recipe()
    swish = r.noise(0.4, "pinknoise", ["bandpass", 2200, 1500, "fade", "h", 0.15, 0.4, 0.2], 0.5)
    clink = r.later(r.mix([r.tone(0.25, "sine", 1900, "l", 0.3), r.tone(0.2, "sine", 2950, "l", 0.15)]), 0.36)
    r.finish(r.mix([swish, clink]))
    return r


def eating():
    # Munch munch: soft low chews with a little crunch on each.
    r = Recipe()
    chews = []
    for i, d in enumerate((0.0, 0.3, 0.6, 0.9)):
        nom = r.tone(0.14, "sine", "%d:%d" % (260 + 20 * i, 180), "q", 0.6)
        bite = r.noise(0.06, "brownnoise", ["highpass", 1200, "fade", "q", 0, 0.06, 0.05], 0.5)
        chews.append(r.later(r.mix([nom, bite]), d))
    r.finish(r.mix(chews))
    return r


def pour():
    # Oil from the bottle: glugs, then the first hiss in the hot pan.
    r = Recipe()
    glugs = [r.later(r.tone(0.1, "sine", "%d:%d" % (300 + 30 * i, 520 + 30 * i), "q", 0.5), 0.16 * i)
             for i in range(4)]
    hiss = r.later(r.noise(0.8, "whitenoise", ["highpass", 2500, "lowpass", 9000, "fade", "h", 0.2, 0.8, 0.4], 0.3),
                   0.45)
    r.finish(r.mix(glugs + [hiss]))
    return r


def sizzle():
    # A piece of meat in the pan: a crackling sizzle that dies down.
    r = Recipe()
    hiss = r.noise(1.0, "whitenoise", ["highpass", 3000, "tremolo", 23, 60, "fade", "q", 0.01, 1.0, 0.6], 0.5)
    pops = [r.later(r.noise(0.015, "whitenoise", ["highpass", 1500], 0.6), d) for d in (0.1, 0.27, 0.4, 0.62)]
    r.finish(r.mix([hiss] + pops), -7)
    return r


def cash():
    # The till: the drawer rolls out, then the bell, ka-ching.
    r = Recipe()
    drawer = r.noise(0.18, "brownnoise", ["bandpass", 800, 600, "fade", "q", 0.01, 0.18, 0.06], 0.7)
    bell = r.later(r.mix([r.tone(0.7, "sine", 2093, "l", 0.4), r.tone(0.5, "sine", 3136, "l", 0.25),
                          r.tone(0.4, "sine", 5274, "l", 0.1)]), 0.16)
    coins = [r.later(r.tone(0.08, "sine", f_, "l", 0.2), d) for f_, d in ((4200, 0.05), (3800, 0.11))]
    r.finish(r.mix([drawer, bell] + coins))
    return r


def recipes():
    out = {
        "restaurant-scene/knife-cut.mp3": knife(),
        "restaurant-scene/cheese-rub.mp3": grate(),
        "restaurant-scene/drag-pieces-of-veg.mp3": slide(),
        "restaurant-scene/eat2.mp3": eating(),
        "restaurant-scene/oil-drop.mp3": pour(),
        "restaurant-scene/when-cutted-piece-show.mp3": sizzle(),
        "restaurant-scene/cash-to-owner.mp3": cash(),
    }
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays: every sound it makes (tools/placeholder_sounds.py writes silent stand-ins).
SOUNDS = sorted(recipes())
