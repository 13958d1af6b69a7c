"""What the placeholder-art tools share: the node, key and track builders of the
scene files, their layout on disk, and the writing (or checking) of the files and
of our entries in assets/pictures.json.

A level's generator is levels/<level>/scenes.py or beauty/<level>/scenes.py; the
menus' is tools/menu_scenes.py. It puts tools/ on its path, builds its files and
pictures and ends with

    sys.exit(scenegen.run({"name.csb": file_dict, ...}, pictures, scenegen.tour(__file__, "levelN.txt")))

so that `scenes.py` rewrites what is stale and `scenes.py --check` exits 1 instead.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")
PICTURES_JSON = os.path.join(ROOT, "assets", "pictures.json")
AUTOPLAY = os.path.join(ROOT, "assets", "autoplay")


def group(name, pos, children, **kw):
    n = {"kind": "node", "name": name, "position": pos, "children": children}
    n.update(kw)
    return n


def sprite(name, pos, size=None, **kw):
    """A sprite of `size`, or as large as its picture (picture=...) when only that is named."""
    n = {"kind": "sprite", "name": name, "position": pos}
    if size:
        n["size"] = size
    n.update(kw)
    return n


def key(frame, value, ease=None):
    k = {"frame": frame, "value": value}
    if ease:
        k["ease"] = ease
    return k


def track(node, prop, *keys):
    return {"node": node, "property": prop, "keys": list(keys)}


def anim(name, start, end):
    return {"name": name, "start": start, "end": end}


def frames(anims, name):
    """The first and last frame of `name` in a list of (name, start, end)."""
    for n, s, e in anims:
        if n == name:
            return s, e
    raise KeyError(name)


def scene_file(root, anims, tracks, marks=None):
    """A file with a node tree and its timeline; `anims` are (name, start, end) in play order."""
    timeline = {"duration": anims[-1][2], "animations": [anim(n, s, e) for n, s, e in anims]}
    if marks:
        timeline["marks"] = marks
    timeline["tracks"] = tracks
    return {"root": root, "timeline": timeline}


def swell(node, start, end, peak=1.18):
    """A target that swells and settles once between two frames (once per loop): a target asking to be used."""
    mid = (start + end) // 2
    return track(node, "scale", key(start, 1, "sineInOut"), key(mid, peak, "sineInOut"), key(end, 1))


class Tracks:
    """One key list per node and property; each `add` is one animation's stretch of it.
    The last key of a stretch holds until the next stretch begins."""

    def __init__(self):
        self.stretches = {}

    def add(self, node, prop, *keys):
        self.stretches.setdefault((node, prop), []).append([dict(k) for k in keys])

    def swell(self, node, start, end, peak=1.18):
        """`swell` as a stretch of the node's scale."""
        self.add(node, "scale", *swell(node, start, end, peak)["keys"])

    def build(self):
        out = []
        for (node, prop), stretches in self.stretches.items():
            stretches.sort(key=lambda s: s[0]["frame"])
            keys = []
            for s in stretches:
                if keys and keys[-1]["frame"] >= s[0]["frame"]:
                    raise ValueError("%s %s: stretches overlap at frame %d" % (node, prop, s[0]["frame"]))
                s[-1]["ease"] = "constant"
                keys += s
            out.append(track(node, prop, *keys))
        return out


def item_pictures(folder, names, colours, small, worn):
    """Panel pictures (folder/small/n.png) and worn pictures (folder/n.png) of one category
    of a choice panel, each item in its own colour and label on both."""
    p = {}
    for n, colour in enumerate(colours):
        label = "%s %d" % (names, n + 1)
        p["%ssmall/%d.png" % (folder, n)] = small + [colour, label]
        p["%s%d.png" % (folder, n)] = worn + [colour, label]
    return p


def tour(generator, name):
    """The level's part of the autoplay tour: tour.txt beside its generator, which the
    pack carries as autoplay/<name> (the file name the game asks for)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(generator)), "tour.txt"), newline="") as f:
        return {name: f.read()}


def compact(obj, indent=""):
    """JSON with one node, track or key per line; short lists stay on one line."""
    inner = indent + " "
    flat = json.dumps(obj)
    if isinstance(obj, dict):
        leaf = not any(isinstance(v, dict) or (isinstance(v, list) and any(isinstance(x, (dict, list)) for x in v))
                       for v in obj.values())
        if leaf and len(flat) + len(indent) <= 110:
            return flat
        items = ["%s%s: %s" % (inner, json.dumps(k), compact(v, inner)) for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    if isinstance(obj, list) and len(flat) + len(indent) > 110:
        return "[\n" + ",\n".join(inner + compact(v, inner) for v in obj) + "\n" + indent + "]"
    return flat


def dump(obj):
    return compact(obj) + "\n"


def run(scenes, pictures, autoplay=None):
    """Writes each scene file (name under assets/scenes -> content) and each tour part
    (name under assets/autoplay -> text) that differs on disk and merges `pictures`
    into pictures.json; with --check only lists what is stale. Returns the exit status."""
    check = "--check" in sys.argv[1:]
    outputs = {os.path.join(SCENES, k): dump(v) for k, v in scenes.items()}
    outputs.update({os.path.join(AUTOPLAY, k): v for k, v in (autoplay or {}).items()})

    # pictures.json is shared: re-read it now, add ours, keep everyone else's. When
    # our entries are there already, leave the others' formatting alone.
    try:
        with open(PICTURES_JSON) as f:
            pics = json.load(f)
    except FileNotFoundError:
        pics = {}
    if not all(pics.get(k) == v for k, v in pictures.items()):
        merged = dict(pics)
        merged.update(pictures)
        outputs[PICTURES_JSON] = "{\n" + ",\n".join(" %s: %s" % (json.dumps(k), json.dumps(v))
                                                     for k, v in sorted(merged.items())) + "\n}\n"

    stale = []
    for path, text in outputs.items():
        old = open(path, newline="").read() if os.path.exists(path) else None
        if old != text:
            stale.append(path)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", newline="") as f:
                    f.write(text)
    if check and stale:
        print("stale: " + ", ".join(os.path.relpath(p, ROOT) for p in stale))
        return 1
    return 0
