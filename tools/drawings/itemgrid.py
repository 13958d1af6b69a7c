"""The item grid make-up and dress-up share: the tall panel with its three slots, the
page arrows, the category buttons' card, and the close-up girl's eyes. Each level's
drawings.py gives the colours and the icons.
"""
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here


def panel(w, h, slots, fill, edge, hollow):
    """A cream card standing tall, a slot hollow under each item (slot centres in the
    panel's own coordinates, y up as the scene file writes them)."""
    body = [rect(6, 10, w - 10, h - 14, INK, r=30, stroke=None, opacity=0.18),
            rect(4, 4, w - 10, h - 12, fill, r=30, sw=LINE + 1),
            rect(14, 14, w - 30, h - 32, None, r=22, stroke=edge, sw=3)]
    for x, y in slots:
        body.append(circle(x, h - y, min(w, 130) * 0.42, hollow, stroke=None))
    return svg(w, h, *body)


def arrow(w, h, up, fill, dark):
    """A pill with a fat white chevron: up turns to the next page, down to the one before."""
    cx, cy = w / 2, h / 2 - 2
    s = 1 if up else -1
    chevron = "M%s %s L%s %s L%s %s" % (f(cx - 18), f(cy + 8 * s), f(cx), f(cy - 9 * s), f(cx + 18), f(cy + 8 * s))
    return svg(w, h, pill(4, 6, w - 8, h - 12, fill, dark, sw=LINE_SMALL),
               path(chevron, None, stroke=INK, sw=17), path(chevron, None, stroke=WHITE, sw=10))


def arrows(table, up, down, fill, dark):
    """Registers a panel's two page arrows under their picture names."""
    table[up] = lambda w, h: arrow(w, h, True, fill, dark)
    table[down] = lambda w, h: arrow(w, h, False, fill, dark)


def category_button(w, h, fill, dark, icon):
    """A chunky square card with the category's picture in the middle."""
    return svg(w, h,
               rect(5, 9, w - 10, h - 12, dark, r=24, sw=LINE),
               rect(5, 4, w - 10, h - 14, fill, r=24, sw=LINE),
               rect(18, 9, w - 36, 8, WHITE, r=4, stroke=None, opacity=0.45),
               icon)


def almond(cx, cy, rx, ry):
    """The white of an eye, as the close-up face draws it."""
    return ellipse(cx, cy, rx, ry, WHITE, sw=LINE_SMALL)
