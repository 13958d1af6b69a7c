"""The packaged goods of the shop (oil, biscuits, coffee, soap, tea, rice, cereal,
juice, milk, jam, honey), each with a shape of its own so that a child tells them
apart without their colour, and each also as its faded picture, the place on a shelf
that waits for it. Drawn in a 100 x 100 box and scaled to the picture.
"""
import math

from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here

JAM = "#d9435a"
JAM_DARK = "#a82a42"
HONEY = "#f5b331"
HONEY_DARK = "#c9841c"
OIL = "#f7d24a"
COFFEE = "#7a4a32"
COFFEE_DARK = "#55301f"
GHOST_PAPER = "#fffaf2"
GHOST_INK = "#b3a3c2"



class Pen:
    """The colours a good is drawn in: its own, or faded for the shelf place that
    waits for it (pale fills, a soft outline; the shape and its picture stay)."""

    def __init__(self, ghost=False):
        self.ghost = ghost
        self.ink = GHOST_INK if ghost else INK

    def __call__(self, colour):
        return mix(colour, GHOST_PAPER, 0.68) if self.ghost else colour

    def kw(self, sw):
        return {"stroke": self.ink, "sw": sw}


# Goods are drawn in a 100 x 100 box (scaled to the picture); outlines 6 and 4 there
# come out at the kit's small and fine widths on the shelf.
O, I = 6, 4


def milk(p):
    return [rect(38, 6, 24, 12, p(WHITE), r=3, **p.kw(I)),
            poly([(24, 36), (38, 16), (62, 16), (76, 36)], p(SKY_LIGHT), **p.kw(O)),
            rect(24, 36, 52, 60, p(WHITE), r=4, **p.kw(O)),
            path("M24 70 Q37 62 50 70 Q63 78 76 70 L76 92 Q76 96 72 96 L28 96 Q24 96 24 92 Z", p(SKY), stroke=None),
            path("M50 42 Q58 54 58 59 A8 8 0 0 1 42 59 Q42 54 50 42 Z", p(SKY_DARK), **p.kw(I)),
            rect(24, 36, 52, 60, None, r=4, **p.kw(O))]


def juice(p):
    segs = [line(47, 62, 47 + 13 * math.cos(a), 62 + 13 * math.sin(a), stroke=p(ORANGE_DARK), sw=3)
            for a in [k * math.pi / 3 for k in range(6)]]
    return [path("M60 24 L64 6 L76 6", None, stroke=p.ink, sw=10), path("M60 24 L64 6 L76 6", None, stroke=p(PINK),
                                                                         sw=5),
            rect(22, 22, 52, 74, p(ORANGE), r=6, **p.kw(O)),
            poly([(74, 26), (84, 18), (84, 88), (74, 96)], p(ORANGE_DARK), **p.kw(O)),
            circle(47, 62, 18, p(SUN_LIGHT), **p.kw(I)), circle(47, 62, 13, p(SUN), stroke=None), *segs,
            path("M30 30 L64 30", None, stroke=p(WHITE), sw=4, opacity=0.7)]


def cereal(p):
    flakes = [ellipse(x, y, 6, 4, p(ORANGE), stroke=p.ink, sw=2) for x, y in ((40, 52), (52, 48), (62, 54),
                                                                           (46, 58), (57, 60))]
    return [rect(22, 4, 56, 92, p(SUN), r=5, **p.kw(O)),
            rect(22, 4, 56, 20, p(CORAL), r=5, **p.kw(O)),
            circle(50, 14, 5, p(WHITE), stroke=None),
            *flakes,
            path("M30 60 L70 60 Q70 84 50 84 Q30 84 30 60 Z", p(SKY), **p.kw(I)),
            path("M28 60 L72 60", None, **p.kw(I))]


def gingham(x0, y0, x1, y1, colour, step=8):
    out = []
    for x in range(int(x0), int(x1), step * 2):
        out.append(rect(x, y0, step, y1 - y0, colour, stroke=None, opacity=0.55))
    for y in range(int(y0), int(y1), step * 2):
        out.append(rect(x0, y, x1 - x0, step, colour, stroke=None, opacity=0.55))
    return out


def jam(p):
    lid = "M18 26 Q50 8 82 26 L78 40 L22 40 Z"
    berry = "M50 58 Q62 58 60 70 Q56 82 50 84 Q44 82 40 70 Q38 58 50 58 Z"
    return [rect(24, 38, 52, 58, p(JAM), r=12, **p.kw(O)),
            path(lid, p(WHITE), **p.kw(O)),
            clipped("jamlid" + ("g" if p.ghost else ""), path(lid, None, stroke=None),
                    *gingham(14, 10, 86, 42, p(CORAL))),
            path(lid, None, **p.kw(O)),
            rect(31, 52, 38, 36, p(CREAM), r=8, **p.kw(I)),
            path(berry, p(CORAL), **p.kw(I)),
            poly([(44, 58), (50, 52), (56, 58)], p(MINT_DARK), stroke=None),
            rect(28, 46, 6, 30, p(WHITE), r=3, stroke=None, opacity=0.5)]


def honey(p):
    pot = "M22 46 Q18 94 50 96 Q82 94 78 46 Z"
    drips = "M24 48 L76 48 L76 56 Q72 62 68 56 Q64 68 58 56 L44 56 Q40 70 34 56 Q28 62 24 56 Z"
    return [line(62, 40, 86, 6, stroke=p.ink, sw=11), line(62, 40, 86, 6, stroke=p(WOOD), sw=6),
            path(pot, p(HONEY), **p.kw(O)),
            rect(18, 32, 64, 18, p(HONEY_DARK), r=8, **p.kw(O)),
            path(drips, p(SUN), **p.kw(I)),
            # a bee on the pot
            ellipse(50, 76, 12, 9, p(SUN_LIGHT), **p.kw(I)),
            line(46, 68, 46, 84, stroke=p.ink, sw=3), line(54, 68, 54, 84, stroke=p.ink, sw=3),
            ellipse(44, 64, 7, 5, p(WHITE), stroke=p.ink, sw=2), ellipse(56, 64, 7, 5, p(WHITE), stroke=p.ink, sw=2),
            shine(32, 64, 4, 10, 0.5, 10)]


def soap(p):
    bubbles = [circle(x, y, r, p(WHITE), stroke=p(SKY_DARK), sw=2.5) for x, y, r in ((18, 30, 7), (86, 40, 6),
                                                                                     (14, 52, 4), (84, 62, 4))]
    return [rect(40, 24, 20, 18, p(WHITE), r=2, **p.kw(I)),
            rect(32, 12, 36, 14, p(MINT_DARK), r=5, **p.kw(I)),
            rect(66, 14, 18, 8, p(MINT_DARK), r=3, **p.kw(I)),
            rect(26, 40, 48, 56, p(MINT), r=16, **p.kw(O)),
            rect(34, 56, 32, 26, p(WHITE), r=8, **p.kw(I)),
            circle(44, 68, 5, p(SKY), stroke=None), circle(55, 66, 4, p(SKY), stroke=None),
            shine(36, 50, 4, 8, 0.5, 10), *bubbles]


def tea(p):
    steam = [path("M%d 14 Q%d 8 %d 2" % (x, x + 6, x), None, stroke=p(WHITE), sw=4) for x in (42, 54)]
    return [rect(10, 34, 80, 62, p(MINT_DARK), r=6, **p.kw(O)),
            rect(10, 34, 80, 14, p(MINT), r=6, **p.kw(O)),
            # the tea bag's string and tag hang over the side
            path("M74 40 Q84 48 82 62", None, stroke=p(WHITE), sw=3),
            rect(76, 60, 14, 14, p(SUN), r=2, **p.kw(2.5)),
            # a cup of tea on the front
            path("M32 58 L62 58 Q62 84 47 84 Q32 84 32 58 Z", p(WHITE), **p.kw(I)),
            path("M62 62 Q72 62 70 70 Q68 76 60 76", None, stroke=p.ink, sw=I),
            ellipse(47, 60, 13, 3, p(WOOD), stroke=None),
            *[path("M%d 54 Q%d 48 %d 42" % (x, x + 5, x), None, stroke=p(WHITE), sw=3) for x in (42, 51)],
            *steam[:0]]


def rice(p):
    sack = "M20 96 Q10 60 30 36 L70 36 Q90 60 80 96 Z"
    grains = [ellipse(x, y, 3.2, 5, p(WHITE), stroke=p.ink, sw=1.5, extra='transform="rotate(%d %d %d)"' % (r, x, y))
              for x, y, r in ((40, 66, -30), (50, 62, 10), (60, 68, 40), (45, 76, 60), (56, 78, -20), (50, 70, 80))]
    return [path("M30 36 Q22 18 34 10 L46 24 L54 24 L66 10 Q78 18 70 36 Z", p(CREAM_DARK), **p.kw(O)),
            path(sack, p(CREAM), **p.kw(O)),
            rect(26, 32, 48, 9, p(WOOD_DARK), r=4, **p.kw(I)),
            circle(36, 70, 16, None, stroke=p(WOOD), sw=0),
            ellipse(50, 70, 18, 14, p(SKY_LIGHT), **p.kw(I)),
            *grains]


def oil(p):
    body = "M44 30 L56 30 L56 40 Q72 46 72 60 L72 90 Q72 96 66 96 L34 96 Q28 96 28 90 L28 60 Q28 46 44 40 Z"
    return [rect(41, 4, 18, 14, p(CORAL), r=3, **p.kw(I)),
            rect(43, 16, 14, 16, p(OIL), r=2, **p.kw(I)),
            path(body, p(OIL), **p.kw(O)),
            rect(32, 62, 36, 24, p(WHITE), r=5, **p.kw(I)),
            path("M50 64 Q57 73 57 77 A7 7 0 0 1 43 77 Q43 73 50 64 Z", p(SUN_DARK), stroke=p.ink, sw=2.5),
            rect(33, 46, 5, 12, p(WHITE), r=2.5, stroke=None, opacity=0.7)]


def biscuit_round(p, cx, cy, r):
    dots = [circle(cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a), r * 0.13, p(COFFEE), stroke=None)
            for a in (0.3, 2.0, 3.6, 5.0)]
    return [circle(cx, cy, r, p(WOOD_LIGHT), **p.kw(I)), circle(cx, cy, r * 0.76, None, stroke=p(WOOD), sw=2),
            *dots]


def biscuits(p):
    # A roll of biscuits lying down, its ends twisted shut, one biscuit on the front.
    return [poly([(10, 46), (2, 38), (2, 82), (10, 74)], p(PURPLE_DARK), **p.kw(I)),
            poly([(90, 46), (98, 38), (98, 82), (90, 74)], p(PURPLE_DARK), **p.kw(I)),
            rect(8, 40, 84, 40, p(PURPLE), r=18, **p.kw(O)),
            *biscuit_round(p, 50, 60, 17),
            *[rect(x, 45, 4, 30, p(PURPLE_LIGHT), r=2, stroke=None) for x in (20, 28, 72, 80)]]


def coffee(p):
    bean = [ellipse(50, 66, 11, 15, p(COFFEE), **p.kw(I)),
            path("M50 52 Q44 66 50 80", None, stroke=p(CREAM), sw=3)]
    return [rect(26, 28, 48, 68, p(COFFEE), r=8, **p.kw(O)),
            rect(22, 16, 56, 16, p(COFFEE_DARK), r=5, **p.kw(O)),
            rect(26, 46, 48, 40, p(CREAM), **p.kw(I)),
            *bean,
            *[path("M%d 12 Q%d 6 %d 0" % (x, x + 5, x), None, stroke=p(COFFEE_DARK), sw=3) for x in ()],
            rect(30, 34, 5, 8, p(WHITE), r=2, stroke=None, opacity=0.5)]


GOODS = {"milk": milk, "juice": juice, "cereal": cereal, "jam": jam, "honey": honey, "soap": soap, "tea": tea,
         "rice": rice, "oil": oil, "biscuits": biscuits, "coffee": coffee}


def good_art(name, w, h, ghost=False):
    """Good `name` fitted to a w x h picture; faded when `ghost`."""
    return g(*GOODS[name](Pen(ghost)), transform="scale(%s %s)" % (f(w / 100.0), f(h / 100.0)))
