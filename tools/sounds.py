#!/usr/bin/env python3
"""Makes our sounds: every effect of the menus, the popups and the background tune,
and each level's own (its folder's sounds.py: levels/*/sounds.py, beauty/*/sounds.py,
with a recipes() giving name -> recipe), synthesised with sox and encoded to MP3 with
lame on the kit in tools/soundkit.py. Voice lines are short friendly chimes (no speech).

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

import level_folders
import music
from soundkit import Recipe, chime, click, fanfare, maker_jingle, pop, voice_chime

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
    for i in range(13):
        out["expressions/%d.mp3" % i] = voice_chime(i)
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
            if step[0] == "write":  # a file the next steps read (the music's notes)
                with open(os.path.join(tmp, step[1]), "wb") as fh:
                    fh.write(bytes.fromhex(step[2]))
                continue
            subprocess.run(step, cwd=tmp, check=True, stdout=subprocess.DEVNULL)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        if dest.endswith(".wav"):
            # The game names some effects as WAV: those stay PCM (22.05 kHz keeps them small).
            subprocess.run(["sox", os.path.join(tmp, final), "-r", "22050", "-b", "16", "-c", "1", dest], check=True)
        else:
            subprocess.run(lame + [os.path.join(tmp, final), dest], check=True)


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
    for tool in ("sox", "lame", "fluidsynth"):
        if not shutil.which(tool):
            raise SystemExit("sounds: %s is missing (scripts/bootstrap installs it)" % tool)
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
