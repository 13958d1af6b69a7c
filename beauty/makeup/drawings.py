"""Make-up's drawings (level 3): the dressing room and its lit mirror, the girl close up
(the menu's girl, her face parts on the head bone the timelines move), the item panel
and its arrows, the category buttons, and every lipstick, blush, lens and lash: each
item of a category has its own shape or pattern as well as its colour, and its panel
picture shows the very mark it leaves on her.

Her head's parts, measured from the head bone's centre (y up): eyes 42 above and 44
to each side, lashes on their upper rims, cheeks 30 below, mouth 66 below; the scene
generator places the parts there.
"""
import math

from drawings.itemgrid import almond, arrows, category_button, panel
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.menus import face, girl_hair

DRAWINGS, drawing = drawings()

S = 1.75                 # the menu's face, enlarged for the close-up
EYE_DX, EYE_Y, EYE_RX, EYE_RY = 44, 42, 25, 19
IRIS = 15
BROWN_EYE = "#5a3a2a"
PUPIL = "#2b1c2e"

# Each category: (colour, darker, shape) per item, items 0 to 5.
LIPSTICKS = [("#e8336b", "#b81f50", "bow"), ("#ff7fa3", "#e0577e", "heart"), ("#b93fb0", "#8a2784", "smile"),
             ("#ff9f40", "#e0782a", "kiss"), ("#b0243a", "#80182a", "wide"), ("#f7a8c0", "#e07d9c", "sparkle")]
BLUSHES = [("#ff5c7d", "#e03a5e", "round"), ("#ff9fc0", "#e57a9f", "heart"), ("#d63a6a", "#a82650", "star"),
           ("#ffb36b", "#e58d45", "lines"), ("#f27c7c", "#cc5757", "flower"), ("#a66be0", "#7f48bd", "dots")]
LENSES = [("#3d8eff", "#2266cc", "plain"), ("#2ec4b6", "#1e9488", "star"), ("#8b4de8", "#6530bb", "heart"),
          ("#5aa84a", "#3c7d30", "flower"), ("#9a5a2c", "#6e3c18", "cat"), ("#9aa3b5", "#6d7588", "ring")]
LASHES = [("#2a1e2e", "three"), ("#6a2a9a", "long"), ("#1f3f7a", "wing"), ("#7a2a28", "fine"),
          ("#1f5a3c", "dots"), ("#6e4428", "thick")]


def heart_path(cx, cy, r):
    """A heart r across each lobe, its point at the bottom."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + 1.4 * r), f(cx - 2.2 * r), f(cy + 0.1 * r), f(cx - 1.2 * r), f(cy - 1.6 * r), f(cx),
        f(cy - 0.5 * r), f(cx + 1.2 * r), f(cy - 1.6 * r), f(cx + 2.2 * r), f(cy + 0.1 * r), f(cx), f(cy + 1.4 * r)))


# ------------------------------------------------------------------ lips

def lips(cx, cy, k, fill, dark, shape):
    """Lips of one shape, about 72 k across, centred on (cx, cy)."""
    w, h = 36 * k, 14 * k
    sw = LINE_SMALL if k >= 0.9 else LINE_FINE

    def upper(w, h):
        return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx - w), f(cy), f(cx - w * 0.6), f(cy - h * 1.1), f(cx - w * 0.25), f(cy - h * 1.2), f(cx),
            f(cy - h * 0.6), f(cx + w * 0.25), f(cy - h * 1.2), f(cx + w * 0.6), f(cy - h * 1.1), f(cx + w), f(cy)))

    def lower(w, h):
        return "M%s %s C%s %s %s %s %s %s Z" % (f(cx - w), f(cy), f(cx - w * 0.5), f(cy + h * 1.5), f(cx + w * 0.5),
                                                 f(cy + h * 1.5), f(cx + w), f(cy))

    def seam(w):
        return path("M%s %s Q%s %s %s %s" % (f(cx - w * 0.85), f(cy), f(cx), f(cy + h * 0.25), f(cx + w * 0.85),
                                             f(cy)), None, stroke=dark, sw=sw)
    gloss = shine(cx - w * 0.35, cy + h * 0.55, w * 0.18, h * 0.18, 0.6, 0)
    if shape == "heart":
        return "\n".join([path(heart_path(cx, cy - h * 0.05, h * 1.05), fill, sw=sw), seam(w * 0.6),
                          shine(cx - h * 0.7, cy - h * 0.5, h * 0.3, h * 0.18, 0.6)])
    if shape == "smile":
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - w), f(cy - h * 0.9), f(cx), f(cy - h * 0.4), f(cx + w),
                                                  f(cy - h * 0.9), f(cx), f(cy + h * 2.6), f(cx - w), f(cy - h * 0.9))
        teeth = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - w * 0.7), f(cy - h * 0.55), f(cx), f(cy - h * 0.1), f(cx + w * 0.7), f(cy - h * 0.55), f(cx),
            f(cy + h * 0.45), f(cx - w * 0.7), f(cy - h * 0.55))
        return "\n".join([path(d, fill, sw=sw), path(teeth, WHITE, stroke=None)])
    if shape == "kiss":
        w2 = w * 0.55
        return "\n".join([path(upper(w2, h * 1.1), fill, sw=sw), path(lower(w2, h * 1.1), fill, sw=sw),
                          circle(cx, cy + h * 0.1, h * 0.28, dark, stroke=None),
                          shine(cx - w2 * 0.4, cy + h * 0.6, w2 * 0.2, h * 0.2, 0.6, 0)])
    if shape == "wide":
        w2, h2 = w * 1.12, h * 0.62
        return "\n".join([path(upper(w2, h2), fill, sw=sw), path(lower(w2, h2), fill, sw=sw), seam(w2),
                          rect(cx - w2 * 0.5, cy + h2 * 0.45, w2, h2 * 0.3, WHITE, r=h2 * 0.15, stroke=None,
                               opacity=0.55)])
    parts = [path(upper(w, h), fill, sw=sw), path(lower(w, h), fill, sw=sw), seam(w), gloss]
    if shape == "sparkle":
        parts += [poly(star_points(cx + dx * w, cy + dy * h, 5 * k, 2 * k), WHITE, stroke=None)
                  for dx, dy in ((-0.45, -0.55), (0.4, -0.5), (0.15, 0.75))]
    return "\n".join(parts)


def natural_mouth(w, h):
    # The mouth she starts with: a closed smile, lips barely pink.
    cx, cy = w / 2, h / 2
    return svg(w, h, path("M%s %s Q%s %s %s %s" % (f(cx - 26), f(cy - 6), f(cx), f(cy + 12), f(cx + 26),
                                                   f(cy - 6)), None, stroke=CORAL_DARK, sw=5),
               path("M%s %s Q%s %s %s %s" % (f(cx - 30), f(cy - 9), f(cx - 27), f(cy - 4), f(cx - 23), f(cy - 3)),
                    None, stroke=CORAL_DARK, sw=3))


DRAWINGS["makeup/lip.png"] = natural_mouth


def lipstick_tube(x, y, fill, dark):
    """A lipstick standing with its cap off, 30 wide and 84 tall from (x, y)."""
    bullet = "M%s %s L%s %s L%s %s L%s %s Z" % (f(x + 7), f(y + 38), f(x + 7), f(y + 12), f(x + 23), f(y + 2),
                                                f(x + 23), f(y + 38))
    return "\n".join([
        path(bullet, fill, sw=LINE_FINE), rect(x + 9, y + 14, 4, 20, WHITE, r=2, stroke=None, opacity=0.5),
        rect(x + 3, y + 36, 24, 12, SUN, r=3, sw=LINE_FINE),
        rect(x, y + 46, 30, 38, dark, r=6, sw=LINE_SMALL),
        rect(x + 5, y + 50, 5, 28, WHITE, r=2.5, stroke=None, opacity=0.35)])


def lipstick_item(item):
    fill, dark, shape = item

    def draw(w, h):
        return svg(w, h, lipstick_tube(8, 8, fill, dark), lips(72, 52, 0.9, fill, dark, shape))
    return draw


def lipstick_worn(item):
    fill, dark, shape = item

    def draw(w, h):
        return svg(w, h, lips(w / 2, h / 2 - 1, 1.0, fill, dark, shape))
    return draw


# ------------------------------------------------------------------ blush

def cheek_mark(cx, cy, k, fill, dark, shape):
    """One cheek's mark, about 44 k across."""
    sw = LINE_FINE
    if shape == "heart":
        return path(heart_path(cx, cy - 2 * k, 11 * k), fill, stroke=dark, sw=sw)
    if shape == "star":
        return poly(star_points(cx, cy + 1 * k, 17 * k, 8 * k), fill, stroke=dark, sw=sw)
    if shape == "lines":
        return "\n".join(line(cx + dx * k - 5 * k, cy + 8 * k, cx + dx * k + 5 * k, cy - 8 * k, stroke=fill, sw=6 * k)
                         for dx in (-12, 0, 12))
    if shape == "flower":
        return "\n".join([circle(cx + 9 * k * math.cos(a), cy + 9 * k * math.sin(a), 6.5 * k, fill, stroke=dark, sw=sw)
                          for a in [i * math.pi * 2 / 5 - math.pi / 2 for i in range(5)]]
                         + [circle(cx, cy, 5 * k, SUN, stroke=dark, sw=sw)])
    if shape == "dots":
        return "\n".join(circle(cx + dx * k, cy + dy * k, 6 * k, fill, stroke=dark, sw=sw)
                         for dx, dy in ((-12, 4), (0, -6), (12, 4)))
    return ellipse(cx, cy, 21 * k, 14 * k, fill, stroke=None)


@drawing("makeup/blush.png")
def natural_blush(w, h):
    return svg(w, h, *[ellipse(w / 2 + sx * 63, h / 2, 20, 12, CHEEK, stroke=None) for sx in (-1, 1)])


def blush_worn(item):
    fill, dark, shape = item

    def draw(w, h):
        return svg(w, h, *[cheek_mark(w / 2 + sx * 63, h / 2, 0.95, fill, dark, shape) for sx in (-1, 1)])
    return draw


def compact(cx, cy, item):
    """An open compact: the lid behind, the pan with the mark pressed in it, a brush."""
    fill, dark, shape = item
    return "\n".join([
        ellipse(cx, cy - 30, 34, 14, PURPLE_LIGHT, sw=LINE_SMALL),
        circle(cx, cy, 38, PURPLE_LIGHT, sw=LINE_SMALL),
        circle(cx, cy, 30, CREAM, sw=LINE_FINE),
        cheek_mark(cx, cy, 1.25, fill, dark, shape),
        g(rect(-5, -34, 10, 30, WOOD, r=4, sw=LINE_FINE), path("M-8 -2 Q-10 22 0 26 Q10 22 8 -2 Z", fill, sw=LINE_FINE),
          transform="translate(%s %s) rotate(18)" % (f(cx + 42), f(cy + 2)))])


def blush_item(item):
    def draw(w, h):
        return svg(w, h, compact(50, 56, item))
    return draw


# ------------------------------------------------------------------ eyes

def iris(cx, cy, r, fill, dark, kind):
    parts = [circle(cx, cy, r, fill, stroke=dark, sw=LINE_FINE)]
    if kind == "flower":
        parts += [ellipse(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.32, r * 0.2, WHITE,
                          stroke=None, opacity=0.55, extra='transform="rotate(%s %s %s)"' % (
                              f(math.degrees(a)), f(cx + r * 0.55 * math.cos(a)), f(cy + r * 0.55 * math.sin(a))))
                  for a in [i * math.pi / 3 for i in range(6)]]
    if kind == "ring":
        parts.append(circle(cx, cy, r * 0.7, None, stroke=WHITE, sw=r * 0.16, opacity=0.8))
    if kind == "star":
        parts.append(poly(star_points(cx, cy, r * 0.72, r * 0.32), PUPIL, stroke=None))
    elif kind == "heart":
        parts.append(path(heart_path(cx, cy - r * 0.05, r * 0.36), PUPIL, stroke=None))
    elif kind == "cat":
        parts.append(ellipse(cx, cy, r * 0.2, r * 0.75, PUPIL, stroke=None))
    else:
        parts.append(circle(cx, cy, r * 0.45, PUPIL, stroke=None))
    parts.append(circle(cx + r * 0.35, cy - r * 0.38, r * 0.24, WHITE, stroke=None))
    return "\n".join(parts)


@drawing("makeup/lenz.png")
def natural_lenses(w, h):
    return svg(w, h, *[iris(w / 2 + sx * EYE_DX, h / 2, IRIS, BROWN_EYE, "#3a2418", "plain") for sx in (-1, 1)])


def lens_worn(item):
    fill, dark, kind = item

    def draw(w, h):
        return svg(w, h, *[iris(w / 2 + sx * EYE_DX, h / 2, IRIS, fill, dark, kind) for sx in (-1, 1)])
    return draw


def big_eye(cx, cy, k, iris_fill=BROWN_EYE, iris_dark="#3a2418", kind="plain"):
    return "\n".join([almond(cx, cy, EYE_RX * k, EYE_RY * k),
                      iris(cx, cy + 1 * k, IRIS * k, iris_fill, iris_dark, kind)])


def lens_item(item):
    fill, dark, kind = item

    def draw(w, h):
        return svg(w, h, big_eye(w / 2, h / 2 + 4, 1.75, fill, dark, kind))
    return draw


def lash_set(cx, base, k, color, style, side):
    """Lashes on an eye's upper rim: the rim runs from cx - 22k to cx + 22k with its top
    at `base`; side is -1 for her right eye (on our left), 1 for the other: the outer
    corner is that way."""
    rim = "M%s %s Q%s %s %s %s" % (f(cx - 22 * k), f(base + 10 * k), f(cx), f(base - 10 * k), f(cx + 22 * k),
                                   f(base + 10 * k))

    def point(t):  # on the rim, t from the inner corner (0) to the outer one (1)
        u = 0.5 + side * (t - 0.5)
        x = (1 - u) ** 2 * (cx - 22 * k) + 2 * u * (1 - u) * cx + u ** 2 * (cx + 22 * k)
        y = (1 - u) ** 2 * (base + 10 * k) + 2 * u * (1 - u) * (base - 10 * k) + u ** 2 * (base + 10 * k)
        return x, y

    def lash(t, length, curl=0.35, sw=2.6):
        x, y = point(t)
        ang = math.radians(-90 + side * (20 + 70 * (t - 0.5)))
        ex, ey = x + length * k * math.cos(ang), y + length * k * math.sin(ang)
        qx = x + length * k * 0.5 * math.cos(ang) - side * curl * length * k * 0.4
        qy = y + length * k * 0.5 * math.sin(ang)
        return path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(qx), f(qy), f(ex), f(ey)), None, stroke=color, sw=sw * k)

    width = {"thick": 6, "wing": 4.5}.get(style, 3.2)
    out = [path(rim, None, stroke=color, sw=width * k)]
    if style == "three":
        out += [lash(t, 11, sw=3.2) for t in (0.62, 0.8, 0.97)]
    elif style == "long":
        out += [lash(t, 16, curl=0.8, sw=2.8) for t in (0.15, 0.38, 0.6, 0.8, 0.98)]
    elif style == "wing":
        x, y = point(1.0)
        out.append(poly([(x - side * 6 * k, y - 1 * k), (x + side * 12 * k, y - 11 * k), (x + side * 2 * k, y + 3 * k)],
                        color, stroke=color, sw=2 * k))
        out += [lash(t, 8) for t in (0.45, 0.7)]
    elif style == "fine":
        out += [lash(0.06 + 0.13 * i, 8, curl=0.2, sw=1.8) for i in range(8)]
    elif style == "dots":
        for t in (0.3, 0.6, 0.9):
            out.append(lash(t, 9, curl=0.1))
            x, y = point(t)
            ang = math.radians(-90 + side * (20 + 70 * (t - 0.5)))
            out.append(circle(x + 11 * k * math.cos(ang), y + 11 * k * math.sin(ang), 3 * k, PINK, stroke=color,
                              sw=1.4 * k))
    elif style == "thick":
        out += [lash(t, 10, curl=0.2, sw=4.5) for t in (0.35, 0.65, 0.92)]
    else:  # natural: two little lashes at the outer corner
        out += [lash(t, 6, sw=2.2) for t in (0.78, 0.96)]
    return "\n".join(out)


@drawing("makeup/eye_lash.png")
def natural_lashes(w, h):
    return svg(w, h, *[lash_set(w / 2 + sx * EYE_DX, 21, 1.0, INK, "natural", sx) for sx in (-1, 1)])


def lashes_worn(item):
    color, style = item

    def draw(w, h):
        return svg(w, h, *[lash_set(w / 2 + sx * EYE_DX, 21, 1.0, color, style, sx) for sx in (-1, 1)])
    return draw


def lashes_item(item):
    color, style = item

    def draw(w, h):
        cx, cy, k = w / 2 + 4, h / 2 + 14, 1.55
        return svg(w, h, big_eye(cx, cy, k), lash_set(cx, cy - EYE_RY * k, k, color, style, 1))
    return draw


for _n in range(6):
    DRAWINGS["makeup/item_0/small/%d.png" % _n] = lipstick_item(LIPSTICKS[_n])
    DRAWINGS["makeup/item_0/%d.png" % _n] = lipstick_worn(LIPSTICKS[_n])
    DRAWINGS["makeup/item_1/small/%d.png" % _n] = blush_item(BLUSHES[_n])
    DRAWINGS["makeup/item_1/%d.png" % _n] = blush_worn(BLUSHES[_n])
    DRAWINGS["makeup/item_2/small/%d.png" % _n] = lens_item(LENSES[_n])
    DRAWINGS["makeup/item_2/%d.png" % _n] = lens_worn(LENSES[_n])
    DRAWINGS["makeup/item_3/small/%d.png" % _n] = lashes_item(LASHES[_n])
    DRAWINGS["makeup/item_3/%d.png" % _n] = lashes_worn(LASHES[_n])


# ------------------------------------------------------------------ the girl

@drawing("makeup/face.png")
def girl_face(w, h):
    cx, cy = w / 2, h / 2
    return svg(w, h, face(cx, cy, S),
               *[almond(cx + sx * EYE_DX, cy - EYE_Y, EYE_RX, EYE_RY) for sx in (-1, 1)],
               # brows, and a little nose
               *[path("M%s %s Q%s %s %s %s" % (f(cx + sx * 28), f(cy - 72), f(cx + sx * 44), f(cy - 80),
                                               f(cx + sx * 60), f(cy - 73)), None, stroke=HAIR_SHADE, sw=4)
                 for sx in (-1, 1)],
               path("M%s %s Q%s %s %s %s" % (f(cx - 5), f(cy + 6), f(cx), f(cy + 12), f(cx + 5), f(cy + 6)), None,
                    stroke=SKIN_SHADE, sw=4))


@drawing("makeup/hair.png")
def hair_crown(w, h):
    return girl_hair(w, h)


CAPE = "#ffb7cf"
CAPE_DARK = "#f28bb0"


@drawing("makeup/body.png")
def girl_body(w, h):
    # Her shoulders in the salon's cape, down to the bottom of the screen; the neck
    # reaches high, for the head's bob; long hair falls on her shoulders.
    c = w / 2
    cape = "M%s 78 Q%s 62 %s 78 Q%s 90 %s %s L%s %s Q%s 90 %s 78 Z" % (
        f(c - 40), f(c), f(c + 40), f(c + 112), f(c + 118), f(h), f(c - 118), f(h), f(c - 112), f(c - 40))
    return svg(w, h,
               rect(c - 19, 0, 38, 96, SKIN, r=12, sw=LINE_SMALL),
               path(cape, CAPE, sw=LINE),
               clipped("cape", path(cape, None, stroke=None),
                       *[circle(x + (14 if (y // 28) % 2 else 0), y, 4, WHITE, stroke=None, opacity=0.8)
                         for y in range(110, int(h), 28) for x in range(int(c - 120), int(c + 130), 28)]),
               path(cape, None, sw=LINE),
               path("M%s 80 Q%s 104 %s 80" % (f(c - 38), f(c), f(c + 38)), WHITE, sw=LINE_SMALL),
               rect(c - 118, 0, 30, 150, HAIR, r=15, sw=LINE_SMALL),
               rect(c + 88, 0, 30, 150, HAIR, r=15, sw=LINE_SMALL))


# ------------------------------------------------------------------ the room

@drawing("makeup/bg.png")
def room(w, h):
    hearts = [path(heart_path(x + (40 if (y // 80) % 2 else 0), y, 6), WHITE, stroke=None, opacity=0.6)
              for y in range(40, 540, 80) for x in range(20, w, 80)]
    stripes = [rect(x, 0, 26, 540, "#fbd0de", stroke=None) for x in range(0, w, 80)]
    table = [rect(-6, 540, w + 12, 30, WOOD_LIGHT, r=10, sw=LINE), rect(-6, 566, w + 12, 80, WOOD, sw=LINE)]
    # on the table, between the panel and the mirror: a perfume bottle
    things = [rect(338, 500, 44, 44, PURPLE_LIGHT, r=12, sw=LINE_SMALL),
              rect(352, 486, 16, 16, SUN, r=4, sw=LINE_FINE), shine(350, 512, 6, 10, 0.6, 0)]
    return svg(w, h, rect(0, 0, w, h, "#fde4ec", stroke=None), *stripes, *hearts,
               rect(0, 520, w, 22, WHITE, sw=LINE_SMALL), *table, *things)


@drawing("makeup/mirror.png")
def mirror(w, h):
    # The dressing-table mirror, its frame lit with round bulbs.
    bulbs = []
    for i in range(6):
        y = 70 + i * 78
        bulbs += [circle(22, y, 13, SUN_LIGHT, sw=LINE_SMALL), circle(w - 22, y, 13, SUN_LIGHT, sw=LINE_SMALL)]
    for i in range(5):
        bulbs.append(circle(70 + i * (w - 140) / 4, 22, 13, SUN_LIGHT, sw=LINE_SMALL))
    return svg(w, h, rect(8, 8, w - 16, h - 16, WOOD_LIGHT, r=60, sw=LINE + 1),
               rect(40, 40, w - 80, h - 60, SKY_LIGHT, r=40, sw=LINE),
               path("M80 160 L200 60", None, stroke=WHITE, sw=18, opacity=0.7),
               path("M90 230 L250 96", None, stroke=WHITE, sw=8, opacity=0.7),
               *bulbs)


# ------------------------------------------------------------------ the panel and its buttons

SLOTS = [[89, 440], [89, 290], [89, 140]]


@drawing("makeup/grid.png")
def item_panel(w, h):
    return panel(w, h, SLOTS, CREAM, PINK_LIGHT, "#fde4ec")


arrows(DRAWINGS, "makeup/arrow_up.png", "makeup/arrow_down.png", PURPLE, PURPLE_DARK)


def button_icon(c):
    def icon(w, h):
        cx, cy = w / 2, h / 2
        if c == 0:
            return g(lipstick_tube(0, 0, PINK_DARK, PURPLE_DARK), transform="translate(%s %s) rotate(14) scale(0.85)"
                     % (f(cx - 12), f(cy - 38)))
        if c == 1:
            return g(compact(0, 0, BLUSHES[0]), transform="translate(%s %s) scale(0.72)" % (f(cx - 12), f(cy + 2)))
        if c == 2:
            return big_eye(cx, cy + 1, 1.35, SKY_DARK, "#2266cc", "star")
        return "\n".join([big_eye(cx, cy + 10, 1.2), lash_set(cx, cy + 10 - EYE_RY * 1.2, 1.2, INK, "long", 1)])
    return icon


for _c in range(4):
    DRAWINGS["makeup/btn_%d.png" % _c] = (lambda c: lambda w, h: category_button(
        w, h, PINK_LIGHT, PINK, button_icon(c)(w, h - 6)))(_c)
