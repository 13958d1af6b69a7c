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
"""
import contextlib
import glob
import io
import json
import os
import re
import runpy
import sys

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


def main(argv):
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
    if "--check" in argv and failed:
        print("coverage: placeholder art left in " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
