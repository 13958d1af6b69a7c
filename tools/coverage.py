#!/usr/bin/env python3
"""What is still placeholder art: for each level (and the menus, the photo scene and
the grown-up check) the pictures the game would draw as labelled boxes because no
drawing makes them, and the sounds that are silence because no recipe makes them.

    tools/coverage.py            # the list, scene by scene
    tools/coverage.py --check    # the same; exits 1 when a scene of DRAWN has any left

A scene's pictures are the ones its generator names (its scenes.py merges them into
assets/pictures.json) and the ones its code names as "....png"; its sounds are the
ones its sounds.py lists and its code names as "sounds/...". A picture is drawn when
tools/art.py has a drawing of it; a sound is real when tools/sounds.py has a recipe.
Code that paints its own boxes (drawBox) counts as placeholder art too.

The voice lines are checked by ear: each file, shifted back by its speaker's register
to 16 kHz mono, goes through the recogniser (pocketsphinx), which must find 85 % of
the pack's listed words overall and 60 % in every folder of the pack (words matched in
order); and every line stays within 2 dB of the others' loudness, unclipped.

    tools/coverage.py --placeholders  # only the placeholder part
    tools/coverage.py --voice         # only the voice part
"""
import contextlib
import glob
import io
import concurrent.futures
import json
import math
import os
import re
import runpy
import shutil
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)

# The scenes whose art is finished: nothing of theirs may be a box or silence.
# An art helper adds a scene here when its last picture and sound are in.
DRAWN = [
    "menus",
    "levels/morning",
    "beauty/spa",
    "beauty/makeup",
    "beauty/dressup",
    "beauty/photo",
    "grown-up check",
    "levels/cleaning",
    "levels/stocking",
    "levels/cashier",
    "levels/arranging",
    "levels/snacks",
    "levels/closing",
]

# Scenes outside the level folders: name -> (generator or None, code, sounds module or None).
OTHERS = {
    "menus": ("tools/menu_scenes.py", "menus/*.cpp", None),
    "grown-up check": (None, "bridge/grown_up_check.cpp", None),
}

PICTURE = re.compile(r'"([^"\s]+\.png)"')
SOUND = re.compile(r'"sounds/([^"\s]+\.(?:mp3|wav))"')


def scenes():
    """name -> (generator path or None, code glob, sounds.py path or None)."""
    out = {}
    for sub in ("levels", "beauty"):
        for d in sorted(glob.glob(os.path.join(ROOT, sub, "*", ""))):
            folder = os.path.relpath(d, ROOT).rstrip("/")
            if folder.endswith("/tests"):
                continue
            gen = os.path.join(folder, "scenes.py")
            snd = os.path.join(folder, "sounds.py")
            if not os.path.exists(os.path.join(ROOT, gen)) and not glob.glob(os.path.join(d, "*.cpp")):
                continue
            out[folder] = (gen if os.path.exists(os.path.join(ROOT, gen)) else None, folder + "/*.cpp",
                           snd if os.path.exists(os.path.join(ROOT, snd)) else None)
    out.update(OTHERS)
    return out


def generator_pictures(gen):
    """The pictures a generator hands to scenegen.run, got by running it with run
    swapped for a recorder (nothing is written)."""
    import scenegen
    seen = {}

    def record(scenes, pictures, autoplay=None):
        seen.update(pictures)
        return 0
    real, real_tour = scenegen.run, scenegen.tour
    scenegen.run = record
    scenegen.tour = lambda *a, **k: {}  # the tour parts are not pictures
    old_argv = sys.argv
    try:
        sys.argv = [gen, "--check"]
        with contextlib.redirect_stdout(io.StringIO()):
            try:
                runpy.run_path(os.path.join(ROOT, gen), run_name="__main__")
            except SystemExit:
                pass
    finally:
        scenegen.run, scenegen.tour = real, real_tour
        sys.argv = old_argv
    return set(seen)


def listed_sounds(path):
    return set(runpy.run_path(os.path.join(ROOT, path)).get("SOUNDS", []))


def coverage():
    """name -> (boxed pictures, silent sounds, code that paints boxes)."""
    import art
    import sounds
    drawn = set(art.DRAWINGS)
    with contextlib.redirect_stdout(io.StringIO()):
        made = set(sounds.recipes())
    with open(os.path.join(ROOT, "assets", "pictures.json")) as fh:
        known = set(json.load(fh))
    out = {}
    for name, (gen, code, snd) in scenes().items():
        pics = generator_pictures(gen) if gen else set()
        heard = listed_sounds(snd) if snd else set()
        boxes = []
        for path in sorted(glob.glob(os.path.join(ROOT, code))):
            with open(path) as fh:
                src = fh.read()
            pics |= {p for p in PICTURE.findall(src) if p in known}
            heard |= set(SOUND.findall(src))
            if "drawBox(" in src:
                boxes.append(os.path.relpath(path, ROOT))
        out[name] = (sorted(pics - drawn), sorted(heard - made), boxes)
    return out


# The recogniser and what it needs, each with the Debian package it comes in.
SPHINX_MODEL = "/usr/share/pocketsphinx/model/en-us"
VOICE_TOOLS = {"pocketsphinx_continuous": "pocketsphinx", "rubberband": "rubberband-cli", "sox": "sox",
               "lame": "lame"}
OVERALL, PER_FOLDER = 0.85, 0.60
LOUDNESS_SPREAD_DB = 2.0


# One word spelt two ways, the way our lines spell it and the recogniser's.
SPELLINGS = {"colour": "color", "hurray": "hooray", "make-up": "makeup", "i'm": "i am"}


def words_of(text):
    words = " ".join(SPELLINGS.get(w, w) for w in re.findall(r"[a-z'-]+", text.lower()))
    return words.replace("-", " ").split()


def in_order(listed, heard):
    """How many of the listed words the recogniser heard, in their order (the longest
    common subsequence of the two)."""
    row = [0] * (len(heard) + 1)
    for w in listed:
        prev = 0
        for j, h in enumerate(heard, 1):
            prev, row[j] = row[j], prev + 1 if w == h else max(row[j], row[j - 1])
    return row[-1]


def run(args, cwd):
    done = subprocess.run(args, cwd=cwd, capture_output=True, text=True)
    if done.returncode:
        raise SystemExit("coverage: %s failed:\n%s" % (" ".join(args), done.stderr))
    return done


def listen(line):
    """(words heard, RMS dB of the speech, peak dB) of one voice file."""
    path = os.path.join(ROOT, "assets", line.path)
    with tempfile.TemporaryDirectory() as tmp:
        run(["lame", "--decode", "--quiet", path, "decoded.wav"], tmp)
        said = "decoded.wav"
        if line.register.semitones:
            run(["rubberband", "-q", "-3", "-F", "-p", str(-line.register.semitones), said, "back.wav"], tmp)
            said = "back.wav"
        run(["sox", "-R", said, "-r", "16000", "-c", "1", "-b", "16", "heard.wav"], tmp)
        hyp = run(["pocketsphinx_continuous", "-infile", "heard.wav", "-logfn", os.devnull, "-remove_silence", "no",
                   "-hmm", os.path.join(SPHINX_MODEL, "en-us"), "-lm", os.path.join(SPHINX_MODEL, "en-us.lm.bin"),
                   "-dict", os.path.join(SPHINX_MODEL, "cmudict-en-us.dict")], tmp).stdout
        # Loudness of the speech itself: the silence around it (and a following line's wait) left out.
        run(["sox", "-R", "decoded.wav", "speech.wav", "silence", "1", "0.02", "1%", "reverse", "silence", "1", "0.02",
             "1%", "reverse"], tmp)
        stat = run(["sox", "speech.wav", "-n", "stat"], tmp).stderr
    value = {k.strip(): v for k, _, v in (r.partition(":") for r in stat.splitlines())}
    peak = max(abs(float(value["Maximum amplitude"])), abs(float(value["Minimum amplitude"])))
    return words_of(hyp), 20 * math.log10(max(float(value["RMS     amplitude"]), 1e-9)), 20 * math.log10(peak)


def voice_report():
    """Prints the recogniser's figure per folder and each line's loudness out of line;
    returns the list of failures."""
    import voicekit
    lacking = ["%s (Debian package %s)" % (t, p) for t, p in sorted(VOICE_TOOLS.items()) if not shutil.which(t)]
    if not os.path.isdir(SPHINX_MODEL):
        lacking.append("the recogniser's English model (Debian package pocketsphinx-en-us)")
    if lacking:
        print("coverage: cannot check the voice, missing " + ", ".join(lacking) + "; scripts/bootstrap installs them")
        return ["voice"]
    lines = sorted(voicekit.all_lines(), key=lambda x: x.path)
    with concurrent.futures.ThreadPoolExecutor(3) as pool:
        heard = list(pool.map(listen, lines))
    failed = []
    folders = {}
    for line, (words, _, _) in zip(lines, heard):
        listed = words_of(line.words)
        got = folders.setdefault(os.path.dirname(line.path), [0, 0])
        got[0] += in_order(listed, words)
        got[1] += len(listed)
        if in_order(listed, words) < len(listed):
            print("    heard:   %s: %r for %r" % (line.path, " ".join(words), line.words))
    for folder, (found, listed) in sorted(folders.items()):
        ok = found >= PER_FOLDER * listed
        print("voice %-36s %3d of %3d words heard (%3.0f %%)%s" % (folder, found, listed, 100.0 * found / listed,
                                                                   "" if ok else ", under 60 %"))
        if not ok:
            failed.append(folder)
    found, listed = (sum(v[i] for v in folders.values()) for i in (0, 1))
    print("voice %-36s %3d of %3d words heard (%3.0f %%)" % ("all", found, listed, 100.0 * found / listed))
    if found < OVERALL * listed:
        failed.append("the voice as a whole (under 85 %)")
    levels = sorted(rms for _, rms, _ in heard)
    middle = levels[len(levels) // 2]
    for line, (_, rms, peak) in zip(lines, heard):
        if abs(rms - middle) > LOUDNESS_SPREAD_DB or peak > -0.1:
            print("    loudness: %s: %.1f dB RMS, peak %.1f dB (the lines' median %.1f dB)"
                  % (line.path, rms, peak, middle))
            failed.append(line.path)
    print("voice loudness: %.1f to %.1f dB RMS, median %.1f dB" % (levels[0], levels[-1], middle))
    return failed


def placeholder_report():
    report = coverage()
    unknown = [n for n in DRAWN if n not in report]
    failed = list(unknown)
    for name, (pics, silent, boxes) in report.items():
        left = len(pics) + len(silent) + len(boxes)
        mark = "drawn" if name in DRAWN else "in progress"
        print("%-16s %-11s %3d boxed pictures, %2d silent sounds%s"
              % (name, mark, len(pics), len(silent), ", boxes painted in " + " ".join(boxes) if boxes else ""))
        if name in DRAWN and left:
            failed.append(name)
            for p in pics:
                print("    box:     " + p)
            for s in silent:
                print("    silence: sounds/" + s)
    for n in unknown:
        print("coverage: %s is listed as drawn but is no scene" % n)
    return failed


def main(argv):
    both = "--voice" not in argv and "--placeholders" not in argv
    failed = []
    if both or "--placeholders" in argv:
        failed += placeholder_report()
    if both or "--voice" in argv:
        failed += voice_report()
    if "--check" in argv and failed:
        print("coverage: placeholder art or voice out of line in " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
