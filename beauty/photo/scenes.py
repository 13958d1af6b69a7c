#!/usr/bin/env python3
"""Writes the placeholder pictures of the photo scene (its save and replay buttons).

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
}


if __name__ == "__main__":
    sys.exit(run({}, PHOTO_PICTURES))
