#!/usr/bin/env python3
"""Makes our sounds: every effect of the menus and level 1 and the background tune,
synthesised with sox and encoded to MP3 with lame. Voice lines are short friendly
chimes (no speech).

    tools/sounds.py            # remakes the sounds whose recipe changed
    tools/sounds.py --check    # exits 1 when a sound is stale (needs neither tool)
    tools/sounds.py --root DIR # works on another checkout

A recipe is the list of sox commands that makes the sound; art/sounds.json remembers
the hash of each recipe and of the MP3 it made, so an edited recipe or a file
replaced by hand shows as stale. Names are relative to assets/sounds/.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

RATE = "44100"
LAME = ["lame", "--quiet", "-m", "m", "-b", "64", "-q", "2"]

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

    def finish(self, part, level=-4):
        """The last step: the sound itself, its peak at `level` dB (the quiet ones are
        the ones heard often or for long)."""
        out = self.sox([part], ["gain", "-n", level])
        self.steps.append(["final", out])


def chime(notes, step=0.11, ring=0.5, vol=0.45):
    """A few bell notes, one after the other, each ringing on."""
    r = Recipe()
    parts = [r.later(r.bell(ring, hz(n), vol), i * step) for i, n in enumerate(notes)]
    r.finish(r.mix(parts), -6)
    return r


def voice_chime(i):
    # Voice lines become chimes: two or three notes, different for every line.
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


def tune():
    """The background tune: a music box over a soft bass, 8 bars at 100 beats a
    minute (19.2 s), looping back to its start."""
    r = Recipe()
    beat = 0.6
    # I vi IV V, twice; the melody in eighths and quarters (None: a rest).
    chords = [0, -3, 5, 7] * 2
    melody = [
        (7, 1), (9, 0.5), (7, 0.5), (4, 1), (0, 1),
        (4, 1), (2, 0.5), (4, 0.5), (0, 2),
        (5, 1), (9, 1), (12, 1), (9, 1),
        (7, 1), (4, 1), (2, 2),
        (7, 1), (9, 0.5), (7, 0.5), (12, 1), (14, 1),
        (16, 1), (14, 0.5), (12, 0.5), (9, 2),
        (5, 1), (9, 1), (7, 1), (4, 1),
        (2, 1), (4, 1), (7, 1), (None, 1),
    ]
    notes = []
    for n, beats in melody:
        d = beats * beat
        # A pluck for the attack, a soft bell under it so the note sings on.
        notes.append(r.silence(d) if n is None else r.mix([r.tone(d, "pluck", hz(n), "l", 0.3), r.bell(d, hz(n), 0.2)]))
    top = r.join(notes)
    bass = []
    for root in chords:
        for b in range(2):
            f_ = hz(root - 24 + (7 if b else 0))
            bass.append(r.tone(2 * beat, "sine", f_, "l", 0.35))
    low = r.join(bass)
    pad = []
    for root in chords:
        pad.append(r.mix([r.tone(4 * beat, "triangle", hz(root + i), "h", 0.06) for i in (0, 4, 7)]))
    mid = r.join(pad)
    r.finish(r.sox(["-m", top, low, mid], ["trim", 0, 32 * beat]), -6)
    return r


def recipes():
    out = {
        "selection.mp3": click(),
        "popup-come.mp3": pop(),
        "completion.mp3": chime([12, 16, 19, 24], step=0.08, ring=0.6),
        "congratulation.mp3": fanfare([0, 4, 7, 9], [12, 16, 19]),
        "congratulation2.mp3": fanfare([7, 12], [16, 19, 24], step=0.12),
        "welcome.mp3": chime([7, 12, 16], step=0.16, ring=0.6, vol=0.4),
        "allPubSounds/harbingale.mp3": maker_jingle(),
        "bg.mp3": tune(),
        "girl-awake-up/alarm-clock.mp3": alarm(),
        "girl-awake-up/water-through-on-face.mp3": water(),
        "girl-awake-up/dryer.mp3": blower(),
        "girl-awake-up/drink.mp3": gulps(),
        "girl-awake-up/food-dragged.mp3": swish(),
        "girl-awake-up/girl-eating.mp3": crunch(),
        "girl-awake-up/plates-dragged.mp3": clink(),
        "girl-awake-up/expressions0.mp3": voice_chime(13),
    }
    for i in range(13):
        out["expressions/%d.mp3" % i] = voice_chime(i)
    speaking = ["dryer", "juice-taste", "start", "when-dragged-juice", "when-drop-water-on-girl",
                "when-girl-wake-up", "when-plates-dragged", "while-eating-food1", "while-eating-food2"]
    for i, name in enumerate(speaking):
        out["girl-awake-up/speaking/%s.mp3" % name] = voice_chime(14 + i)
    return out


def recipe_hash(r):
    return hashlib.sha256(json.dumps([r.steps, LAME]).encode()).hexdigest()


def file_hash(path):
    try:
        with open(path, "rb") as fh:
            return hashlib.sha256(fh.read()).hexdigest()
    except FileNotFoundError:
        return None


def make(r, dest):
    with tempfile.TemporaryDirectory() as tmp:
        final = None
        for step in r.steps:
            if step[0] == "final":
                final = step[1]
                continue
            subprocess.run(step, cwd=tmp, check=True)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        subprocess.run(LAME + [os.path.join(tmp, final), dest], check=True)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if "--root" in argv:
        root = argv[argv.index("--root") + 1]
    sounds = os.path.join(root, "assets", "sounds")
    manifest_path = os.path.join(root, "art", "sounds.json")
    try:
        with open(manifest_path) as fh:
            manifest = json.load(fh)
    except FileNotFoundError:
        manifest = {}
    wanted = recipes()
    stale = [n for n, r in sorted(wanted.items())
             if manifest.get(n, {}).get("recipe") != recipe_hash(r)
             or manifest[n].get("mp3") != file_hash(os.path.join(sounds, n))]
    gone = sorted(set(manifest) - set(wanted))
    if "--check" in argv:
        for n in stale:
            print("stale: %s: not made from its current recipe" % n)
        for n in gone:
            print("stale: %s: made, but no longer has a recipe" % n)
        return 1 if stale or gone else 0
    for tool in ("sox", "lame"):
        if not shutil.which(tool):
            raise SystemExit("sounds: %s is missing (scripts/bootstrap installs it)" % tool)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda n: make(wanted[n], os.path.join(sounds, n)), stale))
    for n in stale:
        manifest[n] = {"recipe": recipe_hash(wanted[n]), "mp3": file_hash(os.path.join(sounds, n))}
    for n in gone:
        del manifest[n]
    os.makedirs(os.path.dirname(manifest_path), exist_ok=True)
    with open(manifest_path, "w") as fh:
        fh.write("{\n" + ",\n".join(" %s: %s" % (json.dumps(k), json.dumps(v, sort_keys=True))
                                     for k, v in sorted(manifest.items())) + "\n}\n")
    print("sounds: %d of %d made" % (len(stale), len(wanted)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
