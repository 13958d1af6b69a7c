"""Level 5's sounds (cleaning the shop): the vacuum, the sponge, the brush on the bins,
the spray, a fruit thudding into the bin, the whoosh of something new arriving, her
sniff at a spoiled fruit, and her voice lines (lines.tsv). Made by tools/sounds.py on
tools/soundkit.py; names are relative to assets/sounds/.
"""
import voicekit
from soundkit import Recipe, hz


def vacuum():
    # Loops: the motor's hum and the rush of air, 2 s of whole cycles.
    r = Recipe()
    motor = r.mix([r.tone(2.0, "sawtooth", 120, vol=0.25, extra=["lowpass", 600]),
                   r.tone(2.0, "sine", 240, vol=0.15)])
    air = r.noise(2.0, "pinknoise", ["highpass", 900, "lowpass", 5000, "tremolo", 4, 20], 0.6)
    r.finish(r.mix([motor, air]), -9)
    return r


def brush():
    # Loops: quick strokes of stiff bristles, four in a second.
    r = Recipe()
    strokes = [r.later(r.noise(0.16, "whitenoise", ["band", 3500, 2000, "fade", "t", 0.04, 0.16, 0.1], 0.7), d)
               for d in (0.0, 0.25, 0.5, 0.75)]
    r.finish(r.sox(["-m", r.silence(1.0)] + strokes, ["trim", 0, 1.0]), -9)
    return r


def sponge():
    # Loops: a soft, wet squish back and forth with a few bubbles.
    r = Recipe()
    squish = [r.later(r.noise(0.3, "brownnoise", ["lowpass", 900, "tremolo", 18, 60, "fade", "h", 0.08, 0.3, 0.12],
                              0.9), d) for d in (0.0, 0.5)]
    bubbles = [r.later(r.tone(0.04, "sine", "%d:%d" % (700 + 80 * i, 1300 + 90 * i), "q", 0.2), d)
               for i, d in enumerate((0.18, 0.41, 0.7, 0.86))]
    r.finish(r.sox(["-m", r.silence(1.0)] + squish + bubbles, ["trim", 0, 1.0]), -9)
    return r


def spray():
    # Loops: two puffs of a spray bottle, "psst, psst".
    r = Recipe()
    puffs = [r.later(r.noise(0.22, "whitenoise", ["highpass", 4500, "fade", "q", 0.01, 0.22, 0.14], 0.8), d)
             for d in (0.0, 0.45)]
    r.finish(r.sox(["-m", r.silence(0.9)] + puffs, ["trim", 0, 0.9]), -8)
    return r


def into_bin():
    # A soft thud in the bin and the clack of its lid.
    r = Recipe()
    thud = r.tone(0.22, "sine", "180:55", "q", 0.9)
    rustle = r.noise(0.12, "brownnoise", ["lowpass", 1500, "fade", "q", 0, 0.12, 0.1], 0.5)
    clack = r.mix([r.tone(0.06, "square", 900, "q", 0.2), r.noise(0.04, "whitenoise", ["highpass", 2000], 0.3)])
    clack = r.later(clack, 0.3)
    r.finish(r.mix([thud, rustle, clack]), -5)
    return r


def new_item():
    # A whoosh that rises and a bright two-note ding: here it comes.
    r = Recipe()
    whoosh = r.noise(0.35, "pinknoise", ["sinc", "600-4000", "fade", "h", 0.15, 0.35, 0.15], 0.5)
    ding = [r.later(r.bell(0.5, hz(n), 0.35), 0.22 + 0.1 * i) for i, n in enumerate((12, 19))]
    r.finish(r.mix([whoosh] + ding), -6)
    return r


def sniff():
    # Two quick sniffs, then a wobbly "bleh" falling down: that smells bad!
    r = Recipe()
    sniffs = [r.later(r.noise(0.14, "pinknoise", ["band", 1800, 1200, "fade", "t", 0.1, 0.14, 0.02], 0.7), d)
              for d in (0.0, 0.22)]
    bleh = r.later(r.tone(0.45, "triangle", "330:150", "h", 0.4, extra=["tremolo", 9, 60]), 0.5)
    r.finish(r.mix(sniffs + [bleh]), -6)
    return r


def recipes():
    out = {
        "Cleaning-scene/vaccume-cleaning.mp3": vacuum(),
        "Cleaning-scene/cleaning-brush.mp3": brush(),
        "Cleaning-scene/cleaning-with-sponge.mp3": sponge(),
        "Cleaning-scene/hand-shower.wav": spray(),
        "Cleaning-scene/item-put-in-bin.mp3": into_bin(),
        "Cleaning-scene/new-item-come.mp3": new_item(),
        "Cleaning-scene/when-girl-smell-item.mp3": sniff(),
    }
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays: every sound it makes (tools/placeholder_sounds.py writes silent stand-ins).
SOUNDS = sorted(recipes())
