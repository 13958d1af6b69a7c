#!/usr/bin/env python3
"""Draws our pictures: writes their SVG sources under art/ and renders them to the
PNGs the scene files name, under assets/ (rsvg-convert, then pngquant to keep them
small). A picture is drawn at the size assets/pictures.json gives its placeholder,
so swapping a box for a drawing never moves a tap target.

    tools/art.py            # rewrites the SVGs that changed and renders their PNGs
    tools/art.py --check    # exits 1 when an SVG or a PNG is stale (needs no renderer)
    tools/art.py --root DIR # works on another checkout (the tests use a copy)

art/rendered.json remembers, for every PNG, the hash of the SVG it was rendered from
and of the PNG itself: a source edited since, a PNG replaced by hand, a size that no
longer matches the placeholder, or a picture nobody draws any more is stale.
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


def sha(data):
    if isinstance(data, str):
        data = data.encode()
    return hashlib.sha256(data).hexdigest()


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

    def png_path(self, name):
        return os.path.join(self.assets, name)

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
            entry = self.manifest.get(name)
            png = self.read(self.png_path(name))
            if png is None:
                out.append("%s: not rendered" % name)
            elif not entry or entry.get("svg") != sha(text):
                out.append("%s: rendered from an older SVG" % name)
            elif entry.get("png") != sha(png):
                out.append("%s: the PNG is not the one rendered" % name)
            elif png_size(png) != [int(v) for v in self.sizes[name]]:
                out.append("%s: %s, but its placeholder is %s" % (name, png_size(png), self.sizes[name]))
        for name in sorted(set(self.manifest) - set(sources)):
            out.append("%s: rendered, but no longer drawn" % name)
        return out

    def render(self, name, text, tmp):
        w, h = (int(v) for v in self.sizes[name])
        src = os.path.join(tmp, sha(name) + ".svg")
        raw = os.path.join(tmp, sha(name) + ".png")
        small = os.path.join(tmp, sha(name) + "-q.png")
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
            png = self.read(self.png_path(name))
            if png is None or entry.get("svg") != sha(text) or entry.get("png") != sha(png):
                todo.append(name)
        with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            for name, png in zip(todo, pool.map(lambda n: self.render(n, sources[n], tmp), todo)):
                path = self.png_path(name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as fh:
                    fh.write(png)
                self.manifest[name] = {"svg": sha(sources[name]), "png": sha(png)}
        for name in sorted(set(self.manifest) - set(sources)):
            for path in (self.png_path(name), self.svg_path(name)):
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
    print("art: %d of %d pictures rendered" % (len(done), len(sources)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
