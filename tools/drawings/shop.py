"""What the shop levels share, drawn once: the shop girl (level 1's girl in her shop
clothes, part by part for the skeletons), the customer lady, the shop's wall, floor
and shelf boards, every fruit and vegetable fresh and spoiled, the pointing hand,
price digits and the speech bubble. Each builder returns SVG parts for a place and
a size; the level folders' drawings.py name the pictures and call these.

Produce is drawn on a 100 x 100 square centred on (0, 0) and scaled to the size
asked for; outline widths are given in screen pixels, so a small fruit keeps the
same line as a big one.
"""
import math

from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.menus import face, girl_hair

# ------------------------------------------------------------------ extra colours

SHIRT = MINT
SHIRT_DARK = MINT_DARK
APRON = SUN
APRON_DARK = SUN_DARK
TILE = "#f6efe4"
TILE_DARK = "#e4d6c2"
SHOP_WALL = "#fdf0dc"
SHOP_STRIPE = "#f8e2c4"
ROT = "#7a5a2e"        # the brown of a spoiled spot
ROT_DARK = "#5a3d1c"
FLY = "#3f3346"
LEAF = "#5fb85a"
LEAF_DARK = "#3f8f3e"
STEM = "#8a5a34"
RED = "#f05a4f"
RED_DARK = "#c23b36"
BANANA = "#ffd84a"
GRAPE = "#9b6ad0"
GRAPE_DARK = "#6e45a3"
BERRY = "#5b2f6b"
AUBERGINE = "#7a4aa8"
PUMPKIN = "#ff9a3c"
PEA = "#7cce5a"
LIME = "#b9dd5a"
PEACH = "#ffb08a"
CHICKPEA = "#e9cf9a"
TURNIP = "#f2e6f2"



# ------------------------------------------------------------------ the shop itself

def shop_wall(w, h, top=0, bottom=None, stripe_w=40):
    """The shop's cream wall with soft vertical stripes and a wooden skirting rail at
    `bottom` (the floor line, in the picture's rows)."""
    bottom = h if bottom is None else bottom
    out = [rect(0, 0, w, h, SHOP_WALL, stroke=None)]
    out += [rect(x, top, stripe_w / 2, bottom - top, SHOP_STRIPE, stroke=None) for x in range(0, int(w), stripe_w)]
    out.append(rect(-4, bottom - 22, w + 8, 22, WOOD_LIGHT, sw=LINE_SMALL))
    return "\n".join(out)


def bunting(x0, x1, y, n_per=60, drop=30):
    """A string of little flags: the shop is a happy place."""
    cols = [PINK, SKY, SUN, MINT, PURPLE, ORANGE]
    out = [path("M%s %s Q%s %s %s %s" % (f(x0), f(y), f((x0 + x1) / 2), f(y + 18), f(x1), f(y)), None,
                stroke=INK_SOFT, sw=LINE_FINE)]
    n = int((x1 - x0) // n_per)
    for i in range(n):
        x = x0 + (i + 0.5) * n_per
        t = (x - x0) / (x1 - x0)
        yy = y + 36 * t * (1 - t) + 2  # on the string's curve
        out.append(poly([(x - 14, yy), (x + 14, yy), (x, yy + drop)], cols[i % len(cols)], sw=LINE_FINE))
    return "\n".join(out)


def shop_floor(w, h, tile=60, top_rail=True):
    """The chequered tile floor."""
    out = [rect(0, 0, w, h, TILE, stroke=None)]
    for j, y in enumerate(range(0, int(h) + tile, tile)):
        for i, x in enumerate(range(0, int(w) + tile, tile)):
            if (i + j) % 2:
                out.append(rect(x, y, tile, tile, TILE_DARK, stroke=None))
    if top_rail:
        out.append(line(0, 2, w, 2, stroke=INK_SOFT, sw=LINE_SMALL))
    return "\n".join(out)


def board(x, y, w, h, fill=WOOD, dark=WOOD_DARK):
    """A shelf board with a darker lip."""
    return "\n".join([rect(x, y + h * 0.35, w, h * 0.65, dark, r=min(4, h / 3), sw=LINE_FINE),
                      rect(x, y, w, h * 0.65, fill, r=min(4, h / 3), sw=LINE_FINE)])


def crate(x, y, w, h, fill=WOOD_LIGHT, dark=WOOD):
    """A wooden market crate (stalls, the trolley's goods)."""
    slats = [rect(x + 6, y + 8 + i * (h - 16) / 3, w - 12, (h - 16) / 3 - 5, dark, r=3, stroke=None, opacity=0.6)
             for i in range(3)]
    return "\n".join([rect(x, y, w, h, fill, r=8, sw=LINE)] + slats + [rect(x, y, w, h, None, r=8, sw=LINE)])


# ------------------------------------------------------------------ the pointing hand

def pointing_hand(cx, cy, size, turn=0, sleeve=SKY):
    """A hand with its finger out, pointing up when turn is 0, `turn` degrees
    clockwise otherwise (180 points down). `size` is the long side."""
    s = size / 100.0
    k = 1 / s
    parts = g(
        rect(-22, 28, 44, 22, sleeve, r=8, sw=LINE_SMALL * k),                     # cuff
        rect(-26, -49, 21, 50, SKIN, r=10.5, sw=LINE_SMALL * k),                   # the index finger
        rect(-28, -14, 52, 46, SKIN, r=18, sw=LINE_SMALL * k),                     # the fist
        rect(-23, -20, 15, 14, SKIN, stroke=None),
        ellipse(24, 4, 10, 15, SKIN, sw=LINE_SMALL * k),                            # the thumb
        *[path("M%s %s Q%s %s %s %s" % (f(x), f(-2), f(x + 6), f(-5), f(x + 12), f(-2)), None, stroke=INK_SOFT,
               sw=LINE_FINE * k) for x in (-4, 8)],
        ellipse(-19, -38, 4, 6, WHITE, stroke=None, opacity=0.5),
        transform="translate(%s %s) rotate(%s) scale(%s)" % (f(cx), f(cy), f(turn), f(s)))
    return parts


def _hand_size(w, h, turn):
    return (min(h, w * 2) if turn % 180 == 0 else min(w, h * 2)) * 0.98


def hand_picture(w, h, turn=0, sleeve=SKY):
    """A pointing hand filling a box: its long side along the way it points."""
    return svg(w, h, pointing_hand(w / 2, h / 2, _hand_size(w, h, turn), turn, sleeve))


# The tip of pointing_hand's finger, in its own units (the top of the index finger).
FINGERTIP = (-15.5, -49)


def fingertip(w, h, turn=0):
    """Where hand_picture(w, h, turn) has the tip of its finger, as a sprite anchor
    (0 to 1 from the left and from the bottom): a scene file anchors the hand there,
    so that its position is the point it shows."""
    s = _hand_size(w, h, turn) / 100.0
    t = math.radians(turn)
    x, y = FINGERTIP
    px = w / 2 + s * (x * math.cos(t) - y * math.sin(t))
    py = h / 2 + s * (x * math.sin(t) + y * math.cos(t))
    return [round(px / w, 3), round(1 - py / h, 3)]


def tip_offset(w, h, turn=0):
    """From the middle of hand_picture(w, h, turn) to its fingertip, in scene units
    (y up): where a hand placed by its middle pointed."""
    ax, ay = fingertip(w, h, turn)
    return [round((ax - 0.5) * w, 1), round((ay - 0.5) * h, 1)]


# ------------------------------------------------------------------ produce

def _apple(c, k):
    return [path("M0 -30 C-22 -44 -46 -30 -44 -2 C-42 26 -22 44 -10 42 C-4 40 4 40 10 42 C22 44 42 26 44 -2 "
                 "C46 -30 22 -44 0 -30 Z", c(RED), sw=LINE_SMALL * k),
            path("M0 -30 Q2 -40 6 -46", None, stroke=STEM, sw=5 * k),
            path("M6 -40 Q24 -52 30 -36 Q14 -30 6 -40 Z", c(LEAF), sw=LINE_FINE * k),
            shine(-22, -14, 8, 14, 0.45, 20)]


def _strawberry(c, k):
    seeds = [ellipse(x, y, 2.2, 3.2, c(SUN_LIGHT), stroke=None) for x, y in
             ((-20, -14), (0, -16), (20, -14), (-12, 2), (10, 2), (-2, 18), (-24, -28 + 30), (22, -2), (0, 32))]
    return [path("M-38 -26 C-40 4 -16 34 0 44 C16 34 40 4 38 -26 C30 -36 -30 -36 -38 -26 Z", c(RED),
                 sw=LINE_SMALL * k), *seeds,
            poly([(-30, -30), (-14, -22), (-8, -36), (0, -24), (8, -36), (14, -22), (30, -30), (16, -38), (0, -44),
                  (-16, -38)], c(LEAF), sw=LINE_FINE * k),
            shine(-22, -10, 5, 10, 0.4, 20)]


def _mulberry(c, k):
    beads = []
    for row, (y, n) in enumerate(((-28, 3), (-12, 4), (4, 4), (20, 3), (34, 2))):
        for i in range(n):
            x = (i - (n - 1) / 2) * 14
            beads.append(circle(x, y, 10, c(BERRY), sw=LINE_FINE * k))
            beads.append(circle(x - 3, y - 3, 2.5, WHITE, stroke=None, opacity=0.35))
    return [*beads, path("M0 -36 Q-2 -44 4 -48", None, stroke=c(LEAF_DARK), sw=5 * k)]


def _tomato(c, k):
    return [ellipse(0, 6, 44, 36, c(RED), sw=LINE_SMALL * k),
            path("M-16 -22 Q-10 -6 -4 4 M16 -22 Q10 -6 4 4", None, stroke=c(RED_DARK), sw=LINE_FINE * k),
            poly(star_points(0, -26, 18, 7, 5), c(LEAF), sw=LINE_FINE * k),
            path("M0 -28 L0 -40", None, stroke=c(LEAF_DARK), sw=4 * k),
            shine(-22, -6, 8, 12, 0.45, 30)]


def _guava(c, k):
    dots = [circle(x, y, 2.4, c(MINT_DARK), stroke=None, opacity=0.6) for x, y in ((-16, 0), (12, -10), (6, 18),
                                                                                  (-8, 22), (20, 10))]
    return [path("M0 -40 C28 -40 42 -12 40 10 C38 34 20 44 0 44 C-20 44 -38 34 -40 10 C-42 -12 -28 -40 0 -40 Z",
                 c(LIME), sw=LINE_SMALL * k), *dots,
            poly(star_points(0, 40, 7, 3, 5), c(STEM), sw=LINE_FINE * k),
            path("M0 -40 Q2 -46 -2 -50", None, stroke=STEM, sw=4 * k),
            shine(-20, -16, 7, 12, 0.45, 20)]


def _lemon(c, k):
    return [path("M-46 0 Q-40 -10 -32 -12 C-24 -34 24 -34 32 -12 Q40 -10 46 0 Q40 10 32 12 C24 34 -24 34 -32 12 "
                 "Q-40 10 -46 0 Z", c(SUN), sw=LINE_SMALL * k),
            *[circle(x, y, 1.8, c(SUN_DARK), stroke=None) for x, y in ((-10, -8), (8, 4), (20, -6), (-18, 10))],
            shine(-14, -14, 12, 5, 0.5, -10)]


def _peach(c, k):
    return [circle(0, 4, 40, c(PEACH), sw=LINE_SMALL * k),
            path("M-4 -34 Q-14 4 -2 42", None, stroke=c(CORAL), sw=LINE_FINE * k),
            ellipse(18, 14, 14, 18, c(CORAL), stroke=None, opacity=0.4),
            path("M-2 -34 Q8 -50 26 -44 Q18 -30 -2 -34 Z", c(LEAF), sw=LINE_FINE * k),
            shine(-22, -10, 7, 12, 0.45, 20)]


def _banana(c, k):
    out = [path("M-30 -40 L-24 -44 L-20 -36 Z", c(STEM), sw=LINE_FINE * k)]
    for dx, turn in ((-6, -10), (8, 6), (20, 22)):
        out.append(g(path("M-26 -38 Q-40 10 0 38 Q22 46 40 34 Q10 34 -4 12 Q-16 -8 -18 -38 Z", c(BANANA),
                          sw=LINE_SMALL * k),
                     path("M-22 -30 Q-30 8 0 30", None, stroke=c(SUN_DARK), sw=LINE_FINE * k, opacity=0.7),
                     path("M38 34 L44 32", None, stroke=c(STEM), sw=4 * k),
                     transform="translate(%s 0) rotate(%s -22 -38)" % (f(dx), f(turn))))
    return out


def _grapes(c, k):
    beads = []
    for y, n in ((-20, 4), (-2, 3), (16, 2), (32, 1)):
        for i in range(n):
            x = (i - (n - 1) / 2) * 20
            beads.append(circle(x, y, 11, c(GRAPE), sw=LINE_FINE * k))
            beads.append(circle(x - 4, y - 4, 3, WHITE, stroke=None, opacity=0.45))
    return [path("M0 -30 Q0 -40 -6 -46", None, stroke=STEM, sw=5 * k),
            path("M2 -34 Q24 -48 34 -30 Q16 -22 2 -34 Z", c(LEAF), sw=LINE_FINE * k), *beads]


def _pear(c, k):
    return [path("M0 -34 C12 -34 14 -16 20 -4 C34 14 30 44 0 44 C-30 44 -34 14 -20 -4 C-14 -16 -12 -34 0 -34 Z",
                 c(LIME), sw=LINE_SMALL * k),
            path("M0 -34 Q2 -44 8 -48", None, stroke=STEM, sw=5 * k),
            path("M4 -42 Q18 -52 26 -40 Q14 -34 4 -42 Z", c(LEAF), sw=LINE_FINE * k),
            shine(-12, 6, 6, 12, 0.45, 20)]


def _peas(c, k):
    pod = "M-44 8 Q-30 -26 10 -22 Q40 -20 46 -8 Q30 18 -6 20 Q-34 22 -44 8 Z"
    return [path(pod, c(PEA), sw=LINE_SMALL * k),
            *[circle(x, -2 + abs(x) * 0.04, 9, c(LIME), sw=LINE_FINE * k) for x in (-24, -4, 16, 32)],
            path("M-44 8 Q-20 26 20 10 Q36 4 46 -8", None, stroke=c(LEAF_DARK), sw=LINE_SMALL * k),
            path("M46 -8 Q50 -18 44 -26", None, stroke=c(LEAF_DARK), sw=4 * k)]


def _beans(c, k):
    out = []
    for dy, turn in ((-18, -8), (0, 0), (18, 8)):
        out.append(g(path("M-46 0 Q-20 -12 10 -8 Q34 -6 46 4 Q34 10 10 6 Q-20 4 -46 0 Z", c(LEAF), sw=LINE_SMALL * k),
                     *[circle(x, -1, 2.5, c(LEAF_DARK), stroke=None) for x in (-20, -4, 12, 28)],
                     transform="translate(0 %s) rotate(%s)" % (f(dy), f(turn))))
    return out


def _pumpkin(c, k):
    return [ellipse(-20, 6, 24, 34, c(PUMPKIN), sw=LINE_SMALL * k), ellipse(20, 6, 24, 34, c(PUMPKIN),
                                                                            sw=LINE_SMALL * k),
            ellipse(0, 6, 22, 36, c(PUMPKIN), sw=LINE_SMALL * k),
            rect(-5, -40, 10, 14, c(LEAF_DARK), r=3, sw=LINE_FINE * k),
            path("M4 -34 Q20 -44 26 -30", None, stroke=c(LEAF), sw=4 * k),
            shine(-24, -8, 5, 12, 0.4, 10)]


def _aubergine(c, k):
    return [path("M-6 -26 C-30 -20 -44 20 -28 38 C-14 50 16 44 30 28 C44 12 30 -16 14 -26 Z", c(AUBERGINE),
                 sw=LINE_SMALL * k),
            path("M-14 -22 Q4 -40 20 -22 Q10 -16 4 -10 Q-2 -18 -14 -22 Z", c(LEAF), sw=LINE_FINE * k),
            rect(1, -46, 8, 20, c(LEAF_DARK), r=3, sw=LINE_FINE * k, extra='transform="rotate(14 5 -36)"'),
            shine(-22, 8, 5, 14, 0.45, 20)]


def _coriander(c, k):
    out = [path("M0 44 L%s %s" % (f(x), f(-10)), None, stroke=c(LEAF_DARK), sw=3 * k) for x in (-22, -8, 8, 22)]
    for x, y in ((-26, -18), (-6, -30), (14, -24), (28, -10), (-14, -4), (8, -6)):
        out.append(g(*[circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 6, c(LEAF), sw=LINE_FINE * k)
                       for a in (0.3, 2.4, 4.4)]))
    out.append(rect(-10, 24, 20, 10, PINK, r=3, sw=LINE_FINE * k))
    return out


def _chickpeas(c, k):
    beans = [circle(x, y, 8, c(CHICKPEA), sw=LINE_FINE * k) for x, y in
             ((-24, -6), (-8, -10), (8, -8), (24, -4), (-16, -20), (2, -24), (18, -18))]
    return [*beans, path("M-42 -6 L42 -6 Q40 36 0 40 Q-40 36 -42 -6 Z", c(WOOD_LIGHT), sw=LINE_SMALL * k),
            path("M-34 8 L34 8", None, stroke=c(WOOD), sw=4 * k)]


def _pepper(c, k):
    return [path("M-8 -28 C-30 -32 -38 -10 -34 14 C-32 32 -26 44 -14 44 Q-8 40 -4 44 Q0 46 4 44 Q8 40 14 44 "
                 "C26 44 32 32 34 14 C38 -10 30 -32 8 -28 Q0 -24 -8 -28 Z", c(RED), sw=LINE_SMALL * k),
            path("M-12 -24 Q-18 10 -8 40 M12 -24 Q18 10 8 40", None, stroke=c(RED_DARK), sw=LINE_FINE * k),
            path("M-6 -28 Q0 -20 6 -28 L4 -36 Q8 -44 16 -44", None, stroke=c(LEAF_DARK), sw=6 * k),
            shine(-24, -8, 5, 12, 0.45, 20)]


def _orange(c, k):
    return [circle(0, 4, 40, c(ORANGE), sw=LINE_SMALL * k),
            *[circle(x, y, 1.8, c(ORANGE_DARK), stroke=None) for x, y in ((-10, 8), (12, 18), (20, -6), (-18, 24),
                                                                          (4, 30))],
            circle(0, -34, 3, c(LEAF_DARK), stroke=None),
            path("M0 -34 Q12 -50 28 -40 Q16 -30 0 -34 Z", c(LEAF), sw=LINE_FINE * k),
            shine(-20, -12, 8, 12, 0.45, 20)]


def _pineapple(c, k):
    body = "M0 -14 C24 -14 30 8 28 24 C26 40 14 46 0 46 C-14 46 -26 40 -28 24 C-30 8 -24 -14 0 -14 Z"
    return [*[path("M0 -12 L%s %s L%s -12 Z" % (f(x), f(-48 + abs(x) * 0.6), f(x * 0.4)), c(LEAF), sw=LINE_FINE * k)
              for x in (-20, -8, 8, 20, 0)],
            path(body, c(SUN), sw=LINE_SMALL * k),
            clipped("pine%d" % int(k * 1000), path(body, None, stroke=None),
                    *[line(-40 + i * 14, -20, -10 + i * 14, 50, stroke=c(SUN_DARK), sw=LINE_FINE * k)
                      for i in range(7)],
                    *[line(40 - i * 14, -20, 10 - i * 14, 50, stroke=c(SUN_DARK), sw=LINE_FINE * k)
                      for i in range(7)]),
            path(body, None, sw=LINE_SMALL * k)]


def _cabbage(c, k):
    return [circle(0, 4, 42, c(MINT_LIGHT), sw=LINE_SMALL * k),
            path("M-40 -4 Q-30 -38 0 -38 Q30 -38 40 -4 Q24 -16 0 -12 Q-24 -16 -40 -4 Z", c(LEAF), sw=LINE_FINE * k),
            path("M-40 14 Q-36 40 -10 44 Q-30 28 -28 4", c(LEAF), sw=LINE_FINE * k),
            path("M40 14 Q36 40 10 44 Q30 28 28 4", c(LEAF), sw=LINE_FINE * k),
            path("M0 -10 L0 40 M0 10 L-14 -4 M0 22 L14 8", None, stroke=c(MINT_DARK), sw=LINE_FINE * k)]


def _turnip(c, k):
    return [*[path("M0 -20 Q%s -40 %s -48 Q%s -36 6 -20 Z" % (f(x * 0.4), f(x), f(x * 1.2)), c(LEAF),
                   sw=LINE_FINE * k) for x in (-22, 0, 22)],
            path("M0 -22 C30 -22 40 4 30 22 C22 36 8 40 2 48 C-4 40 -22 36 -30 22 C-40 4 -30 -22 0 -22 Z",
                 c(TURNIP), sw=LINE_SMALL * k),
            path("M-30 -2 C-24 -22 24 -22 30 -2 C18 -8 -18 -8 -30 -2 Z", c(PURPLE), stroke=None),
            path("M0 -22 C30 -22 40 4 30 22 C22 36 8 40 2 48 C-4 40 -22 36 -30 22 C-40 4 -30 -22 0 -22 Z", None,
                 sw=LINE_SMALL * k)]


def _cherries(c, k):
    return [path("M-18 10 Q-14 -24 8 -42 M20 14 Q14 -20 8 -42", None, stroke=c(LEAF_DARK), sw=4 * k),
            path("M8 -42 Q26 -50 34 -34 Q18 -28 8 -42 Z", c(LEAF), sw=LINE_FINE * k),
            circle(-20, 22, 20, c(RED), sw=LINE_SMALL * k), circle(20, 26, 20, c(RED), sw=LINE_SMALL * k),
            shine(-27, 15, 4, 7, 0.5, 20), shine(13, 19, 4, 7, 0.5, 20)]


def _carrot(c, k):
    return [*[path("M%s -26 Q%s -44 %s -50" % (f(x * 0.3), f(x * 0.8), f(x)), None, stroke=c(LEAF), sw=6 * k)
              for x in (-14, 0, 14)],
            path("M-16 -26 Q0 -34 16 -26 Q10 10 0 46 Q-10 10 -16 -26 Z", c(ORANGE), sw=LINE_SMALL * k),
            *[line(x - 4, y, x + 4, y, stroke=c(ORANGE_DARK), sw=LINE_FINE * k) for x, y in ((-6, -10), (4, 6), (-2,
                                                                                                            22))]]


PRODUCE = {
    "apple": _apple, "strawberry": _strawberry, "mulberry": _mulberry, "tomato": _tomato, "guava": _guava,
    "lemon": _lemon, "peach": _peach, "banana": _banana, "grapes": _grapes, "pear": _pear, "peas": _peas,
    "beans": _beans, "pumpkin": _pumpkin, "aubergine": _aubergine, "coriander": _coriander,
    "chickpeas": _chickpeas, "pepper": _pepper, "orange": _orange, "pineapple": _pineapple,
    "cabbage": _cabbage, "turnip": _turnip, "cherries": _cherries, "carrot": _carrot,
}


def fly(x, y, k, buzz=True):
    """A little fly with its wings up and a loop of flight behind it."""
    out = []
    if buzz:
        out.append(path("M%s %s q-10 -8 -16 0 q-6 8 -14 0" % (f(x - 8), f(y + 4)), None, stroke=INK_SOFT,
                        sw=LINE_FINE * k, extra='stroke-dasharray="%s %s"' % (f(3 * k), f(3 * k))))
    out += [ellipse(x - 4, y - 7, 6, 4, WHITE, sw=1.5 * k, opacity=0.9, extra='transform="rotate(-30 %s %s)"'
                    % (f(x - 4), f(y - 7))),
            ellipse(x + 4, y - 7, 6, 4, WHITE, sw=1.5 * k, opacity=0.9, extra='transform="rotate(30 %s %s)"'
                    % (f(x + 4), f(y - 7))),
            ellipse(x, y, 7, 5, FLY, sw=1.5 * k), circle(x + 6, y - 1, 3, FLY, stroke=None)]
    return "\n".join(out)


def produce(kind, cx, cy, size, spoiled=False):
    """A fruit or vegetable centred at (cx, cy), `size` across. Spoiled, it goes
    dull and brown, takes brown spots and a fly."""
    s = size / 100.0
    k = 1 / s
    if spoiled:
        def c(col):
            return mix(col, "#8a6d3b", 0.5)
    else:
        def c(col):
            return col
    parts = list(PRODUCE[kind](c, k))
    if spoiled:
        parts += [ellipse(-12, 4, 9, 7, ROT, stroke=ROT_DARK, sw=1.2 * k, opacity=0.95),
                  ellipse(14, 16, 6, 5, ROT, stroke=ROT_DARK, sw=1.2 * k, opacity=0.95),
                  ellipse(6, -10, 4.5, 3.5, ROT, stroke=None, opacity=0.95),
                  path("M-4 26 q4 -3 8 0 q4 3 8 0", None, stroke=ROT_DARK, sw=1.6 * k),
                  fly(34, -38, k)]
    return g(*parts, transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


def produce_picture(kind, spoiled=False, fill=0.92):
    def draw(w, h):
        return svg(w, h, produce(kind, w / 2, h / 2, min(w, h) * fill, spoiled))
    return draw


def heap(kind, cx, cy, size, n=3):
    """A few of one kind side by side (the goods in a crate or the trolley)."""
    step = size * 0.42
    out = []
    for i in range(n):
        x = cx + (i - (n - 1) / 2) * step
        out.append(produce(kind, x, cy + (0 if i % 2 else size * 0.06), size * 0.62))
    return "\n".join(out)


# ------------------------------------------------------------------ the shop girl's parts

def girl_face(w, h):
    return svg(w, h, face(w / 2, h / 2, min(w, h) / 140.0))


def girl_crown(w, h):
    return girl_hair(w, h)


def bead_eye(w, h):
    r = min(w, h) / 2 - 1
    return svg(w, h, ellipse(w / 2, h / 2 + 0.5, r * 0.82, r, "#3a2634", stroke=None),
               circle(w / 2 + r * 0.28, h / 2 - r * 0.32, r * 0.3, WHITE, stroke=None))


def smile(w, h):
    d = h * 1.5
    return svg(w, h, path("M4 2 Q%s %s %s 2 Z" % (f(w / 2), f(d), f(w - 4)), CORAL_DARK, sw=LINE_FINE),
               path("M%s %s Q%s %s %s %s" % (f(w * 0.32), f(h * 0.62), f(w / 2), f(h * 0.9), f(w * 0.68),
                                             f(h * 0.62)), None, stroke=PINK_LIGHT, sw=2))


def shop_body(w, h, shirt=SHIRT, apron=APRON, skirt=PINK):
    """Standing, from the neck (top) to her shoes (bottom): a T-shirt, the shop's
    apron with a pocket and a heart, a skirt, legs and shoes. The arms are their own
    parts. Drawn for 110 x 220 and fitted to the size."""
    c = 55
    body = g(
        rect(c - 48, 0, 26, 52, HAIR, r=12, sw=LINE_SMALL), rect(c + 22, 0, 26, 52, HAIR, r=12, sw=LINE_SMALL),
        rect(c - 20, 150, 14, 52, SKIN, r=6, sw=LINE_SMALL), rect(c + 6, 150, 14, 52, SKIN, r=6, sw=LINE_SMALL),
        ellipse(c - 15, 206, 15, 8, PINK_DARK, sw=LINE_SMALL), ellipse(c + 15, 206, 15, 8, PINK_DARK, sw=LINE_SMALL),
        rect(c - 8, 0, 16, 14, SKIN_SHADE, stroke=None),
        path("M%s 10 Q%s 4 %s 10 Q%s 12 %s 30 L%s 104 L%s 104 L%s 30 Q%s 12 %s 10 Z" % (
            f(c - 30), f(c), f(c + 30), f(c + 44), f(c + 46), f(c + 36), f(c - 36), f(c - 46), f(c - 44), f(c - 30)),
             shirt, sw=LINE_SMALL),
        poly([(c - 36, 98), (c + 36, 98), (c + 52, 156), (c - 52, 156)], skirt, sw=LINE_SMALL),
        # the apron: a bib on straps and a skirt panel with a pocket
        line(c - 18, 12, c - 14, 40, stroke=apron, sw=6), line(c + 18, 12, c + 14, 40, stroke=apron, sw=6),
        path("M%s 38 L%s 38 L%s 150 Q%s 158 %s 150 Z" % (f(c - 20), f(c + 20), f(c + 34), f(c), f(c - 34)), apron,
             sw=LINE_SMALL),
        rect(c - 16, 104, 32, 24, APRON_DARK, r=6, sw=LINE_FINE),
        path("M%s 72 C%s 62 %s 54 %s 62 C%s 54 %s 62 %s 72 Z" % (f(c), f(c - 10), f(c - 10), f(c), f(c + 10),
                                                                  f(c + 10), f(c)), PINK, sw=LINE_FINE),
        line(c - 30, 94, c + 30, 94, stroke=APRON_DARK, sw=5),
        transform="scale(%s %s)" % (f(w / 110.0), f(h / 220.0)))
    return svg(w, h, body)


def arm(w, h, sleeve=SHIRT, sleeve_first=True):
    """A straight arm along the picture's long side, the sleeve at the shoulder's
    end: the start (left, or top when standing) unless `sleeve_first` is false."""
    r = min(w, h) / 2 - 1
    if w >= h:
        sw_, sh_ = min(w * 0.4, w - 2), h - 2
        sx, sy = (1, 1) if sleeve_first else (w - 1 - sw_, 1)
    else:
        sw_, sh_ = w - 2, min(h * 0.4, h - 2)
        sx, sy = (1, 1) if sleeve_first else (1, h - 1 - sh_)
    return svg(w, h, rect(1, 1, w - 2, h - 2, SKIN, r=r, sw=LINE_FINE),
               rect(sx, sy, sw_, sh_, sleeve, r=r, sw=LINE_FINE))


def hand(w, h):
    """The round hand at the end of an arm bone."""
    r = min(w, h) / 2 - 1.5
    return svg(w, h, circle(w / 2, h / 2, r, SKIN, sw=LINE_FINE),
               path("M%s %s q%s %s %s 0" % (f(w / 2 - r * 0.5), f(h / 2 + r * 0.1), f(r * 0.5), f(r * 0.4),
                                            f(r)), None, stroke=INK_SOFT, sw=1.2))


# ------------------------------------------------------------------ the customer lady

def lady_face(w, h, hair="#8b6a55"):
    """The customer: a lady with a brown bob and round glasses drawn around where
    her eyes go (the eyes are their own parts, 20 above the centre)."""
    cx, cy = w / 2, h / 2
    s = min(w, h) / 100.0

    def p(x, y):
        return "%s %s" % (f(cx + x * s), f(cy + y * s))
    fringe = "M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (p(-44, -8), p(-44, -50), p(0, -50), p(44, -50), p(44, -8),
                                                    p(30, -30), p(8, -34), p(-20, -32), p(-44, -8))
    return svg(w, h,
               rect(cx - 50 * s, cy - 38 * s, 100 * s, 76 * s, hair, r=30 * s, sw=LINE_SMALL),
               ellipse(cx, cy, 42 * s, 46 * s, SKIN, sw=LINE),
               ellipse(cx - 26 * s, cy + 10 * s, 9 * s, 5 * s, CHEEK, stroke=None, opacity=0.75),
               ellipse(cx + 26 * s, cy + 10 * s, 9 * s, 5 * s, CHEEK, stroke=None, opacity=0.75),
               path(fringe, hair, sw=LINE_SMALL),
               *[circle(cx + dx * s, cy - 20 * s, 12 * s, WHITE, stroke=PURPLE_DARK, sw=LINE_FINE + 0.5, opacity=0.9)
                 for dx in (-22, 22)],
               line(cx - 10 * s, cy - 20 * s, cx + 10 * s, cy - 20 * s, stroke=PURPLE_DARK, sw=LINE_FINE))


def speech_bubble(w, h, tail_x=None, fill=WHITE):
    """A round cloud of speech with its tail down-left."""
    tx = w * 0.22 if tail_x is None else tail_x
    body = rect(4, 4, w - 8, h - 22, fill, r=min(30, (h - 22) / 2), sw=LINE)
    tail = path("M%s %s L%s %s L%s %s Z" % (f(tx - 8), f(h - 22), f(tx - 20), f(h - 3), f(tx + 14), f(h - 22)),
                fill, sw=LINE)
    return "\n".join([tail, body, rect(tx - 6, h - 26, 18, 8, fill, stroke=None),
                      shine(w * 0.18, 16, w * 0.08, 3.5, 0.0)])


# ------------------------------------------------------------------ digits

def big_digits(cx, cy, s, size, fill=WHITE, stroke=INK):
    """Numbers as a child reads them on a till or a tag: big, bold, outlined."""
    return text(cx, cy + size * 0.36, s, size, fill, stroke=stroke, sw=size * 0.14)


# The pointing hands of the pack drawn by hand_picture, and the way each points.
HAND_TURNS = {"level5/hand.png": 180, "level5/handLeft.png": -90, "level6/hand.png": 180, "level6/handUp.png": 0,
              "level7/hand.png": -90, "level7/handDown.png": 180, "level7/handUpLeft.png": -45, "level8/hand.png": -40, "level9/hand.png": -90,
              "level10/hand.png": -40}


def tip_hands(scene):
    """Anchors every pointing hand of a scene file ({"root", "timeline"}) at its
    fingertip, where the picture shows it still: its position and the keys of its
    position tracks move by the tip's offset. A hand already anchored is left alone."""
    moved = {}

    def walk(n):
        turn = HAND_TURNS.get(n.get("picture"))
        if turn is not None and "anchor" not in n and n.get("size"):
            w, h = n["size"]
            dx, dy = tip_offset(w, h, turn)
            n["anchor"] = fingertip(w, h, turn)
            n["position"] = [round(n["position"][0] + dx, 2), round(n["position"][1] + dy, 2)]
            moved[n["name"]] = (dx, dy)
        for c in n.get("children", []):
            walk(c)
    walk(scene["root"])
    for t in scene.get("timeline", {}).get("tracks", []):
        shift = moved.get(t["node"].split("/")[-1])
        if shift and t["property"] == "position":
            for k in t["keys"]:
                k["value"] = [round(k["value"][0] + shift[0], 2), round(k["value"][1] + shift[1], 2)]
    return scene
