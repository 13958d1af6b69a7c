"""Level 1's sounds: the alarm, the shower, the dryer, breakfast (gulps, the swish of
a dragged plate, crunching, clinking) and her voice lines (lines.tsv), made by tools/sounds.py on
tools/soundkit.py. Names are relative to assets/sounds/.
"""
import voicekit
from soundkit import Recipe, voice_chime


def alarm():
    # Loops: a bell ringing fast for 0.8 s, then a short breath; soft edges, no buzz.
    r = Recipe()
    ring = r.mix([r.tone(0.8, "triangle", 1480, vol=0.5), r.tone(0.8, "sine", 2960, vol=0.25)])
    ring = r.sox([ring], ["tremolo", 24, 95, "lowpass", 4000, "fade", "q", 0.01, 0.8, 0.05])
    r.finish(r.join([ring, r.silence(0.35)]), -8)
    return r


def water():
    # Loops: a soft rush with bubbles; 2 s holds a whole number of ripples.
    r = Recipe()
    rush = r.noise(2.0, "pinknoise", ["band", 1600, 1400, "tremolo", 6, 25], 0.6)
    bubbles = [r.later(r.tone(0.05, "sine", "%d:%d" % (500 + 90 * i, 1100 + 120 * i), "q", 0.25), d)
               for i, d in enumerate((0.2, 0.55, 0.9, 1.3, 1.62))]
    r.finish(r.sox(["-m", rush] + bubbles, ["trim", 0, 2.0]), -9)
    return r


def blower():
    # Loops: the rush of air and the motor's hum.
    r = Recipe()
    air = r.noise(2.0, "brownnoise", ["highpass", 300, "lowpass", 3500], 0.7)
    hum = r.mix([r.tone(2.0, "sine", 150, vol=0.2), r.tone(2.0, "sine", 300, vol=0.08)])
    r.finish(r.mix([air, hum]), -9)
    return r


def gulps():
    r = Recipe()
    r.finish(r.mix([r.later(r.tone(0.12, "sine", "420:180", "q", 0.8), d) for d in (0.0, 0.35, 0.7)]))
    return r


def swish():
    r = Recipe()
    r.finish(r.noise(0.3, "whitenoise", ["highpass", 2500, "lowpass", 7000, "fade", "h", 0.1, 0.3, 0.18], 0.5))
    return r


def crunch():
    r = Recipe()
    bites = [r.later(r.noise(0.09, "brownnoise", ["highpass", 900, "tremolo", 60, 80, "fade", "l", 0, 0.09,
                                                      0.08], 0.9), d) for d in (0.0, 0.24, 0.48)]
    r.finish(r.mix(bites))
    return r


def clink():
    r = Recipe()
    parts = []
    for d in (0.0, 0.16):
        parts += [r.later(r.tone(0.3, "sine", f_, "l", v), d) for f_, v in ((2400, 0.35), (3720, 0.2), (5310, 0.1))]
    r.finish(r.mix(parts))
    return r



def recipes():
    out = {
        "girl-awake-up/alarm-clock.mp3": alarm(),
        "girl-awake-up/water-through-on-face.mp3": water(),
        "girl-awake-up/dryer.mp3": blower(),
        "girl-awake-up/drink.mp3": gulps(),
        "girl-awake-up/food-dragged.mp3": swish(),
        "girl-awake-up/girl-eating.mp3": crunch(),
        "girl-awake-up/plates-dragged.mp3": clink(),
        "girl-awake-up/expressions0.mp3": voice_chime(13),
    }
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays: every sound it makes (tools/placeholder_sounds.py writes silent stand-ins).
SOUNDS = sorted(recipes())
