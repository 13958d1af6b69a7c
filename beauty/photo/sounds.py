"""The photo scene's sounds, with the camera the levels share: the shutter, the chime
of a saved photo and the soft "oh" of one that could not be saved, made by
tools/sounds.py on tools/soundkit.py. Names are relative to assets/sounds/.
"""
from soundkit import Recipe, chime

SOUNDS = [
    "camera.mp3",
    "photo/saved.mp3",
    "photo/not-saved.mp3",
]


def shutter():
    # Click-clack: the shutter opening and closing, a short whir of the film after.
    r = Recipe()
    clicks = [r.later(r.noise(0.025, "whitenoise", ["bandpass", f_, 1500, "fade", "q", 0, 0.025, 0.022], 0.9), d)
              for d, f_ in ((0.0, 3200), (0.07, 2400))]
    thump = r.tone(0.05, "sine", "220:120", "q", 0.5)
    whir = r.later(r.noise(0.18, "brownnoise", ["bandpass", 1200, 600, "tremolo", 40, 70, "fade", "q", 0.02, 0.18,
                                                  0.06], 0.35), 0.12)
    r.finish(r.mix(clicks + [thump, whir]), -5)
    return r


def oh_no():
    # Two soft notes going down, on a round low tone: not scary, just "oh".
    r = Recipe()
    a = r.tone(0.28, "triangle", 392.0, "t", 0.45)
    b = r.later(r.tone(0.42, "triangle", 311.13, "l", 0.45), 0.22)
    r.finish(r.mix([a, b]), -8)
    return r


def recipes():
    return {
        "camera.mp3": shutter(),
        "photo/saved.mp3": chime([7, 12, 19], step=0.09, ring=0.7, vol=0.4),
        "photo/not-saved.mp3": oh_no(),
    }
