#!/usr/bin/env python3
"""Whether every voice line of the day fits its moment: plays the whole day by itself
(`--autoplay`, headless, seeded), and for each voice line it starts compares the
file's length, read from the pack, with the time until the next voice line or
stop-all-effects, which would talk over it or cut it off. The idle loop's random
lines (expressions/N.mp3) are neither checked nor counted as cutting in.

    tools/voice_gaps.py --game build/pennyvale          # each line's tightest moment
    tools/voice_gaps.py --game build/pennyvale --all    # every moment of the day
    tools/voice_gaps.py --game build/pennyvale --check  # exits 1 and lists the overlaps
    tools/voice_gaps.py --trace day.jsonl ...           # a trace written before
    tools/voice_gaps.py --assets DIR ...                # another pack (default: assets/)
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Where the game looks for a sound named without its folder (app/game_app.cpp).
SEARCH = ["", "Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"]
IDLE = re.compile(r"^(sounds/)?expressions/\d+\.mp3$")

# Moments the design itself makes overlap, whatever the lines say: two lines started
# together. Listed, not failed; the words of such a pair should read as one line.
TOGETHER = {
    ("sounds/closing-shop/speaking/start.mp3", "sounds/hair-style/speaking/start.mp3"),
}


def normal(name):
    return re.sub(r"/+", "/", name)


def is_voice(name):
    name = normal(name)
    return not IDLE.match(name) and ("/speaking/" in name or os.path.basename(name).startswith("expressions"))


# ------------------------------------------------------------------ lengths

_BITRATE = {1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
            2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}
_RATE = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


def mp3_seconds(data):
    """The playing time of an MPEG layer III stream: its frames' samples, less the
    encoder's delay and padding when its first frame says them (the LAME tag)."""
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        size = (data[6] & 0x7f) << 21 | (data[7] & 0x7f) << 14 | (data[8] & 0x7f) << 7 | (data[9] & 0x7f)
        pos = 10 + size + (10 if data[5] & 0x10 else 0)
    frames, rate, spf, trim, first = 0, 0, 0, 0, True
    while pos + 4 <= len(data):
        h = int.from_bytes(data[pos:pos + 4], "big")
        version, layer = (h >> 19) & 3, (h >> 17) & 3
        bitrate_i, rate_i = (h >> 12) & 15, (h >> 10) & 3
        if (h >> 21) != 0x7ff or version == 1 or layer != 1 or bitrate_i in (0, 15) or rate_i == 3:
            pos += 1  # not a frame header: resynchronise
            continue
        rate = _RATE[version][rate_i]
        mpeg1 = version == 3
        spf = 1152 if mpeg1 else 576
        size = (144 if mpeg1 else 72) * _BITRATE[1 if mpeg1 else 2][bitrate_i] * 1000 // rate + ((h >> 9) & 1)
        frame = data[pos:pos + size]
        if first:
            first = False
            mono = (h >> 6) & 3 == 3
            side = (17 if mono else 32) if mpeg1 else (9 if mono else 17)
            x = 4 + side
            if frame[x:x + 4] in (b"Xing", b"Info"):
                flags = int.from_bytes(frame[x + 4:x + 8], "big")
                lame = x + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(flags & 8)
                if frame[lame:lame + 4] == b"LAME" and len(frame) >= lame + 24:
                    d = frame[lame + 21:lame + 24]
                    trim = (d[0] << 4 | d[1] >> 4) + ((d[1] & 15) << 8 | d[2])
                pos += size
                continue  # the tag frame carries no sound
        frames += 1
        pos += size
    if not frames:
        return None
    return max(0, frames * spf - trim) / rate


def sound_seconds(path):
    try:
        with open(path, "rb") as fh:
            data = fh.read()
        if data[:4] == b"RIFF":
            with wave.open(path) as w:
                return w.getnframes() / w.getframerate()
        return mp3_seconds(data)
    except (OSError, EOFError, wave.Error):
        return None


def find_sound(assets, name):
    for d in SEARCH:
        p = os.path.join(assets, d, normal(name))
        if os.path.isfile(p):
            return p
    return None


# ------------------------------------------------------------------ the day

def play_day(game, assets):
    with tempfile.TemporaryDirectory() as data:
        r = subprocess.run([game, "--headless", "--autoplay", "--seed", "1", "--assets", assets, "--data", data,
                            "--trace", "-"], capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit("voice_gaps: the autoplay day ended with status %d:\n%s" % (r.returncode, r.stderr[-2000:]))
    return r.stdout.splitlines()


def moments(lines):
    """Each voice line started in the trace, with what comes next to cut it: the
    next voice line, or stop-all-effects (None when nothing does)."""
    events = [json.loads(l) for l in lines if l.strip()]
    cutters = [(i, e) for i, e in enumerate(events)
               if e["ev"] == "effects_stop_all" or (e["ev"] == "effect" and is_voice(e["file"]))]
    out = []
    for k, (i, e) in enumerate(cutters):
        if e["ev"] != "effect":
            continue
        nxt = next(((j, c) for j, c in cutters[k + 1:]), None)
        cut = None
        if nxt:
            c = nxt[1]
            cut = {"t": c["t"], "what": c.get("file", "stop all effects")}
        out.append({"t": e["t"], "file": e["file"], "cut": cut})
    return out


def measure(found, assets):
    lengths = {}
    for m in found:
        if m["file"] not in lengths:
            p = find_sound(assets, m["file"])
            lengths[m["file"]] = sound_seconds(p) if p else None
        m["length"] = lengths[m["file"]]
        m["gap"] = round(m["cut"]["t"] - m["t"], 3) if m["cut"] else None
        pair = (normal(m["file"]), normal(m["cut"]["what"])) if m["cut"] else None
        m["together"] = pair in TOGETHER and m["gap"] == 0
        m["over"] = (m["length"] is not None and m["gap"] is not None and m["length"] > m["gap"]
                     and not m["together"])
    return found


def tightest(found):
    """Per voice file, the moment that leaves it the least time."""
    best = {}
    for m in found:
        b = best.get(normal(m["file"]))
        if b is None or (m["gap"] is not None and (b["gap"] is None or m["gap"] < b["gap"])):
            best[normal(m["file"])] = m
    return sorted(best.values(), key=lambda m: (m["gap"] is None, m["gap"] if m["gap"] is not None else 0, m["file"]))


def row(m):
    length = "%.2f" % m["length"] if m["length"] is not None else "?"
    gap = "%.2f" % m["gap"] if m["gap"] is not None else "-"
    cut = m["cut"]["what"] if m["cut"] else "the end of the day"
    mark = " TOGETHER" if m["together"] else (" OVERLAP" if m["over"] else "")
    return "%8.3f  %6s  %6s  %s -> %s%s" % (m["t"], gap, length, m["file"], cut, mark)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", help="the game binary (build/pennyvale)")
    ap.add_argument("--trace", help="a whole-day trace already written, instead of playing it")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--all", action="store_true", help="every moment, not only each line's tightest")
    ap.add_argument("--check", action="store_true", help="exit 1 when a line overlaps its next")
    a = ap.parse_args(argv)
    if a.trace:
        with open(a.trace) as fh:
            lines = fh.read().splitlines()
    elif a.game:
        lines = play_day(a.game, a.assets)
    else:
        ap.error("give --game or --trace")
    found = measure(moments(lines), a.assets)
    if not found:
        raise SystemExit("voice_gaps: the day played no voice line")
    missing = sorted({m["file"] for m in found if m["length"] is None})
    over = [m for m in found if m["over"]]
    if a.check:
        for f in missing:
            print("no length: %s (missing or not a sound)" % f)
        for m in over:
            print("overlap: %s" % row(m).strip())
        return 1 if over or missing else 0
    shown = found if a.all else tightest(found)
    print("%8s  %6s  %6s  %s" % ("at s", "gap s", "line s", "voice line -> what cuts it"))
    for m in shown:
        print(row(m))
    print("%d voice moments, %d lines, %d overlaps" % (len(found), len({normal(m["file"]) for m in found}), len(over)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
