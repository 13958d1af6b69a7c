"""Level 10's sounds (closing the shop): the light switch, the paint of the board, the
jingling keys, the pump, the sponge, the bicycle horn, the balloons, the last fanfare
and the voice lines (lines.tsv), made by tools/sounds.py on tools/soundkit.py. Names are relative
to assets/sounds/.
"""
import voicekit
from soundkit import Recipe, fanfare


def switch_off():
    # A switch clicked off: two clacks and a small falling tone, the light going out.
    r = Recipe()
    clack = [r.later(r.noise(0.025, "whitenoise", ["bandpass", 2500, 800, "fade", "q", 0, 0.025, 0.02], 0.8), d)
             for d in (0.0, 0.05)]
    down = r.later(r.tone(0.28, "sine", "900:260", "q", 0.5), 0.06)
    r.finish(r.mix(clack + [down]))
    return r


def paint():
    # The board takes its colour: a brush's wet swish and a round bloop.
    r = Recipe()
    swish = r.noise(0.3, "pinknoise", ["bandpass", 1400, 900, "fade", "h", 0.08, 0.3, 0.15], 0.6)
    bloop = r.later(r.tone(0.2, "sine", "300:620", "q", 0.7), 0.12)
    r.finish(r.mix([swish, bloop]))
    return r


def keys_jingle():
    # A bunch of keys shaken: quick metallic tinkles at odd, high partials.
    r = Recipe()
    parts = []
    for i, (d, f_) in enumerate(((0.0, 3100), (0.07, 4150), (0.13, 3600), (0.21, 4700), (0.27, 3350), (0.36, 4400))):
        parts.append(r.later(r.tone(0.16, "sine", f_, "l", 0.3), d))
        parts.append(r.later(r.tone(0.1, "sine", f_ * 1.51, "l", 0.12), d))
    r.finish(r.mix(parts), -6)
    return r


def pump():
    # Three strokes of a hand pump: a rush of air on each push, higher as the tyre fills.
    r = Recipe()
    strokes = []
    for i in range(3):
        air = r.noise(0.34, "whitenoise", ["bandpass", 900 + 350 * i, 500, "fade", "q", 0.12, 0.34, 0.1], 0.7)
        squeak = r.tone(0.1, "sine", "%d:%d" % (500 + 80 * i, 640 + 80 * i), "q", 0.15)
        strokes.append(r.later(r.mix([air, squeak]), 0.5 * i))
    r.finish(r.mix(strokes))
    return r


def sponge():
    # Scrubbing with a wet sponge: squelchy noise that goes back and forth.
    r = Recipe()
    scrub = r.noise(0.9, "brownnoise", ["highpass", 500, "lowpass", 3000, "tremolo", 5, 90], 0.9)
    squish = [r.later(r.tone(0.08, "sine", "700:350", "q", 0.3), d) for d in (0.1, 0.5)]
    r.finish(r.sox(["-m", scrub] + squish, ["fade", "q", 0.05, 0.9, 0.2]), -7)
    return r


def horn():
    # A bicycle's bulb horn, honk honk: a buzzy low note bending up, through a narrow band.
    r = Recipe()
    honks = [r.later(r.tone(0.16, "square", "330:400", "q", 0.4, ["bandpass", 900, 400]), d) for d in (0.0, 0.24)]
    r.finish(r.mix(honks))
    return r


def balloons():
    # The balloons rise: a soft whoosh upward and a few light pops among them.
    r = Recipe()
    rise = r.tone(0.9, "sine", "300:900", "h", 0.35)
    air = r.noise(0.9, "pinknoise", ["highpass", 1500, "fade", "h", 0.3, 0.9, 0.4], 0.25)
    pops = [r.later(r.tone(0.06, "sine", "%d:%d" % (500 + 150 * i, 1300 + 200 * i), "q", 0.6), 0.35 + 0.16 * i)
            for i in range(4)]
    r.finish(r.mix([rise, air] + pops))
    return r


def recipes():
    out = {
        "closing-shop/button-turn-off.mp3": switch_off(),
        "closing-shop/board-colour-change.mp3": paint(),
        "closing-shop/correct key-finding.mp3": keys_jingle(),
        "closing-shop/gas-pump.mp3": pump(),
        "closing-shop/cleaning-with-sponge.mp3": sponge(),
        "closing-shop/horn-colour-n-apply.mp3": horn(),
        "popUp/popups (1).mp3": balloons(),
        # The last sound of the day: a long fanfare, the shop shut, good night.
        "when-finalized.mp3": fanfare([0, 4, 7, 12, 16], [12, 16, 19, 24], step=0.16),
    }
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays: every sound it makes (tools/placeholder_sounds.py writes silent stand-ins).
SOUNDS = sorted(recipes())
