"""Dress-up's drawings (level 4): the dressing room and its open wardrobe, the menu's
girl standing (her face, hair, legs and clothes on the skeleton the timelines move),
the two panels, the category buttons and arrows, and every dress, tie, cap and pair
of shoes: each of a category has its own shape and pattern as well as its colour, and
its panel picture is the very garment she puts on.

The garments are drawn on her body's measures: the dress from her neck (its top edge)
to the skirt's hem, her arms at its sides; the tie's knot at the top of its picture;
a cap's brim along the bottom of its picture; the shoes as a pair, a foot under each leg.
"""
import math

from drawings.itemgrid import arrows, category_button, panel
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.menus import eye_whites, face, girl_hair, girl_lenses, girl_mouth

DRAWINGS, drawing = drawings()

S = 1.1  # the menu's face, a little larger

DRESSES = [("#ff6b6b", "#d94848", "dots"), ("#4f8fd9", "#2f69b0", "sailor"), ("#ffd45c", "#f2a93b", "gown"),
           ("#3cbfa4", "#24917a", "dungaree"), ("#b48be8", "#8b60c9", "tutu"), ("#ff8fc0", "#e5609b", "hearts")]
TIES = [("#3a5fa8", "#25407a", "stripes"), ("#ff8a4c", "#d9662c", "bow"), ("#45b562", "#2c8a45", "dots"),
        ("#ffcf3f", "#e0a622", "ribbon"), ("#9b5de5", "#7440b8", "stars"), ("#ff6f6f", "#d64a4a", "scarf")]
CAPS = [("#ff6f9c", "#db4c7a", "cap"), ("#4da3e0", "#2f7cb8", "beret"), ("#4cc9a0", "#2e9d78", "beanie"),
        ("#ffd66b", "#e0ad3a", "sunhat"), ("#ffc933", "#e09b1a", "crown"), ("#ff7f6b", "#d95a48", "bow")]
SHOES = [("#e8404a", "#b82a34", "maryjane"), ("#3d4f8f", "#283466", "sneaker"), ("#e9c58f", "#c49a5e", "sandal"),
         ("#5bbf6a", "#3b9148", "boot"), ("#ff8a80", "#e0605a", "flat"), ("#9f6ad9", "#7547b0", "star")]


def heart(cx, cy, r, fill, **kw):
    return path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + 1.4 * r), f(cx - 2.2 * r), f(cy + 0.1 * r), f(cx - 1.2 * r), f(cy - 1.6 * r), f(cx),
        f(cy - 0.5 * r), f(cx + 1.2 * r), f(cy - 1.6 * r), f(cx + 2.2 * r), f(cy + 0.1 * r), f(cx), f(cy + 1.4 * r)),
        fill, **kw)


def spots(shape_d, name, kind, color, x0, y0, x1, y1, step):
    """A pattern clipped to a shape: dots, stars, hearts or stripes."""
    out = []
    if kind == "stripes":
        out = [rect(x0, y, x1 - x0, step / 2.6, color, stroke=None) for y in range(int(y0), int(y1), step)]
    else:
        for j, y in enumerate(range(int(y0), int(y1) + step, step)):
            for x in range(int(x0) + (step // 2 if j % 2 else 0), int(x1) + step, step):
                if kind == "dots":
                    out.append(circle(x, y, step / 5.5, color, stroke=None))
                elif kind == "stars":
                    out.append(poly(star_points(x, y, step / 3.6, step / 8), color, stroke=None))
                else:
                    out.append(heart(x, y, step / 9, color, stroke=None))
    return clipped(name, path(shape_d, None, stroke=None), *out)


def filled(d, fill, name, kind=None, color=WHITE, step=20, box=(0, 0, 200, 240), sw=LINE_SMALL):
    parts = [path(d, fill, sw=sw)]
    if kind:
        parts.append(spots(d, name, kind, color, *box, step))
        parts.append(path(d, None, sw=sw))
    return "\n".join(parts)


# ------------------------------------------------------------------ dresses (200 x 230, neck at the top middle)

def arms(c=100):
    out = []
    for sx in (-1, 1):
        x = c + sx * 56
        out += [rect(x - 9, 28, 18, 104, SKIN, r=9, sw=LINE_SMALL), circle(x, 136, 11, SKIN, sw=LINE_SMALL)]
    return out


def dress_parts(item, body=True):
    fill, dark, kind = item
    c = 100
    out = []
    if body:
        out.append(rect(c - 11, 0, 22, 34, SKIN, sw=LINE_SMALL))
        out += arms(c)
    top = "M%s 26 Q%s 18 %s 26 L%s 100 L%s 100 Z" % (f(c - 44), f(c), f(c + 44), f(c + 38), f(c - 38))
    neck = path("M%s 24 Q%s 40 %s 24" % (f(c - 16), f(c), f(c + 16)), SKIN, sw=LINE_FINE)
    if kind == "dots":
        skirt = "M%s 96 L%s 96 L%s 222 Q%s 230 %s 222 Z" % (f(c - 38), f(c + 38), f(c + 74), f(c), f(c - 74))
        out += [filled(skirt, fill, "skirt0", "dots", WHITE, 24), filled(top, fill, "top0", "dots", WHITE, 24),
                circle(c - 44, 34, 16, fill, sw=LINE_SMALL), circle(c + 44, 34, 16, fill, sw=LINE_SMALL), neck,
                rect(c - 40, 92, 80, 10, dark, r=5, sw=LINE_FINE)]
    elif kind == "sailor":
        skirt = "M%s 96 L%s 96 L%s 210 L%s 210 Z" % (f(c - 38), f(c + 38), f(c + 62), f(c - 62))
        out += [filled(skirt, fill, "skirt1"), rect(c - 62, 190, 124, 8, WHITE, stroke=None),
                path(skirt, None, sw=LINE_SMALL), filled(top, fill, "top1"),
                rect(c - 52, 26, 20, 26, fill, r=8, sw=LINE_SMALL), rect(c + 32, 26, 20, 26, fill, r=8, sw=LINE_SMALL),
                path("M%s 24 L%s 24 L%s 60 L%s 42 L%s 60 Z" % (f(c - 30), f(c + 30), f(c + 34), f(c), f(c - 34)), WHITE,
                     sw=LINE_SMALL),
                path("M%s 30 L%s 30 L%s 50 L%s 38 L%s 50 Z" % (f(c - 24), f(c + 24), f(c + 26), f(c), f(c - 26)),
                     None, stroke=fill, sw=3),
                neck,
                poly([(c, 52), (c - 14, 44), (c - 14, 62)], CORAL, sw=LINE_FINE),
                poly([(c, 52), (c + 14, 44), (c + 14, 62)], CORAL, sw=LINE_FINE)]
    elif kind == "gown":
        skirt = "M%s 92 Q%s 150 %s 226 L%s 226 Q%s 150 %s 92 Z" % (f(c - 34), f(c - 60), f(c - 96), f(c + 96),
                                                                  f(c + 60), f(c + 34))
        out += [filled(skirt, fill, "skirt2", "stars", WHITE, 30),
                *[path("M%s 226 A12 10 0 0 0 %s 226" % (f(x), f(x + 24)), SUN_LIGHT, sw=LINE_FINE)
                  for x in range(c - 96, c + 96, 24)],
                path("M%s 30 Q%s 22 %s 30 L%s 96 L%s 96 Z" % (f(c - 34), f(c), f(c + 34), f(c + 32), f(c - 32)), dark,
                     sw=LINE_SMALL),
                ellipse(c - 44, 34, 18, 14, SUN_LIGHT, sw=LINE_SMALL), ellipse(c + 44, 34, 18, 14, SUN_LIGHT,
                                                                              sw=LINE_SMALL),
                neck, circle(c, 60, 7, PINK, sw=LINE_FINE), shine(c - 50, 150, 8, 30, 0.4, 20)]
    elif kind == "dungaree":
        shirt = "M%s 26 Q%s 18 %s 26 L%s 112 L%s 112 Z" % (f(c - 44), f(c), f(c + 44), f(c + 40), f(c - 40))
        legs = "M%s 100 L%s 100 L%s 206 L%s 206 L%s 170 L%s 206 L%s 206 Z" % (
            f(c - 44), f(c + 44), f(c + 50), f(c + 6), f(c), f(c - 6), f(c - 50))
        out += [filled(shirt, WHITE, "shirt3", "stripes", SKY_LIGHT, 14),
                circle(c - 44, 34, 15, WHITE, sw=LINE_SMALL), circle(c + 44, 34, 15, WHITE, sw=LINE_SMALL), neck,
                path(legs, fill, sw=LINE_SMALL),
                rect(c - 30, 50, 60, 56, fill, r=6, sw=LINE_SMALL),
                line(c - 26, 52, c - 40, 28, stroke=fill, sw=10), line(c + 26, 52, c + 40, 28, stroke=fill, sw=10),
                rect(c - 16, 62, 32, 24, dark, r=5, sw=LINE_FINE),
                circle(c - 24, 56, 4, SUN, sw=1.5), circle(c + 24, 56, 4, SUN, sw=1.5)]
    elif kind == "tutu":
        layers = []
        for i, (w, y) in enumerate(((96, 150), (84, 130), (70, 112))):
            pts = [(c - w, y)]
            for k in range(13):
                pts.append((c - w + (k + 0.5) * 2 * w / 13, y + (16 if k % 2 == 0 else 4)))
            pts += [(c + w, y), (c + w * 0.5, y - 30), (c - w * 0.5, y - 30)]
            layers.append(poly(pts, PURPLE_LIGHT if i % 2 == 0 else fill, sw=LINE_SMALL))
        out += [filled(top, fill, "top4", "stars", WHITE, 22), neck, *layers,
                rect(c - 36, 88, 72, 12, dark, r=6, sw=LINE_FINE)]
    else:  # hearts: a long dress with a bow at the waist
        skirt = "M%s 96 L%s 96 L%s 224 L%s 224 Z" % (f(c - 38), f(c + 38), f(c + 66), f(c - 66))
        out += [filled(skirt, fill, "skirt5", "hearts", WHITE, 26), filled(top, fill, "top5", "hearts", WHITE, 26),
                rect(c - 52, 26, 20, 30, fill, r=8, sw=LINE_SMALL), rect(c + 32, 26, 20, 30, fill, r=8, sw=LINE_SMALL),
                neck, rect(c - 40, 90, 80, 12, WHITE, r=6, sw=LINE_FINE),
                poly([(c, 96), (c - 18, 86), (c - 18, 106)], dark, sw=LINE_FINE),
                poly([(c, 96), (c + 18, 86), (c + 18, 106)], dark, sw=LINE_FINE), circle(c, 96, 5, dark, sw=1.5)]
    return out


@drawing("dressUp/dress.png")
def plain_clothes(w, h):
    # What she wears before she chooses: a white tee and a light skirt.
    c = 100
    top = "M%s 26 Q%s 18 %s 26 L%s 104 L%s 104 Z" % (f(c - 44), f(c), f(c + 44), f(c + 40), f(c - 40))
    skirt = "M%s 98 L%s 98 L%s 180 L%s 180 Z" % (f(c - 40), f(c + 40), f(c + 54), f(c - 54))
    return svg(w, h, rect(c - 11, 0, 22, 34, SKIN, sw=LINE_SMALL), *arms(c), path(skirt, SKY_LIGHT, sw=LINE_SMALL),
               path(top, WHITE, sw=LINE_SMALL), circle(c - 44, 34, 15, WHITE, sw=LINE_SMALL),
               circle(c + 44, 34, 15, WHITE, sw=LINE_SMALL),
               path("M%s 24 Q%s 40 %s 24" % (f(c - 16), f(c), f(c + 16)), SKIN, sw=LINE_FINE))


# ------------------------------------------------------------------ ties (60 x 100, knot at the top)

def tie_parts(item):
    fill, dark, kind = item
    c = 30
    long_tie = "M%s 16 L%s 16 L%s 80 L%s 96 L%s 80 Z" % (f(c - 7), f(c + 7), f(c + 12), f(c), f(c - 12))
    knot = rect(c - 10, 2, 20, 16, dark, r=5, sw=LINE_FINE)
    if kind in ("stripes", "dots", "stars"):
        pattern = {"stripes": "stripes", "dots": "dots", "stars": "stars"}[kind]
        body = [path(long_tie, fill, sw=LINE_SMALL)]
        if kind == "stripes":
            body.append(clipped("tie_st", path(long_tie, None, stroke=None),
                                *[line(c - 20, y + 12, c + 20, y - 8, stroke=WHITE, sw=5) for y in range(20, 100, 16)]))
        else:
            body.append(spots(long_tie, "tie_" + kind, pattern, WHITE, c - 14, 18, c + 14, 96, 14))
        return body + [path(long_tie, None, sw=LINE_SMALL), knot]
    if kind == "bow":
        return [poly([(c, 14), (c - 26, 2), (c - 26, 28)], fill, sw=LINE_SMALL),
                poly([(c, 14), (c + 26, 2), (c + 26, 28)], fill, sw=LINE_SMALL),
                rect(c - 7, 7, 14, 14, dark, r=4, sw=LINE_FINE)]
    if kind == "ribbon":
        return [poly([(c - 4, 16), (c - 18, 62), (c - 10, 56), (c - 4, 64), (c + 2, 20)], dark, sw=LINE_SMALL),
                poly([(c + 4, 16), (c + 18, 62), (c + 10, 56), (c + 4, 64), (c - 2, 20)], dark, sw=LINE_SMALL),
                ellipse(c - 15, 12, 14, 10, fill, sw=LINE_SMALL), ellipse(c + 15, 12, 14, 10, fill, sw=LINE_SMALL),
                circle(c, 14, 7, fill, sw=LINE_FINE)]
    # scarf: a checked kerchief knotted at the neck
    tri = "M%s 6 L%s 6 L%s 58 Z" % (f(c - 28), f(c + 28), f(c))
    checks = [rect(x, 0, 6, 60, WHITE, stroke=None, opacity=0.5) for x in range(c - 28, c + 28, 12)]
    checks += [rect(c - 28, y, 56, 6, WHITE, stroke=None, opacity=0.5) for y in range(6, 60, 12)]
    return [path(tri, fill, sw=LINE_SMALL), clipped("scarf", path(tri, None, stroke=None), *checks),
            path(tri, None, sw=LINE_SMALL), circle(c, 10, 7, dark, sw=LINE_FINE)]


DRAWINGS["dressUp/tie.png"] = lambda w, h: svg(w, h)  # no tie until she picks one


# ------------------------------------------------------------------ caps (190 x 64, brim along the bottom)

def cap_parts(item):
    fill, dark, kind = item
    c = 95
    if kind == "cap":
        return [path("M%s 52 Q%s 6 %s 6 Q%s 6 %s 52 Z" % (f(c - 60), f(c - 56), f(c), f(c + 56), f(c + 60)), fill,
                     sw=LINE_SMALL),
                path("M%s 50 Q%s 42 %s 52 L%s 60 Q%s 56 %s 56 Z" % (f(c + 20), f(c + 70), f(c + 92), f(c + 86),
                                                                   f(c + 60),
                                                                   f(c + 20)), dark, sw=LINE_SMALL),
                line(c, 8, c, 50, stroke=dark, sw=3), circle(c, 7, 5, dark, sw=LINE_FINE),
                shine(c - 30, 22, 10, 5, 0.45)]
    if kind == "beret":
        return [ellipse(c - 6, 34, 76, 22, fill, sw=LINE_SMALL), rect(c - 56, 46, 100, 12, dark, r=6, sw=LINE_FINE),
                rect(c - 10, 6, 6, 10, dark, r=3, sw=LINE_FINE), shine(c - 40, 28, 14, 5, 0.4)]
    if kind == "beanie":
        dome = "M%s 54 Q%s 8 %s 8 Q%s 8 %s 54 Z" % (f(c - 56), f(c - 52), f(c), f(c + 52), f(c + 56))
        return [path(dome, fill, sw=LINE_SMALL),
                clipped("beanie", path(dome, None, stroke=None),
                        *[rect(c - 60, y, 120, 6, WHITE, stroke=None, opacity=0.7) for y in (18, 30)]),
                path(dome, None, sw=LINE_SMALL), rect(c - 60, 44, 120, 16, dark, r=7, sw=LINE_SMALL),
                circle(c, 9, 9, WHITE, sw=LINE_SMALL)]
    if kind == "sunhat":
        return [ellipse(c, 50, 92, 12, fill, sw=LINE_SMALL),
                path("M%s 50 Q%s 10 %s 10 Q%s 10 %s 50 Z" % (f(c - 44), f(c - 40), f(c), f(c + 40), f(c + 44)), fill,
                     sw=LINE_SMALL),
                rect(c - 44, 36, 88, 10, PINK, sw=LINE_FINE),
                *[circle(c + 30 + 6 * math.cos(a), 38 + 6 * math.sin(a), 5, WHITE, sw=1.5)
                  for a in [k * math.pi * 2 / 5 for k in range(5)]], circle(c + 30, 38, 4, SUN_DARK, stroke=None)]
    if kind == "crown":
        pts = [(c - 46, 58), (c - 50, 16), (c - 26, 36), (c, 8), (c + 26, 36), (c + 50, 16), (c + 46, 58)]
        return [poly(pts, fill, sw=LINE_SMALL), rect(c - 48, 46, 96, 12, dark, r=4, sw=LINE_FINE),
                circle(c, 52, 5, PINK, sw=1.5), circle(c - 28, 52, 4, SKY, sw=1.5), circle(c + 28, 52, 4, MINT, sw=1.5),
                *[circle(x, y, 4, WHITE, sw=1.5) for x, y in ((c - 50, 14), (c, 7), (c + 50, 14))]]
    # a headband with a big bow on one side
    return [path("M%s 58 Q%s 14 %s 58" % (f(c - 62), f(c), f(c + 62)), None, stroke=INK, sw=12),
            path("M%s 58 Q%s 14 %s 58" % (f(c - 62), f(c), f(c + 62)), None, stroke=fill, sw=7),
            poly([(c + 34, 26), (c + 4, 6), (c + 6, 44)], fill, sw=LINE_SMALL),
            poly([(c + 34, 26), (c + 64, 6), (c + 62, 44)], fill, sw=LINE_SMALL),
            circle(c + 34, 26, 8, dark, sw=LINE_FINE)]


DRAWINGS["dressUp/cap.png"] = lambda w, h: svg(w, h)  # bare-headed until she picks a cap


# ------------------------------------------------------------------ shoes (a pair, 130 x 44)

FEET = (43, 87)


def shoe(cx, side, item):
    """One shoe, its toe pointing out to the side it is on (-1 left, 1 right)."""
    fill, dark, kind = item
    toe = cx + side * 8

    def sole(y=38, color=dark):
        return rect(toe - 22, y, 44, 6, color, r=3, sw=LINE_FINE)
    foot = "M%s 20 Q%s 18 %s 22 Q%s 24 %s 30 Q%s 40 %s 39 L%s 39 Q%s 40 %s 30 Z" % (
        f(cx - side * 10), f(cx), f(cx + side * 10), f(toe + side * 18), f(toe + side * 20), f(toe + side * 18),
        f(toe + side * 8), f(cx - side * 12), f(cx - side * 16), f(cx - side * 14))
    if kind == "boot":
        d = "M%s 0 L%s 0 L%s 24 Q%s 26 %s 36 L%s 40 L%s 40 Z" % (
            f(cx - side * 12), f(cx + side * 12), f(cx + side * 12), f(toe + side * 20), f(toe + side * 20),
            f(toe + side * 20), f(cx - side * 14))
        return "\n".join([path(d, fill, sw=LINE_SMALL), rect(cx - 14, 0, 28, 7, dark, r=3, sw=LINE_FINE),
                          sole(), shine(cx - 4, 14, 3, 7, 0.5, 0)])
    parts = [path(foot, fill, sw=LINE_SMALL), sole()]
    if kind == "maryjane":
        parts += [line(cx - 9, 24, cx + 9, 24, stroke=dark, sw=4), circle(cx + side * 8, 24, 2.6, SUN, sw=1.2),
                  shine(toe + side * 8, 30, 4, 2.5, 0.6, 0)]
    elif kind == "sneaker":
        parts[1] = sole(36, WHITE)
        parts += [rect(toe + side * 10 - 6, 30, 12, 6, WHITE, r=3, stroke=None),
                  *[line(cx - 5, y, cx + 5, y, stroke=WHITE, sw=2.4) for y in (24, 29)]]
    elif kind == "sandal":
        parts = [path(foot, SKIN, sw=LINE_SMALL), sole(36, fill),
                 line(cx - side * 10, 26, cx + side * 14, 30, stroke=fill, sw=5),
                 line(cx + side * 4, 22, cx + side * 18, 34, stroke=fill, sw=4)]
    elif kind == "flat":
        parts += [poly([(toe + side * 8, 28), (toe + side * 1, 23), (toe + side * 1, 33)], WHITE, sw=1.5),
                  poly([(toe + side * 8, 28), (toe + side * 15, 23), (toe + side * 15, 33)], WHITE, sw=1.5)]
    elif kind == "star":
        parts.append(poly(star_points(toe + side * 6, 30, 7, 3), SUN, sw=1.2))
    return "\n".join(parts)


def shoe_pair(item, small=False):
    # In the panel the pair stands one behind the other, so that it fills its slot.
    if small:
        # (its box starts at the shoes' tops; a boot's leg may rise above it)
        return [g(shoe(44, -1, item), transform="translate(-12 -16)"),
                g(shoe(56, 1, item), transform="translate(-12 8)")]
    return [shoe(FEET[0], -1, item), shoe(FEET[1], 1, item)]


@drawing("dressUp/show.png")
def plain_shoes(w, h):
    return svg(w, h, *shoe_pair((PINK_LIGHT, PINK, "plain")))


# ------------------------------------------------------------------ items: on her and in the panel

def fitted(parts, size, w, h, pad=6):
    """Garment parts drawn at `size`, scaled to fit a (w, h) slot and centred."""
    k = min((w - 2 * pad) / size[0], (h - 2 * pad) / size[1])
    x, y = (w - size[0] * k) / 2, (h - size[1] * k) / 2
    return g(*parts, transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))


CATEGORIES = [(DRESSES, lambda it, small: dress_parts(it, body=not small), (200, 230)),
              (TIES, lambda it, small: tie_parts(it), (60, 100)),
              (CAPS, lambda it, small: cap_parts(it), (190, 64)),
              (SHOES, lambda it, small: shoe_pair(it, small), (76, 52))]

for _c, (_items, _parts, _size) in enumerate(CATEGORIES):
    for _n, _item in enumerate(_items):
        DRAWINGS["dressUp/item_%d/%d.png" % (_c, _n)] = (
            lambda p, it: lambda w, h: svg(w, h, *p(it, False)))(_parts, _item)
        DRAWINGS["dressUp/item_%d/small/%d.png" % (_c, _n)] = (
            lambda p, it, sz: lambda w, h: svg(w, h, fitted(p(it, True), sz, w, h, 8)))(_parts, _item, _size)


# ------------------------------------------------------------------ the girl

def inner(picture):
    """The drawing inside a whole picture's SVG, to place within another."""
    return picture.split("\n", 1)[1].rsplit("</svg>", 1)[0]


@drawing("dressUp/face.png")
def girl_face(w, h):
    # The menu's eyes and smile, drawn in at their places on her face (28 above its
    # centre, 40 below): at dress-up her face is one picture.
    cx, cy = w / 2, h / 2

    def part(picture, pw, ph, dy):
        x, y = cx - pw / 2 * S, cy + (dy - ph / 2) * S
        return g(inner(picture), transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(S)))
    return svg(w, h, face(cx, cy, S), part(eye_whites(84, 26, 25), 84, 26, -28), part(girl_lenses(64, 14), 64, 14, -28),
               part(girl_mouth(40, 10), 40, 10, 40))


@drawing("dressUp/hair.png")
def hair_crown(w, h):
    return girl_hair(w, h)


@drawing("dressUp/leg.png")
def leg(w, h):
    # Hidden under the skirt at the top; a white sock where the shoe begins.
    return svg(w, h, rect(w / 2 - 9, -10, 18, h + 8, SKIN, r=8, sw=LINE_SMALL),
               rect(w / 2 - 10, h - 18, 20, 16, WHITE, r=5, sw=LINE_FINE))


# ------------------------------------------------------------------ the room

@drawing("dressUp/bg.png")
def room(w, h):
    dots = [circle(x + (30 if (y // 60) % 2 else 0), y, 5, WHITE, stroke=None, opacity=0.7)
            for y in range(30, 540, 60) for x in range(15, w, 60)]
    floor = [rect(-4, 540, w + 8, 104, WOOD_LIGHT, sw=LINE_SMALL),
             *[line(0, y, w, y, stroke=WOOD, sw=3) for y in (574, 608)],
             rect(-4, 530, w + 8, 14, WHITE, sw=LINE_SMALL),
             ellipse(480, 598, 170, 30, PINK_LIGHT, sw=LINE_SMALL), ellipse(480, 598, 140, 20, None, stroke=WHITE,
                                                                          sw=4)]
    return svg(w, h, rect(0, 0, w, h, "#e4ecfd", stroke=None), *dots, *floor)


def hanger(x, y, fill, dark, kind):
    return "\n".join([path("M%s %s Q%s %s %s %s" % (f(x - 3), f(y + 8), f(x - 4), f(y), f(x), f(y)), None,
                           stroke=GREY_DARK, sw=3),
                      g(*dress_parts((fill, dark, kind), body=False),
                        transform="translate(%s %s) scale(0.42)" % (f(x - 42), f(y + 4)))])


@drawing("dressUp/wardrobe.png")
def wardrobe(w, h):
    # An open wardrobe: clothes on the rail either side of the girl, shoe boxes below.
    inside = [rect(30, 40, w - 60, h - 70, "#f7e6d2", r=12, sw=LINE),
              rect(30, 40, w - 60, 14, WOOD, sw=LINE_SMALL),
              line(40, 80, w - 40, 80, stroke=GREY_DARK, sw=6)]
    clothes = [hanger(x, 78, fill, dark, kind) for x, (fill, dark, kind) in
               zip((72, 118, w - 118, w - 72), (DRESSES[1], DRESSES[4], DRESSES[0], DRESSES[3]))]
    boxes = [rect(x, h - 80, 52, 36, c, r=6, sw=LINE_SMALL) for x, c in ((44, PINK_LIGHT), (w - 96, MINT_LIGHT))]
    return svg(w, h, rect(8, 8, w - 16, h - 8, WOOD_LIGHT, r=20, sw=LINE + 1), *inside, *clothes, *boxes,
               rect(20, 8, w - 40, 26, WOOD, r=10, sw=LINE_SMALL))


# ------------------------------------------------------------------ the panels and buttons

@drawing("dressUp/gridLeft.png")
def category_panel(w, h):
    return panel(w, h, [], SUN_LIGHT, SUN, CREAM)


@drawing("dressUp/gridRight.png")
def item_panel(w, h):
    return panel(w, h, [[79, 400], [79, 257], [79, 106]], CREAM, SKY_LIGHT, "#e4ecfd")


arrows(DRAWINGS, "dressUp/up_arrow.png", "dressUp/down_arrow.png", SKY, SKY_DARK)


BUTTON_ICONS = [(DRESSES[0], 0), (TIES[0], 1), (CAPS[0], 2), (SHOES[4], 3)]

for _c, (_item, _k) in enumerate(BUTTON_ICONS):
    DRAWINGS["dressUp/btn_%d.png" % _c] = (lambda it, k: lambda w, h: category_button(
        w, h, "#ffe8a3", SUN_DARK, fitted(CATEGORIES[k][1](it, True), CATEGORIES[k][2], w, h - 8, 16)))(_item, _k)
