#!/usr/bin/env python3
"""Writes silent placeholder sounds, so that a run of the placeholder pack finds every
sound it plays.

    tools/placeholder_sounds.py          # writes the files that do not exist yet
    tools/placeholder_sounds.py --check  # exits 1 when one is missing

Each .mp3 is a real MPEG-1 Layer III stream (a few silent mono frames, 44.1 kHz,
128 kbit/s), so any MP3 decoder accepts it; each .wav is a short silent PCM file. Real sounds dropped in place are never
overwritten. Names are relative to assets/sounds/, which the game finds both as
"sounds/..." (from the asset root) and through the "sounds" search path.
"""
import os
import struct
import sys

import level_folders

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUNDS = os.path.join(ROOT, "assets", "sounds")

# Played by every level and popup.
SHARED = [
    "completion.mp3",
    "congratulation.mp3",
    "congratulation2.mp3",
    "popup-come.mp3",
    "selection.mp3",
] + ["expressions/%d.mp3" % n for n in range(13)]

# The splash and the main menu.
MENUS = [
    "allPubSounds/harbingale.mp3",
    "bg.mp3",
    "welcome.mp3",
]

# Every level folder's own, in its sounds.py (levels/*/sounds.py, beauty/*/sounds.py).
ALL = list(dict.fromkeys(SHARED + MENUS + [n for _, m in level_folders.modules("sounds") for n in m.SOUNDS]))


def silent_mp3(frames=8):
    # Header: sync, MPEG-1, Layer III, no CRC | 128 kbit/s, 44.1 kHz, no padding | mono.
    # A zero side info and no main data decode to silence; 144 * 128000 / 44100 = 417 bytes a frame.
    frame = bytes([0xFF, 0xFB, 0x90, 0xC0]) + bytes(417 - 4)
    return frame * frames


def silent_wav(seconds=0.1, rate=22050):
    # RIFF/WAVE, PCM, mono, 16 bit; the samples are zero.
    data = bytes(2 * int(rate * seconds))
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, rate, rate * 2, 2, 16)
    return struct.pack("<4sI4s", b"RIFF", 4 + len(fmt) + 8 + len(data), b"WAVE") + fmt + \
        struct.pack("<4sI", b"data", len(data)) + data


def main():
    check = "--check" in sys.argv[1:]
    missing = [n for n in ALL if not os.path.exists(os.path.join(SOUNDS, n))]
    if check:
        if missing:
            print("missing sounds: " + ", ".join(missing))
            return 1
        return 0
    for name in missing:
        path = os.path.join(SOUNDS, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(silent_wav() if name.endswith(".wav") else silent_mp3())
    return 0


if __name__ == "__main__":
    sys.exit(main())
