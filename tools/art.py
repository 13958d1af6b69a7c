#!/usr/bin/env python3
"""Draws our pictures: writes their SVG sources under art/ and renders them to the
PNGs the scene files name, under assets/ (rsvg-convert, then pngquant to keep them
small). A picture is drawn at the size assets/pictures.json gives its placeholder,
so swapping a box for a drawing never moves a tap target, and again from the same SVG
at twice that size beside it (NAME@2x.png), for screens of more than 1.5 times the
design size: the game picks one and keeps the picture's size in design units.

    tools/art.py            # rewrites the SVGs that changed and renders their PNGs
    tools/art.py --check    # exits 1 when an SVG or a PNG is stale (needs no renderer)
    tools/art.py --root DIR # works on another checkout (the tests use a copy)

art/rendered.json remembers, for every picture, the hash of the SVG it was rendered from
and of both PNGs: a source edited since, a PNG replaced by hand, a size that no longer
matches the placeholder (or twice it), or a picture nobody draws any more is stale.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import level_folders
from drawings import grown_up, menus

# The menus' drawings and every level folder's drawings.py; a picture drawn twice is a mistake.
DRAWINGS = {}
SIZES = {}  # pictures the scene files do not name (the window icon)
for where, module in [("tools/drawings/menus.py", menus), ("tools/drawings/grown_up.py", grown_up)] + [(f + "/drawings.py", m)
                                                             for f, m in level_folders.modules("drawings")]:
    twice = sorted(set(DRAWINGS) & set(module.DRAWINGS))
    if twice:
        raise SystemExit("art: %s draws %s, drawn already" % (where, ", ".join(twice)))
    DRAWINGS.update(module.DRAWINGS)
    SIZES.update(getattr(module, "SIZES", {}))


def jobs():
    """Renderers run side by side: JOBS of them (as make's), else one a core."""
    try:
        return max(1, int(os.environ.get("JOBS", "")))
    except ValueError:
        return os.cpu_count() or 1


def sha(data):
    if isinstance(data, str):
        data = data.encode()
    return hashlib.sha256(data).hexdigest()


# Each picture's renderings: the scale and the manifest's key for its PNG's hash.
SCALES = ((1, "png"), (2, "png2x"))


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return list(struct.unpack(">II", data[16:24]))


class Pack:
    def __init__(self, root):
        self.root = root
        self.art = os.path.join(root, "art")
        self.assets = os.path.join(root, "assets")
        self.manifest_path = os.path.join(self.art, "rendered.json")
        with open(os.path.join(self.assets, "pictures.json")) as fh:
            self.sizes = {k: v[:2] for k, v in json.load(fh).items()}
        self.sizes.update(SIZES)
        try:
            with open(self.manifest_path) as fh:
                self.manifest = json.load(fh)
        except FileNotFoundError:
            self.manifest = {}

    def svg_path(self, name):
        return os.path.join(self.art, os.path.splitext(name)[0] + ".svg")

    def png_path(self, name, scale=1):
        if scale != 1:
            name = "%s@%dx%s" % (os.path.splitext(name)[0], scale, os.path.splitext(name)[1])
        return os.path.join(self.assets, name)

    def size(self, name, scale=1):
        return [int(v) * scale for v in self.sizes[name]]

    def sources(self):
        """name -> SVG text, each drawn at its placeholder's size."""
        out = {}
        for name, draw in sorted(DRAWINGS.items()):
            if name not in self.sizes:
                raise SystemExit("art: %s is drawn but has no size in assets/pictures.json" % name)
            w, h = self.sizes[name]
            out[name] = draw(int(w), int(h))
        return out

    def read(self, path, mode="rb"):
        try:
            with open(path, mode) as fh:
                return fh.read()
        except FileNotFoundError:
            return None

    def problems(self, sources):
        """What is stale, one line each (empty: all fresh)."""
        out = []
        for name, text in sources.items():
            if self.read(self.svg_path(name), "r") != text:
                out.append("%s: its SVG source is not what the drawing code makes" % name)
                continue
            entry = self.manifest.get(name) or {}
            for scale, key in SCALES:
                png = self.read(self.png_path(name, scale))
                what = name if scale == 1 else "%s at %dx" % (name, scale)
                if png is None:
                    out.append("%s: not rendered" % what)
                elif entry.get("svg") != sha(text):
                    out.append("%s: rendered from an older SVG" % what)
                elif entry.get(key) != sha(png):
                    out.append("%s: the PNG is not the one rendered" % what)
                elif png_size(png) != self.size(name, scale):
                    out.append("%s: %s, but its placeholder is %s (times %d)" % (what, png_size(png), self.sizes[name], scale))
                else:
                    continue
                break
        for name in sorted(set(self.manifest) - set(sources)):
            out.append("%s: rendered, but no longer drawn" % name)
        return out

    def render(self, name, scale, text, tmp):
        w, h = self.size(name, scale)
        stem = os.path.join(tmp, "%s-%d" % (sha(name), scale))
        src, raw, small = stem + ".svg", stem + ".png", stem + "-q.png"
        with open(src, "w") as fh:
            fh.write(text)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", raw, src], check=True)
        # A palette PNG where that keeps the look; pngquant declines (status 99) when it
        # would not, and the full-colour render is kept.
        q = subprocess.run(["pngquant", "--quality=80-100", "--speed", "1", "--strip", "--force",
                            "--output", small, raw])
        with open(small if q.returncode == 0 else raw, "rb") as fh:
            return fh.read()

    def write(self, sources):
        for tool in ("rsvg-convert", "pngquant"):
            if not shutil.which(tool):
                raise SystemExit("art: %s is missing (scripts/bootstrap installs it)" % tool)
        todo = []
        for name, text in sources.items():
            path = self.svg_path(name)
            if self.read(path, "r") != text:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as fh:
                    fh.write(text)
            entry = self.manifest.get(name, {})
            if entry.get("svg") != sha(text):
                entry = self.manifest[name] = {"svg": sha(text)}
            for scale, key in SCALES:
                png = self.read(self.png_path(name, scale))
                if png is None or entry.get(key) != sha(png):
                    todo.append((name, scale, key))
        with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(jobs()) as pool:
            for (name, scale, key), png in zip(todo, pool.map(lambda t: self.render(t[0], t[1], sources[t[0]], tmp), todo)):
                path = self.png_path(name, scale)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as fh:
                    fh.write(png)
                self.manifest[name][key] = sha(png)
        for name in sorted(set(self.manifest) - set(sources)):
            for path in [self.png_path(name, scale) for scale, _ in SCALES] + [self.svg_path(name)]:
                if os.path.exists(path):
                    os.remove(path)
            del self.manifest[name]
        with open(self.manifest_path, "w") as fh:
            fh.write("{\n" + ",\n".join(" %s: %s" % (json.dumps(k), json.dumps(v, sort_keys=True))
                                         for k, v in sorted(self.manifest.items())) + "\n}\n")
        return todo


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if "--root" in argv:
        root = argv[argv.index("--root") + 1]
    pack = Pack(root)
    sources = pack.sources()
    if "--check" in argv:
        stale = pack.problems(sources)
        for line in stale:
            print("stale: " + line)
        return 1 if stale else 0
    done = pack.write(sources)
    print("art: %d of %d pictures rendered (at 1x and 2x: %d PNGs)" % (len({n for n, _, _ in done}), len(sources), len(done)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
