#!/usr/bin/env python3
"""Writes the placeholder art of the photo scene, make-up (level 3) and dress-up
(level 4).

    tools/beauty_scenes.py            # rewrites what is stale
    tools/beauty_scenes.py --check    # exits 1 when the files on disk are stale

The scene roots span the 960 x 640 design space; timelines run at 60 frames a second.
"""
import sys

from scenegen import run

# The photo scene's buttons.
PHOTO_PICTURES = {
    "replay.png": [80, 80, "#9b7fd1"],
    "save.png": [80, 80, "#4cb89a"],
}


def pictures():
    p = {}
    p.update(PHOTO_PICTURES)
    return p


def main():
    return run({}, pictures())


if __name__ == "__main__":
    sys.exit(main())
