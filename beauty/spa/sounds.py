"""Level 2's sounds (the spa): the soap's squish, the shower, the towel's rub, the
magic sparkle of the needle and of a new hair style, the hiss of the hair spray, the
snip of the scissors and her voice lines (lines.tsv), made by tools/sounds.py on
tools/soundkit.py. Names are relative to assets/sounds/.
"""
import voicekit
from soundkit import Recipe

SOUNDS = ["spa-scene/" + f for f in [
    "design-apply.mp3",
    "hand-shower.wav",
    "scissor-loop.mp3",
    "shower.mp3",
    "soap.mp3",
    "towel.mp3",
    "speaking/needle-use.mp3",
    "speaking/soap.mp3",
    "speaking/start.mp3",
    "speaking/when-strip-colour-change.mp3",
    "speaking/while-having-new-hairstyle.mp3",
]]


def squish():
    # Soap on wet skin: a wet squelch sliding up, and a few bubbles popping after it.
    r = Recipe()
    wet = r.noise(0.32, "brownnoise", ["bandpass", 600, 400, "bend", "0,700,0.3", "fade", "t", 0.03, 0.32, 0.12], 0.9)
    slide = r.tone(0.26, "sine", "180:420", "q", 0.35)
    pops = [r.later(r.tone(0.04, "sine", "%d:%d" % (700 + 160 * i, 1500 + 200 * i), "q", 0.3), 0.22 + 0.07 * i)
            for i in range(3)]
    r.finish(r.mix([wet, slide] + pops), -6)
    return r


def shower():
    # Loops: a full shower hissing on her head, with the patter of drops; 1.5 s, a
    # whole number of the rush's ripples.
    r = Recipe()
    hiss = r.noise(1.5, "whitenoise", ["highpass", 2200, "lowpass", 9000, "tremolo", 4, 15], 0.5)
    body = r.noise(1.5, "pinknoise", ["band", 900, 700], 0.5)
    patter = [r.later(r.noise(0.03, "whitenoise", ["bandpass", 3000 + 400 * (i % 3), 800, "fade", "q", 0, 0.03, 0.025],
                              0.5), d) for i, d in enumerate((0.1, 0.34, 0.52, 0.77, 0.95, 1.18, 1.36))]
    r.finish(r.sox(["-m", hiss, body] + patter, ["trim", 0, 1.5]), -10)
    return r


def rub():
    # A soft towel rubbed to and fro: two fluffy swishes.
    r = Recipe()
    strokes = [r.later(r.noise(0.22, "pinknoise", ["lowpass", 2400, "highpass", 250, "fade", "h", 0.08, 0.22, 0.1],
                               0.8), d) for d in (0.0, 0.26)]
    r.finish(r.mix(strokes), -7)
    return r


def sparkle():
    # Magic: a quick run up the bells with a shimmer of high notes.
    r = Recipe()
    notes = [12, 16, 19, 24, 28]
    parts = [r.later(r.bell(0.5, 523.2511 * 2 ** (n / 12.0), 0.35), 0.06 * i) for i, n in enumerate(notes)]
    shimmer = r.noise(0.6, "whitenoise", ["highpass", 7000, "tremolo", 22, 90, "fade", "q", 0.05, 0.6, 0.4], 0.15)
    r.finish(r.mix(parts + [r.later(shimmer, 0.1)]), -6)
    return r


def spray_loop():
    # Loops: the spray's psst-psst, four puffs in 2 s.
    r = Recipe()
    puffs = [r.later(r.noise(0.28, "whitenoise", ["highpass", 3500, "lowpass", 11000, "fade", "t", 0.02, 0.28, 0.14],
                             0.7), 0.5 * i) for i in range(4)]
    r.finish(r.sox(["-m"] + puffs + [r.silence(2.0)], ["trim", 0, 2.0]), -8)
    return r


def snip_loop():
    # Loops: snip, snip: the blades' metallic click and ring, twice a second.
    r = Recipe()
    parts = []
    for d in (0.0, 0.5):
        parts.append(r.later(r.noise(0.03, "whitenoise", ["bandpass", 4500, 2000, "fade", "q", 0, 0.03, 0.028], 0.9), d))
        parts.append(r.later(r.tone(0.12, "sine", 3300, "l", 0.18), d))
        parts.append(r.later(r.noise(0.02, "whitenoise", ["bandpass", 6000, 2000, "fade", "q", 0, 0.02, 0.018], 0.6),
                             d + 0.09))
    r.finish(r.sox(["-m"] + parts + [r.silence(1.0)], ["trim", 0, 1.0]), -7)
    return r


def recipes():
    out = {
        "spa-scene/soap.mp3": squish(),
        "spa-scene/shower.mp3": shower(),
        "spa-scene/towel.mp3": rub(),
        "spa-scene/design-apply.mp3": sparkle(),
        "spa-scene/hand-shower.wav": spray_loop(),
        "spa-scene/scissor-loop.mp3": snip_loop(),
    }
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out
