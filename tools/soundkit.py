"""The sound kit of tools/sounds.py: the Recipe builder (sox steps: tones, bells,
noise, mixing) and the voices the menus and every level share: chimes, her little
chimes, the click, the pop, the fanfares and the maker's jingle (the music is music.py).
A level's own recipes are in its folder's sounds.py, built on this.
"""

RATE = "44100"

# Pentatonic steps above C5 for the chimes (semitones): every pair of them sounds sweet.
SCALE = [0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24]


def hz(semitones_from_c5):
    return 523.2511 * 2 ** (semitones_from_c5 / 12.0)


class Recipe:
    """sox steps writing numbered WAVs in a scratch folder; the last one is the sound."""

    def __init__(self):
        self.steps = []
        self.n = 0

    def _out(self):
        self.n += 1
        return "p%d.wav" % self.n

    def sox(self, inputs, effects, synth=None):
        out = self._out()
        args = ["sox", "-R"] + (["-n"] if synth is not None else inputs) + ["-r", RATE, "-c", "1", "-b", "16", out]
        if synth is not None:
            args += ["synth"] + [str(x) for x in synth]
        self.steps.append(args + [str(x) for x in effects])
        return out

    def tone(self, dur, kind, freq, decay=None, vol=0.5, extra=()):
        """One note: a fade-in of 5 ms and a decay over the rest (a bell when decay='l')."""
        fx = ["vol", vol]
        if decay:
            fx += ["fade", decay, 0.005, dur, dur - 0.005]
        return self.sox(None, fx + list(extra), synth=[dur, kind, freq])

    def bell(self, dur, freq, vol=0.5):
        """A soft bell: the note and a quiet partial a twelfth above, both dying away."""
        a = self.tone(dur, "sine", freq, "l", vol)
        b = self.tone(dur * 0.6, "sine", freq * 3, "l", vol * 0.18)
        return self.mix([a, b])

    def silence(self, dur):
        return self.sox(None, ["vol", 0], synth=[dur, "sine", 440])

    def noise(self, dur, kind, effects, vol=0.5):
        return self.sox(None, ["vol", vol] + list(effects), synth=[dur, kind])

    def later(self, part, delay):
        return self.sox([part], ["pad", delay]) if delay else part

    def mix(self, parts):
        return parts[0] if len(parts) == 1 else self.sox(["-m"] + parts, [])

    def join(self, parts):
        return self.sox(parts, [])

    def finish(self, part, level=-4, rate=()):
        """The last step: the sound itself, its peak at `level` dB (the quiet ones are
        the ones heard often or for long); `rate`, lame's options for another bitrate
        than the effects'."""
        out = self.sox([part], ["gain", "-n", level])
        self.steps.append(["final", out] + list(rate))


def chime(notes, step=0.11, ring=0.5, vol=0.45):
    """A few bell notes, one after the other, each ringing on."""
    r = Recipe()
    parts = [r.later(r.bell(ring, hz(n), vol), i * step) for i, n in enumerate(notes)]
    r.finish(r.mix(parts), -6)
    return r


def voice_chime(i):
    # Two or three notes, different for every i: the little sounds of her that are not words.
    a, b = SCALE[i % 6], SCALE[(i * 3 + 2) % 9 + 1]
    notes = [a, b] if i % 3 else [a, b, SCALE[min(b // 2 + 5, 10)]]
    return chime(notes, step=0.12, ring=0.45, vol=0.35)


def click():
    r = Recipe()
    r.finish(r.tone(0.07, "sine", "900:1700", "q", 0.7), -6)
    return r


def pop():
    r = Recipe()
    body = r.tone(0.14, "sine", "260:880", "q", 0.8)
    tick = r.noise(0.02, "whitenoise", ["highpass", 3000, "fade", "q", 0, 0.02, 0.018], 0.2)
    r.finish(r.mix([body, tick]))
    return r


def fanfare(notes, final, step=0.14, vol=0.4):
    """Quick rising notes, then a chord that rings out, with a sparkle on top."""
    r = Recipe()
    parts = [r.later(r.tone(step * 1.6, "triangle", hz(n), "q", vol), i * step) for i, n in enumerate(notes)]
    t = len(notes) * step
    for n in final:
        parts.append(r.later(r.tone(1.0, "triangle", hz(n), "l", vol * 0.7), t))
    for j, n in enumerate((24, 28, 31)):
        parts.append(r.later(r.bell(0.4, hz(n), 0.2), t + 0.08 * j))
    r.finish(r.mix(parts))
    return r


def maker_jingle():
    r = Recipe()
    chirps = [r.later(r.tone(0.09, "sine", "2200:3400", "q", 0.3), d) for d in (0.0, 0.14)]
    tune = [r.later(r.bell(0.6, hz(n), 0.45), 0.4 + 0.16 * i) for i, n in enumerate((4, 7, 12, 11, 12))]
    r.finish(r.mix(chirps + tune))
    return r
