"""The drawings of tools/art.py: the kit (palette, outlines, builders) and one module per part of the game."""
