"""Level 2's drawings (tools/art.py draws them, on the kit in tools/drawings/): the spa
room, the girl close up (her parts on the skeleton the timelines move: shoulders in a
robe, neck, face, eyes, mouth, the hair's two pieces and the rough locks), the foam,
the drops and the nose strip, the tools on the counter (soap, shower, towel, needle,
spray, scissors, comb), the hand with the towel, the pointing hand, the hair-style
panel with its three styles, and the tick.
"""
import math

from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.menus import icon_check

DRAWINGS, drawing = drawings()

TILE = "#d5f2ea"
TILE_LINE = "#b3e2d5"
ROBE = "#ffffff"
ROBE_SHADE = "#e4ecf6"
TOWEL = "#f0616a"
TOWEL_DARK = "#c9424d"
STEEL = "#dfe5ee"
STEEL_DARK = "#9aa4b5"

# The hair styles: (fill, shade) for the default brown and the three new ones.
HAIRS = {0: (HAIR, HAIR_SHADE), 1: ("#ff6fa8", "#d94c86"), 2: ("#4f8df5", "#2f65c4"), 3: ("#f5b82e", "#cf8f12")}


# ------------------------------------------------------------------ the room

@drawing("spa/wall.png")
def wall(w, h):
    # Mint tiles below, a soft lilac wall above with a shelf of rolled towels and a
    # plant; the middle stays calm behind the girl.
    parts = [rect(0, 0, w, h, "#f4ecfb", stroke=None), rect(0, h * 0.42, w, h * 0.58, TILE, stroke=None)]
    step = 64
    for x in range(0, w + 1, step):
        parts.append(line(x, h * 0.42, x, h, TILE_LINE, sw=3))
    for y in range(int(h * 0.42), h + 1, step):
        parts.append(line(0, y, w, y, TILE_LINE, sw=3))
    parts.append(rect(0, h * 0.42 - 8, w, 14, MINT, stroke=None))
    parts.append(rect(0, h * 0.42 + 4, w, 4, MINT_DARK, stroke=None, opacity=0.5))
    # dots of light on the upper wall
    for i, (x, y) in enumerate(((310, 60), (650, 50), (380, 150), (600, 170), (60, 40), (900, 60))):
        parts.append(circle(x, y, 7 if i % 2 else 5, WHITE, stroke=None, opacity=0.8))
    # the shelf on the right with rolled towels
    sx, sy = 720, 150
    parts.append(rect(sx, sy, 200, 14, WOOD, r=4, sw=LINE_SMALL))
    for i, c in enumerate((PINK_LIGHT, SKY_LIGHT, SUN_LIGHT)):
        cx = sx + 40 + i * 60
        parts += [circle(cx, sy - 24, 24, c, sw=LINE_SMALL), circle(cx, sy - 24, 10, WHITE, sw=LINE_FINE)]
    return svg(w, h, *parts)


@drawing("spa/mirror.png")
def mirror(w, h):
    cx, cy = w / 2, h / 2
    return svg(w, h,
               ellipse(cx, cy, w / 2 - 4, h / 2 - 4, SUN, sw=LINE),
               ellipse(cx, cy, w / 2 - 16, h / 2 - 16, SKY_LIGHT, sw=LINE_SMALL),
               path("M%s %s L%s %s" % (f(cx - 30), f(cy - 20), f(cx - 6), f(cy - 50)), None, stroke=WHITE, sw=8),
               path("M%s %s L%s %s" % (f(cx - 26), f(cy + 6), f(cx + 12), f(cy - 38)), None, stroke=WHITE, sw=5),
               *[circle(cx + (w / 2 - 10) * math.cos(math.radians(a)), cy + (h / 2 - 10) * math.sin(math.radians(a)),
                        4, SUN_LIGHT, sw=1.5) for a in range(0, 360, 45)])


@drawing("spa/candles.png")
def candles(w, h):
    parts = [ellipse(w / 2, h - 10, w / 2 - 4, 8, GREY, sw=LINE_SMALL)]
    for x, ch, c in ((22, 30, PINK_LIGHT), (55, 44, CREAM), (88, 26, PURPLE_LIGHT)):
        top = h - 12 - ch
        parts += [rect(x - 13, top, 26, ch, c, r=5, sw=LINE_SMALL),
                  line(x, top, x, top - 6, INK, sw=LINE_FINE),
                  path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x), f(top - 24), f(x + 9), f(top - 10), f(x),
                                                              f(top - 5), f(x - 9), f(top - 10), f(x), f(top - 24)),
                       SUN, stroke=SUN_DARK, sw=LINE_FINE),
                  ellipse(x, top - 11, 2.5, 4, WHITE, stroke=None)]
    return svg(w, h, *parts)


@drawing("spa/chair.png")
def chair(w, h):
    # The back of a big soft salon chair behind her shoulders.
    return svg(w, h,
               rect(8, 30, w - 16, h - 38, PURPLE, r=70, sw=LINE),
               rect(34, 54, w - 68, h - 90, PURPLE_LIGHT, r=54, sw=LINE_SMALL),
               *[circle(x, 110, 6, PURPLE, sw=LINE_FINE) for x in (110, 210, 310)],
               shine(80, 70, 40, 10, 0.4))


@drawing("spa/counter.png")
def counter(w, h):
    # The long counter under the tools; only its right part (from x 1260) is on screen.
    # Its top is deep, seen from a little above, so that the tools lying on it (down to
    # row 120 of this picture) rest on the wood rather than on the drawers' fronts.
    top = 128
    return svg(w, h,
               rect(-10, top, w + 20, h, WOOD, sw=LINE),
               rect(-10, 14, w + 20, top - 6, WOOD_LIGHT, r=10, sw=LINE),
               rect(-10, 22, w + 20, 8, WHITE, stroke=None, opacity=0.35),
               rect(-10, top + 2, w + 20, 6, WOOD_DARK, stroke=None, opacity=0.45),
               *[rect(x, top + 16, 180, h - top - 24, WOOD_LIGHT, r=12, sw=LINE_SMALL) for x in range(1290, w - 100, 240)],
               *[circle(x + 90, top + 16 + (h - top - 24) / 2, 7, SUN, sw=LINE_FINE) for x in range(1290, w - 100, 240)])


# ------------------------------------------------------------------ the girl

@drawing("spa/torso.png")
def torso(w, h):
    # Her shoulders in a white spa robe with a pink collar; the chair shows round them.
    c = w / 2
    body = "M%s %s Q%s 30 %s 26 L%s 26 Q%s 30 %s %s Z" % (f(8), f(h), f(14), f(c - 50), f(c + 50), f(w - 14),
                                                           f(w - 8), f(h))
    return svg(w, h,
               path(body, ROBE, sw=LINE),
               path("M%s 26 L%s %s L%s 26" % (f(c - 50), f(c), f(h - 40), f(c + 50)), PINK_LIGHT, sw=LINE_SMALL),
               path("M%s 26 Q%s 80 %s %s" % (f(c - 50), f(c - 10), f(c), f(h - 40)), ROBE, sw=LINE_SMALL),
               path("M%s 60 Q%s 110 %s %s" % (f(40), f(50), f(44), f(h)), None, stroke=ROBE_SHADE, sw=6),
               path("M%s 60 Q%s 110 %s %s" % (f(w - 40), f(w - 50), f(w - 44), f(h)), None, stroke=ROBE_SHADE, sw=6),
               circle(c - 70, 100, 9, PINK_LIGHT, sw=LINE_FINE), circle(c + 70, 100, 9, PINK_LIGHT, sw=LINE_FINE))


@drawing("spa/neck.png")
def neck(w, h):
    return svg(w, h, rect(w / 2 - 20, -10, 40, h + 10, SKIN, sw=LINE_SMALL),
               ellipse(w / 2, 4, 20, 7, SKIN_SHADE, stroke=None))


@drawing("spa/skin.png")
def skin(w, h):
    # The big round face, ears and cheeks; her hair is its own pieces behind it, her
    # eyes and mouth their own parts.
    cx, cy = w / 2, h / 2 + 4
    rx, ry = w / 2 - 16, h / 2 - 10
    return svg(w, h,
               ellipse(14, cy + 6, 11, 16, SKIN, sw=LINE_SMALL), ellipse(w - 14, cy + 6, 11, 16, SKIN, sw=LINE_SMALL),
               ellipse(14, cy + 6, 5, 8, SKIN_SHADE, stroke=None), ellipse(w - 14, cy + 6, 5, 8, SKIN_SHADE, stroke=None),
               ellipse(cx, cy, rx, ry, SKIN, sw=LINE),
               ellipse(cx - 52, cy + 30, 20, 11, CHEEK, stroke=None, opacity=0.7),
               ellipse(cx + 52, cy + 30, 20, 11, CHEEK, stroke=None, opacity=0.7),
               path("M%s %s Q%s %s %s %s" % (f(cx - 6), f(cy + 26), f(cx), f(cy + 32), f(cx + 6), f(cy + 26)), None,
                    stroke=SKIN_SHADE, sw=LINE_SMALL),
               path("M%s %s Q%s %s %s %s" % (f(cx - 60), f(cy - 48), f(cx - 45), f(cy - 56), f(cx - 28), f(cy - 50)),
                    None, stroke=HAIR_SHADE, sw=LINE_SMALL),
               path("M%s %s Q%s %s %s %s" % (f(cx + 60), f(cy - 48), f(cx + 45), f(cy - 56), f(cx + 28), f(cy - 50)),
                    None, stroke=HAIR_SHADE, sw=LINE_SMALL),
               shine(cx - 40, cy - 60, 20, 6, 0.35))


@drawing("spa/eye.png")
def eye(w, h):
    # Her big eye as at the menu: a white, a brown iris, a shine and one lash.
    cx, cy = w / 2 - 1, h / 2 + 1
    return svg(w, h, ellipse(cx, cy, 11.5, 8, WHITE, sw=LINE_FINE),
               circle(cx, cy, 6.4, "#5a3a2a", stroke=None), circle(cx, cy, 3.6, "#2b1c2e", stroke=None),
               circle(cx + 2.2, cy - 2.4, 1.9, WHITE, stroke=None),
               path("M%s %s L%s %s" % (f(cx + 10), f(cy - 5), f(cx + 13.5), f(cy - 8.5)), None, stroke=INK, sw=2))


@drawing("spa/mouth.png")
def mouth(w, h):
    return svg(w, h, path("M6 3 Q%s %s %s 3 Q%s %s 6 3 Z" % (f(w / 2), f(h * 1.5), f(w - 6), f(w / 2), f(h * 0.55)),
                          CORAL_DARK, sw=LINE_FINE),
               ellipse(w / 2, h * 0.62, 7, 2.5, PINK_LIGHT, stroke=None))


def crown(w, h, fill, dark, buns=False, curls=False):
    """The top piece of her hair: a crown behind the face's top, fuller at the sides."""
    parts = [ellipse(w / 2, h * 0.62, w / 2 - 6, h * 0.36, fill, sw=LINE_SMALL)]
    if buns:
        parts = [circle(w / 2, h * 0.32, h * 0.28, fill, sw=LINE_SMALL),
                 path("M%s %s Q%s %s %s %s" % (f(w / 2 - h * 0.2), f(h * 0.3), f(w / 2), f(h * 0.12), f(w / 2 + h * 0.2),
                                              f(h * 0.3)), None, stroke=dark, sw=LINE_SMALL),
                 ellipse(w / 2, h * 0.75, w / 2 - 6, h * 0.22, fill, sw=LINE_SMALL),
                 circle(w / 2 + h * 0.26, h * 0.52, 10, SUN, sw=LINE_FINE)]
    if curls:
        n = 7
        for i in range(n):
            x = 18 + (w - 36) * i / (n - 1)
            y = h * 0.62 - math.sin(math.pi * i / (n - 1)) * h * 0.3
            parts.append(circle(x, y, h * 0.2, fill, sw=LINE_SMALL))
        parts.append(ellipse(w / 2, h * 0.66, w / 2 - 20, h * 0.3, fill, stroke=None))
    parts += [path("M%s %s Q%s %s %s %s" % (f(w * 0.3), f(h * 0.5), f(w / 2), f(h * 0.36), f(w * 0.7), f(h * 0.5)),
                   None, stroke=dark, sw=LINE_SMALL),
              shine(w * 0.32, h * 0.42, w * 0.09, h * 0.05, 0.4)]
    return svg(w, h, *parts)


def falls(w, h, fill, dark, kind):
    """The lower piece: the hair that falls behind and beside the face."""
    if kind == "bob":      # straight to the chin, a flat even edge
        body = rect(6, 6, w - 12, h - 12, fill, r=w * 0.3, sw=LINE_SMALL)
        lines = [line(x, h * 0.35, x, h - 24, dark, sw=LINE_FINE + 1) for x in (22, w - 22)]
    elif kind == "sweep":  # swept to one side, longer on the left
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(w * 0.2), f(8), f(w * 0.55), f(-4), f(w - 10), f(h * 0.3), f(w - 4), f(h * 0.75), f(w * 0.7), f(h * 0.7),
            f(w * 0.4), f(h * 0.9), f(12), f(h - 8), f(-2), f(h * 0.4), f(w * 0.2), f(8))
        body = path(d, fill, sw=LINE_SMALL)
        lines = [path("M%s %s Q%s %s %s %s" % (f(30), f(h * 0.3), f(20), f(h * 0.6), f(40), f(h - 30)), None,
                      stroke=dark, sw=LINE_FINE + 1)]
    elif kind == "waves":  # long waves to the shoulders
        pts = []
        for side in (-1, 1):
            for i in range(6):
                pts.append((w / 2 + side * (w / 2 - 22), 30 + i * (h - 70) / 5))
        body = "\n".join([ellipse(w / 2, h * 0.42, w / 2 - 20, h * 0.4, fill, sw=LINE_SMALL)] +
                         [circle(x, y, 22, fill, sw=LINE_SMALL) for x, y in pts] +
                         [ellipse(w / 2, h * 0.45, w / 2 - 40, h * 0.38, fill, stroke=None)])
        lines = [path("M%s %s q10 18 0 36 q-10 18 0 36" % (f(x), f(h * 0.5)), None, stroke=dark, sw=LINE_FINE + 1)
                 for x in (40, w - 40)]
    else:                  # her own hair: long, a little rough
        body = rect(8, 8, w - 16, h - 16, fill, r=w * 0.36, sw=LINE_SMALL)
        lines = [path("M%s %s Q%s %s %s %s" % (f(x), f(h * 0.4), f(x + 6), f(h * 0.6), f(x), f(h - 30)), None,
                      stroke=dark, sw=LINE_FINE + 1) for x in (26, w - 26)]
    return svg(w, h, body, *lines)


@drawing("spa/hair/top.png")
def hair_top(w, h):
    return crown(w, h, *HAIRS[0])


@drawing("spa/hair/down.png")
def hair_down(w, h):
    return falls(w, h, *HAIRS[0], "own")


@drawing("spa/hair/rough.png")
def rough_lock(w, h):
    # A frizzy lock standing out, wavy and round-tipped; the scissors snip it.
    c = w / 2
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(c - 9), f(h - 2), f(c - 16), f(h * 0.6), f(c + 4), f(h * 0.4), f(c - 6), f(8),
        f(c + 16), f(h * 0.35), f(c + 2), f(h * 0.6), f(c + 9), f(h - 2))
    return svg(w, h, path(d, HAIR, sw=LINE_FINE + 0.5),
               path("M%s %s Q%s %s %s %s" % (f(c - 1), f(h - 8), f(c - 5), f(h * 0.55), f(c), f(h * 0.35)), None,
                    stroke=HAIR_SHADE, sw=LINE_FINE))


for n, kind in ((1, "bob"), (2, "sweep"), (3, "waves")):
    DRAWINGS["spa/item_%d/0.png" % n] = (lambda n: lambda w, h: crown(w, h, *HAIRS[n], buns=n == 2, curls=n == 3))(n)
    DRAWINGS["spa/item_%d/1.png" % n] = (lambda n, kind: lambda w, h: falls(w, h, *HAIRS[n], kind))(n, kind)


# ------------------------------------------------------------------ foam, drops, strip

@drawing("spa/foam.png")
def foam(w, h):
    return svg(w, h, circle(w * 0.42, h * 0.55, w * 0.34, WHITE, stroke=SKY, sw=LINE_FINE),
               circle(w * 0.72, h * 0.36, w * 0.22, WHITE, stroke=SKY, sw=LINE_FINE),
               circle(w * 0.34, h * 0.44, w * 0.08, SKY_LIGHT, stroke=None),
               circle(w * 0.66, h * 0.3, w * 0.05, SKY_LIGHT, stroke=None))


def drop_shape(cx, bottom, r, fill, sw):
    return path("M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
        f(cx), f(bottom - 3.2 * r), f(cx + r * 0.3), f(bottom - 2.2 * r), f(cx + r), f(bottom - r), f(r), f(r),
        f(cx - r), f(bottom - r), f(cx - r * 0.3), f(bottom - 2.2 * r), f(cx), f(bottom - 3.2 * r)), fill,
        stroke=SKY_DARK, sw=sw)


@drawing("spa/drop.png")
def water_drop(w, h):
    return svg(w, h, drop_shape(w / 2, h - 2, w / 2 - 2, SKY_LIGHT, 1.8),
               circle(w / 2 - 1.5, h - 8, 1.6, WHITE, stroke=None))


def nose_strip(w, h, fill):
    # A little butterfly-shaped strip across her nose, in the middle of its box.
    c, m = w / 2, h / 2
    return path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(c - 38), f(m - 11), f(c), f(m - 4), f(c + 38), f(m - 11), f(c + 30), f(m), f(c + 38), f(m + 11),
        f(c), f(m + 4), f(c - 38), f(m + 11), f(c - 30), f(m), f(c - 38), f(m - 11)), fill, sw=LINE_FINE)


@drawing("spa/strip_broken.png")
def strip_broken(w, h):
    # Grey, dotted with dirt and cracked.
    c, m = w / 2, h / 2
    return svg(w, h, nose_strip(w, h, "#b6ab97"),
               path("M%s %s L%s %s L%s %s" % (f(c - 12), f(m - 7), f(c - 6), f(m), f(c - 12), f(m + 7)), None,
                    stroke="#6f6454", sw=LINE_FINE),
               *[circle(c + dx, m + dy, 1.8, "#6f6454", stroke=None) for dx, dy in ((-26, -3), (-20, 4), (8, -2),
                                                                                   (18, 3), (26, -4))])


@drawing("spa/strip_done.png")
def strip_done(w, h):
    # Fresh and pink, with a star: the needle made it nice.
    c, m = w / 2, h / 2
    return svg(w, h, nose_strip(w, h, PINK_LIGHT), rounded_star(c, m, 8, 3.5, SUN, sw=1.2),
               circle(c - 24, m, 2.5, WHITE, stroke=None), circle(c + 24, m, 2.5, WHITE, stroke=None))


# ------------------------------------------------------------------ the tools

@drawing("spa/soap.png")
def soap(w, h):
    return svg(w, h,
               rect(6, 16, w - 12, h - 20, PINK_DARK, r=18, sw=LINE_SMALL),
               rect(6, 12, w - 12, h - 24, PINK, r=18, sw=LINE_SMALL),
               rect(24, 22, w - 48, h - 44, PINK_LIGHT, r=10, stroke=None),
               shine(26, 20, 12, 4, 0.55),
               circle(w - 18, 12, 9, WHITE, stroke=SKY, sw=LINE_FINE), circle(w - 32, 6, 5, WHITE, stroke=SKY,
                                                                               sw=LINE_FINE),
               circle(16, 10, 6, WHITE, stroke=SKY, sw=LINE_FINE))


@drawing("spa/shower.png")
def shower(w, h):
    # A hand shower: the handle up to the right, a round head with its holes facing
    # down and a few drops under it.
    hx, hy = w * 0.4, h * 0.42
    return svg(w, h,
               path("M%s %s L%s %s" % (f(hx + 20), f(hy - 6), f(w - 14), f(10)), None, stroke=INK, sw=20),
               path("M%s %s L%s %s" % (f(hx + 20), f(hy - 6), f(w - 14), f(10)), None, stroke=STEEL, sw=13),
               path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(hx - 34), f(hy + 12), f(34), f(26), f(hx + 34), f(hy + 12)),
                    SKY, sw=LINE_SMALL),
               ellipse(hx, hy + 14, 36, 9, SKY_DARK, sw=LINE_SMALL),
               *[circle(hx + dx, hy + 14 + dy, 2.2, SKY_LIGHT, stroke=None)
                 for dx, dy in ((-24, 0), (-12, -3), (0, -4), (12, -3), (24, 0), (-16, 4), (0, 4), (16, 4))],
               *[drop_shape(hx + dx, h - 4 - abs(dx) * 0.2, 3.2, SKY_LIGHT, 1.5) for dx in (-20, 0, 20)],
               shine(hx - 16, hy - 4, 9, 4, 0.6))


@drawing("spa/water.png")
def water(w, h):
    streams = []
    for i, x in enumerate((16, 30, 45, 60, 74)):
        streams.append(path("M%s 0 Q%s %s %s %s" % (f(x), f(x + (4 if i % 2 else -4)), f(h / 2), f(x + (x - 45) * 0.3),
                                                     f(h - 14)), None, stroke=SKY_DARK, sw=7))
        streams.append(path("M%s 0 Q%s %s %s %s" % (f(x), f(x + (4 if i % 2 else -4)), f(h / 2), f(x + (x - 45) * 0.3),
                                                     f(h - 14)), None, stroke=SKY_LIGHT, sw=4))
    drops = [drop_shape(x, y, 3.5, SKY_LIGHT, 1.5) for x, y in ((10, h - 2), (40, h - 4), (78, h - 1), (60, h - 20))]
    return svg(w, h, *streams, *drops)


@drawing("spa/towel.png")
def towel(w, h):
    # A red towel, folded, with a white stripe.
    return svg(w, h,
               rect(4, 14, w - 8, h - 18, TOWEL_DARK, r=14, sw=LINE_SMALL),
               rect(4, 6, w - 8, h - 22, TOWEL, r=14, sw=LINE_SMALL),
               rect(4, h * 0.42, w - 8, 10, WHITE, stroke=None),
               line(4, h * 0.42, w - 4, h * 0.42, INK, sw=LINE_FINE),
               line(4, h * 0.42 + 10, w - 4, h * 0.42 + 10, INK, sw=LINE_FINE),
               *[line(x, h - 4, x, h + 2, TOWEL_DARK, sw=3) for x in range(14, int(w) - 8, 10)],
               shine(24, 14, 14, 4, 0.4))


@drawing("spa/hand_towel.png")
def hand_towel(w, h):
    # Her hand holding the towel up to her face.
    return svg(w, h,
               rect(6, 20, w - 44, h - 30, TOWEL, r=18, sw=LINE_SMALL),
               rect(6, h * 0.52, w - 44, 10, WHITE, stroke=None),
               path("M%s %s Q%s %s %s %s" % (f(14), f(h - 14), f(40), f(h - 4), f(w - 50), f(h - 14)), None,
                    stroke=TOWEL_DARK, sw=LINE_FINE),
               rect(w - 54, 26, 40, 44, SKIN, r=18, sw=LINE_SMALL),
               *[rect(w - 62, 30 + i * 11, 24, 12, SKIN, r=6, sw=LINE_FINE) for i in range(3)],
               rect(w - 22, 34, 20, 34, ROBE, r=8, sw=LINE_FINE))


@drawing("spa/needle.png")
def needle(w, h):
    # A big shiny needle with a pink thread, point down.
    c = w / 2
    return svg(w, h,
               path("M%s 20 Q%s 10 %s 4 Q%s 14 %s 28" % (f(c), f(c + 16), f(c + 8), f(c - 14), f(c - 12)), None,
                    stroke=PINK, sw=LINE_SMALL),
               path("M%s 14 L%s 14 L%s %s L%s %s L%s %s Z" % (f(c - 7), f(c + 7), f(c + 7), f(h - 34), f(c), f(h - 4),
                                                            f(c - 7), f(h - 34)), STEEL, sw=LINE_SMALL),
               ellipse(c, 26, 2.6, 7, WHITE, sw=LINE_FINE),
               line(c - 2.5, 40, c - 2.5, h - 38, WHITE, sw=2.5),
               rounded_star(c + 12, h - 24, 7, 3, SUN, sw=1.2))


@drawing("spa/spray.png")
def spray(w, h):
    # A hair-spray bottle with its nozzle to the left.
    return svg(w, h,
               rect(12, 46, w - 24, h - 50, MINT, r=14, sw=LINE_SMALL),
               rect(12, h * 0.6, w - 24, 18, WHITE, stroke=None, opacity=0.8),
               rect(20, 30, w - 40, 20, MINT_DARK, r=5, sw=LINE_SMALL),
               path("M%s 34 L%s 14 Q%s 6 %s 12 L%s 28 Z" % (f(w - 22), f(w - 22), f(w - 30), f(8), f(8)), PURPLE,
                    sw=LINE_SMALL),
               circle(6, 20, 3, PURPLE_DARK, stroke=None),
               shine(24, 62, 5, 14, 0.5, rotate=0),
               rounded_star(w / 2, h * 0.6 + 9, 7, 3, PINK, sw=1.2))


@drawing("spa/mist.png")
def mist(w, h):
    # The spray's mist puffing out to the left.
    parts = []
    for i, (x, y, r) in enumerate(((w - 14, h / 2, 8), (w - 36, h / 2 - 6, 12), (w - 38, h / 2 + 10, 9),
                                   (w - 64, h / 2, 16), (w - 88, h / 2 - 12, 12), (w - 92, h / 2 + 12, 13),
                                   (w - 108, h / 2, 9))):
        parts.append(circle(x, y, r, WHITE, stroke=SKY_LIGHT, sw=LINE_FINE, opacity=0.9))
    parts += [circle(w - 50, h / 2 - 20, 2.5, SKY, stroke=None), circle(w - 76, h / 2 + 22, 2.5, SKY, stroke=None)]
    return svg(w, h, *parts)


@drawing("spa/scissors.png")
def scissors(w, h):
    # Rounded children's scissors, pointing left, yellow handles.
    cy = h / 2
    return svg(w, h,
               path("M%s %s L6 %s L%s %s Z" % (f(w * 0.55), f(cy - 8), f(cy - 14), f(w * 0.55), f(cy)), STEEL,
                    sw=LINE_SMALL),
               path("M%s %s L8 %s L%s %s Z" % (f(w * 0.55), f(cy), f(cy + 12), f(w * 0.55), f(cy + 8)), STEEL,
                    sw=LINE_SMALL),
               ellipse(w * 0.76, cy - 16, 18, 13, SUN, sw=LINE_SMALL),
               ellipse(w * 0.76, cy - 16, 8, 5, WHITE, sw=LINE_FINE),
               ellipse(w * 0.76, cy + 16, 18, 13, SUN_DARK, sw=LINE_SMALL),
               ellipse(w * 0.76, cy + 16, 8, 5, WHITE, sw=LINE_FINE),
               circle(w * 0.55, cy, 5, GREY_DARK, sw=LINE_FINE))


@drawing("spa/comb.png")
def comb(w, h):
    teeth = [rect(x, h * 0.45, 7, h * 0.5, PURPLE_LIGHT, r=3.5, sw=LINE_FINE) for x in range(14, int(w) - 18, 10)]
    return svg(w, h, *teeth, rect(6, 4, w - 12, h * 0.5, PURPLE, r=h * 0.22, sw=LINE_SMALL),
               shine(26, 10, 14, 3.5, 0.5, rotate=0), *[circle(w - 24 - i * 12, h * 0.27, 3, PINK_LIGHT, stroke=None)
                                                        for i in range(3)])


@drawing("spa/hand.png")
def pointer(w, h):
    # A pointing hand with a white rim, so it reads on the wall and on her face.
    d = ("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(18), f(h - 6), f(18), f(16), f(24), f(4), f(30), f(16), f(30), f(30), f(48), f(28), f(50), f(40), f(54), f(44),
        f(52), f(56), f(50), f(h - 14), f(44), f(h - 6), f(42), f(h - 6), f(30), f(h - 2), f(18), f(h - 6)))
    return svg(w, h, path(d, None, stroke=WHITE, sw=9), path(d, "#ffd9b8", sw=LINE_SMALL),
               path("M30 36 L30 46 M40 38 L40 48", None, stroke=INK_SOFT, sw=LINE_FINE))


# ------------------------------------------------------------------ the styles panel

@drawing("spa/grid.png")
def grid(w, h):
    return svg(w, h, shadow(w / 2 + 4, h / 2 + 8, w / 2 - 8, h / 2 - 8, 0.2),
               rect(6, 6, w - 12, h - 14, CREAM, r=28, sw=LINE),
               rect(16, 16, w - 32, h - 34, None, r=20, stroke=CREAM_DARK, sw=LINE_SMALL),
               *[circle(w / 2 + dx, 20, 5, PINK, sw=LINE_FINE) for dx in (-30, 0, 30)])


def style_icon(n):
    def draw(w, h):
        fill, dark = HAIRS[n]
        cx, cy = w / 2, h / 2 + 10
        back = {1: rect(cx - 46, cy - 44, 92, 80, fill, r=30, sw=LINE_SMALL),
                2: "\n".join([path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                    f(cx - 50), f(cy + 40), f(cx - 60), f(cy - 40), f(cx), f(cy - 42), f(cx + 40), f(cy - 30),
                    f(cx + 44), f(cy + 10), f(cx - 20), f(cy + 20)), fill, sw=LINE_SMALL),
                              circle(cx, cy - 44, 18, fill, sw=LINE_SMALL), circle(cx + 18, cy - 34, 5, SUN, sw=1.5)]),
                3: "\n".join([circle(cx + sx * 42, cy - 30 + i * 18, 14, fill, sw=LINE_SMALL)
                              for sx in (-1, 1) for i in range(5)] +
                             [ellipse(cx, cy - 20, 46, 36, fill, sw=LINE_SMALL)])}[n]
        return svg(w, h,
                   rect(4, 4, w - 8, h - 8, WHITE, r=22, sw=LINE_SMALL),
                   back,
                   ellipse(cx, cy, 30, 32, SKIN, sw=LINE_SMALL),
                   path("M%s %s Q%s %s %s %s" % (f(cx - 30), f(cy - 8), f(cx), f(cy - 44), f(cx + 30), f(cy - 8)), fill,
                        sw=LINE_FINE) if n != 2 else
                   path("M%s %s Q%s %s %s %s Z" % (f(cx - 30), f(cy - 2), f(cx - 10), f(cy - 44), f(cx + 28),
                                                   f(cy - 14)), fill, sw=LINE_FINE),
                   circle(cx - 11, cy + 4, 3.5, "#3a2634", stroke=None), circle(cx + 11, cy + 4, 3.5, "#3a2634",
                                                                                stroke=None),
                   path("M%s %s Q%s %s %s %s" % (f(cx - 8), f(cy + 16), f(cx), f(cy + 22), f(cx + 8), f(cy + 16)), None,
                        stroke=CORAL_DARK, sw=LINE_FINE),
                   ellipse(cx - 18, cy + 13, 6, 3.5, CHEEK, stroke=None), ellipse(cx + 18, cy + 13, 6, 3.5, CHEEK,
                                                                                  stroke=None))
    return draw


for n in (1, 2, 3):
    DRAWINGS["spa/item_%d/icon.png" % n] = style_icon(n)


@drawing("spa/tick.png")
def tick(w, h):
    return round_button(w, MINT, MINT_DARK, icon_check(w / 2, h / 2, w * 0.4))
