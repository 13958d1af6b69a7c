"""The photo scene's drawings (tools/art.py draws them, on the kit in tools/drawings/):
its replay and save buttons, the print that flies into the folder when the photo is
saved, the folder with its tick, and the card that says the photo could not be saved.
"""
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.menus import icon_check, icon_cross, icon_refresh, outlined

DRAWINGS, drawing = drawings()


def folder_shape(x, y, w, h, fill, dark, sw=LINE_SMALL):
    """A chunky folder: the tab on the back, the front a little lower."""
    tab = "M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(x), f(y + h), f(x), f(y + h * 0.12), f(x), f(y), f(x + w * 0.1), f(y), f(x + w * 0.34), f(y),
        f(x + w * 0.4), f(y), f(x + w * 0.44), f(y + h * 0.12), f(x + w), f(y + h))
    return "\n".join([path(tab, dark, sw=sw),
                      rect(x, y + h * 0.14, w, h * 0.86, dark, r=h * 0.1, sw=sw),
                      rect(x, y + h * 0.26, w, h * 0.74, fill, r=h * 0.1, sw=sw),
                      rect(x + w * 0.1, y + h * 0.34, w * 0.5, h * 0.1, WHITE, r=h * 0.05, stroke=None, opacity=0.45)])


def little_photo(cx, cy, u, tilt=0):
    """A photo card: a white frame, sky, a hill and a sun."""
    w, h = 1.5 * u, 1.2 * u
    x, y = cx - w / 2, cy - h / 2
    return g(rect(x, y, w, h, WHITE, r=0.12 * u, sw=LINE_SMALL),
             rect(x + 0.14 * u, y + 0.14 * u, w - 0.28 * u, h - 0.42 * u, SKY_LIGHT, r=0.05 * u, stroke=None),
             path("M%s %s Q%s %s %s %s Z" % (f(x + 0.14 * u), f(y + h - 0.28 * u), f(cx), f(cy - 0.1 * u),
                                              f(x + w - 0.14 * u), f(y + h - 0.28 * u)), MINT, stroke=None),
             circle(cx + 0.3 * u, cy - 0.22 * u, 0.14 * u, SUN, stroke=None),
             transform="rotate(%s %s %s)" % (f(tilt), f(cx), f(cy)) if tilt else None)


@drawing("replay.png")
def replay_button(w, h):
    # Play it again: the arrow going round, as on the level-complete popup.
    return round_button(w, SKY, SKY_DARK, icon_refresh(w / 2, h / 2 + w * 0.02, w * 0.36))


@drawing("save.png")
def save_button(w, h):
    # Keep the photo: a photo going down into a folder.
    u = w / 80.0
    c = w / 2
    arrow = "M%s %s L%s %s M%s %s L%s %s L%s %s" % (f(c), f(18 * u), f(c), f(42 * u), f(c - 8 * u), f(34 * u), f(c),
                                                     f(42 * u), f(c + 8 * u), f(34 * u))
    return round_button(w, PURPLE, PURPLE_DARK, "\n".join([
        folder_shape(c - 22 * u, 36 * u, 44 * u, 26 * u, SUN, SUN_DARK, sw=LINE_FINE + 0.5),
        outlined(arrow, 5 * u)]))


@drawing("photo/print.png")
def print_frame(w, h):
    # The white frame the saved photo flies in; the photo itself fills its window.
    return svg(w, h, shadow(w / 2 + 4, h / 2 + 6, w / 2 - 6, h / 2 - 6, 0.2),
               rect(4, 4, w - 10, h - 12, WHITE, r=10, sw=LINE),
               rect(w * 0.07 - 2, h * 0.06 - 2, w * 0.86 + 4, h * 0.76 + 4, None, r=4, stroke=INK_SOFT, sw=LINE_FINE),
               circle(w / 2, h - 20, 5, PINK, stroke=None))


@drawing("photo/folder.png")
def saved_folder(w, h):
    return svg(w, h, little_photo(w * 0.46, h * 0.34, w * 0.3, -8),
               folder_shape(6, h * 0.3, w - 14, h * 0.64, SUN, SUN_DARK))


@drawing("photo/tick.png")
def saved_tick(w, h):
    return round_button(w, MINT, MINT_DARK, icon_check(w / 2, h / 2, w * 0.38))


@drawing("photo/not_saved.png")
def not_saved(w, h):
    # A card with the folder, a photo that did not get in and a red cross; the words
    # are for the grown-up.
    fx, fy = 36, 58
    return svg(w, h, shadow(w / 2 + 4, h / 2 + 8, w / 2 - 8, h / 2 - 8, 0.2),
               rect(6, 6, w - 14, h - 16, CREAM, r=28, sw=LINE),
               rect(16, 16, w - 34, h - 36, None, r=20, stroke=CREAM_DARK, sw=LINE_SMALL),
               folder_shape(fx, fy + 30, 120, 84, GREY, GREY_DARK),
               little_photo(fx + 100, fy + 16, 40, 16),
               round_button_icon(fx + 118, fy + 104, 24),
               text(w * 0.66, h * 0.44, "Could not", 34, WHITE, stroke=INK, sw=6),
               text(w * 0.66, h * 0.62, "save the photo", 26, WHITE, stroke=INK, sw=5))


def round_button_icon(cx, cy, r):
    return "\n".join([circle(cx, cy + 2, r, CORAL_DARK, sw=LINE_SMALL), circle(cx, cy, r * 0.94, CORAL, sw=LINE_SMALL),
                      icon_cross(cx, cy, r * 0.9)])
