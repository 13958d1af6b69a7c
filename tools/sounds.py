#!/usr/bin/env python3
"""Makes our sounds: every effect of the menus, the popups and the background tune,
and each level's own (its folder's sounds.py: levels/*/sounds.py, beauty/*/sounds.py,
with a recipes() giving name -> recipe), synthesised with sox and encoded to MP3 with
lame on the kit in tools/soundkit.py. The voice lines are spoken by Festival from the
table of lines beside each sounds.py (lines.tsv, tools/lines.tsv for the idle lines), on
tools/voicekit.py.

    tools/sounds.py            # remakes the sounds whose recipe changed
    tools/sounds.py --check    # exits 1 when a sound is stale (needs neither tool)
    tools/sounds.py --root DIR # works on another checkout
    tools/sounds.py --lines    # every spoken line: path, speaker, semitones, words

A recipe is the list of sox commands that makes the sound; art/sounds.json remembers
the hash of each recipe and of the MP3 it made, so an edited recipe or a file
replaced by hand shows as stale. Names are relative to assets/sounds/.
"""
import array
import concurrent.futures
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import level_folders
import music
import voicekit
from soundkit import Recipe, chime, click, fanfare, maker_jingle, pop

LAME = ["lame", "--quiet", "-m", "m", "-b", "64", "-q", "2"]


def recipes():
    out = {
        "selection.mp3": click(),
        "popup-come.mp3": pop(),
        "completion.mp3": chime([12, 16, 19, 24], step=0.08, ring=0.6),
        "congratulation.mp3": fanfare([0, 4, 7, 9], [12, 16, 19]),
        "congratulation2.mp3": fanfare([7, 12], [16, 19, 24], step=0.12),
        "welcome.mp3": chime([7, 12, 16], step=0.16, ring=0.6, vol=0.4),
        "allPubSounds/harbingale.mp3": maker_jingle(),
        # Under the voice all day, and a large part of the browser's first load: at a
        # speech bitrate (mono, 16 kHz), well below the voice. An average bitrate, since
        # only then does lame mark its delay and padding for a loop without a gap.
        "bg.mp3": music.background(Recipe(), rate=["--abr", "24"]),
    }
    out.update(voicekit.recipes(__file__))
    # A sound made twice would be made from whichever recipe came last: refuse it.
    for folder, module in level_folders.modules("sounds"):
        if not hasattr(module, "recipes"):
            continue
        theirs = module.recipes()
        twice = sorted(set(out) & set(theirs))
        if twice:
            raise SystemExit("sounds: %s/sounds.py makes %s, made already" % (folder, ", ".join(twice)))
        out.update(theirs)
    return out


def recipe_hash(r):
    return hashlib.sha256(json.dumps([r.steps, LAME]).encode()).hexdigest()


def file_hash(path):
    try:
        with open(path, "rb") as fh:
            return hashlib.sha256(fh.read()).hexdigest()
    except FileNotFoundError:
        return None


def stat(path):
    """sox's stat of a WAV: name -> value (RMS amplitude, Maximum amplitude, ...)."""
    err = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True).stderr
    out = {}
    for row in err.splitlines():
        key, _, value = row.partition(":")
        try:
            out[key.strip()] = float(value)
        except ValueError:
            pass
    return out


def db(amplitude):
    return 20 * math.log10(max(amplitude, 1e-9))


def speech_span(path, floor_db=-40.0, margin=0.03):
    """(start, end) in seconds of the speech in a 16-bit mono WAV: from the first to the
    last 5 ms with a peak within floor_db of the loudest, and a margin either side, so
    a soft first sound or a last "t" after its pause is kept."""
    with wave.open(path) as w:
        rate, data = w.getframerate(), array.array("h", w.readframes(w.getnframes()))
    step = max(1, rate // 200)
    peaks = [max(map(abs, data[i:i + step])) for i in range(0, len(data), step)]
    floor = max(peaks, default=0) * 10 ** (floor_db / 20)
    loud = [i for i, p in enumerate(peaks) if p > floor]
    if not loud:
        raise SystemExit("sounds: %s is silence: the synthesiser said nothing" % path)
    length = len(data) / rate
    return max(0.0, loud[0] * step / rate - margin), min(length, (loud[-1] + 1) * step / rate + margin)


def even(tmp, src, dest, rms_db, ceiling_db):
    # The speech cut from its silence, then one gain for the whole line: its RMS to the
    # target. A line whose peaks would then clip stops the run rather than being made
    # quieter than the rest.
    start, end = speech_span(os.path.join(tmp, src))
    subprocess.run(["sox", "-R", src, "span.wav", "trim", "%.4f" % start, "=%.4f" % end], cwd=tmp, check=True)
    s = stat(os.path.join(tmp, "span.wav"))
    gain = rms_db - db(s["RMS     amplitude"])
    peak = db(max(s["Maximum amplitude"], -s["Minimum amplitude"])) + gain
    if peak > ceiling_db:
        raise SystemExit("sounds: %s would peak at %.1f dBFS once evened; soften it" % (dest, peak))
    subprocess.run(["sox", "-R", "span.wav", dest, "gain", "%.2f" % gain], cwd=tmp, check=True)


def after(tmp, first, line, dest, gap):
    # The line, delayed by the length of the one it follows and a breath.
    wait = float(subprocess.run(["soxi", "-D", first], cwd=tmp, capture_output=True, text=True,
                                check=True).stdout) + gap
    subprocess.run(["sox", "-R", line, dest, "pad", "%.3f" % wait, "0"], cwd=tmp, check=True)


def make(r, dest):
    with tempfile.TemporaryDirectory() as tmp:
        final = None
        lame = LAME
        for step in r.steps:
            if step[0] == "final":
                final = step[1]
                if len(step) > 2:  # a bitrate of its own, in lame's words
                    b = LAME.index("-b")
                    lame = LAME[:b] + step[2:] + LAME[b + 2:]
                continue
            if step[0] == "write":  # a file the next steps read (the music's notes, a line's words)
                with open(os.path.join(tmp, step[1]), "wb") as fh:
                    fh.write(bytes.fromhex(step[2]))
            elif step[0] == "even":
                even(tmp, *step[1:])
            elif step[0] == "after":
                after(tmp, *step[1:])
            else:
                # Quiet unless it fails: rubberband talks on standard error even with -q.
                done = subprocess.run(step, cwd=tmp, capture_output=True, text=True)
                if done.returncode:
                    raise SystemExit("sounds: %s failed for %s:\n%s" % (step[0], dest, done.stderr))
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        if dest.endswith(".wav"):
            # The game names some effects as WAV: those stay PCM (22.05 kHz keeps them small).
            subprocess.run(["sox", os.path.join(tmp, final), "-r", "22050", "-b", "16", "-c", "1", dest], check=True)
        else:
            subprocess.run(lame + [os.path.join(tmp, final), dest], check=True)


def missing_tools(recipes_):
    """What a run needs and lacks, each with the Debian package to install."""
    needs = {"sox": "sox", "lame": "lame", "fluidsynth": "fluidsynth"}
    for r in recipes_:
        needs.update(getattr(r, "needs", {}))
    out = ["%s (Debian package %s)" % (tool, pkg) for tool, pkg in sorted(needs.items()) if not shutil.which(tool)]
    if any(getattr(r, "needs", None) for r in recipes_):
        lang = voicekit.LANGUAGES[voicekit.LANGUAGE]
        if not os.path.isdir(lang["dir"]):
            out.append("Festival's voice %s (Debian package %s)" % (lang["voice"], lang["package"]))
    return out


def print_lines(sounds):
    """Every spoken line of the pack, one a row; a voice file of the pack (or one a
    recipe makes) with no line stops it."""
    lines = voicekit.all_lines()
    listed = {line.name for line in lines}
    on_disk = [os.path.relpath(os.path.join(d, f), sounds) for d, _, files in os.walk(sounds) for f in files]
    unspoken = sorted(n for n in set(recipes()) | set(on_disk) if voicekit.is_voice_file(n) and n not in listed)
    if unspoken:
        raise SystemExit("sounds: voice files without a line in a lines.tsv: " + ", ".join(unspoken))
    for line in sorted(lines, key=lambda x: x.path):
        print("%s\t%s\t%d\t%s" % (line.path, line.speaker, line.register.semitones, line.words))
    return 0


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if "--root" in argv:
        root = argv[argv.index("--root") + 1]
    sounds = os.path.join(root, "assets", "sounds")
    if "--lines" in argv:
        return print_lines(sounds)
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
    lacking = missing_tools([wanted[n] for n in stale])
    if lacking:
        raise SystemExit("sounds: missing %s; scripts/bootstrap installs them" % ", ".join(lacking))
    if "bg.mp3" in stale and not os.path.isfile(music.SOUNDFONT):
        raise SystemExit("sounds: the music's soundfont %s is missing (Debian's %s; scripts/bootstrap installs it)"
                         % (music.SOUNDFONT, music.SOUNDFONT_PACKAGE))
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
