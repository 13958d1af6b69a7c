"""The drawings of tools/art.py: the kit (palette, outlines, builders) and the menus'; each level's are its folder's drawings.py."""
