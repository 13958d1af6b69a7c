#!/usr/bin/env python3
"""Writes the placeholder pictures of the photo scene: its save and replay buttons,
the print that flies into the folder when a photo is saved, the folder and its tick,
and the "could not save" card.

    beauty/photo/scenes.py            # rewrites what is stale
    beauty/photo/scenes.py --check    # exits 1 when pictures.json is stale
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import run  # noqa: E402

PHOTO_PICTURES = {
    "replay.png": [80, 80, "#9b7fd1"],
    "save.png": [80, 80, "#4cb89a"],
    "photo/print.png": [240, 190, "#ffffff"],
    "photo/folder.png": [110, 90, "#f2a93b"],
    "photo/tick.png": [52, 52, "#5ccfa2"],
    "photo/not_saved.png": [440, 230, "#fff6e6"],
}


if __name__ == "__main__":
    sys.exit(run({}, PHOTO_PICTURES))
