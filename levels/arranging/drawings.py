"""Level 8's drawings (tools/art.py draws them, on the kit in tools/drawings/): the
eleven goods (tools/drawings/goods.py), the faded picture of each on the shelf place
that takes it, the shelf, the customer who comes for four of them and the zones the
goods are handed over in; the shop girl, the wall, the floor, the shelf boards and the
pointing hand are the shop's own (tools/drawings/shop.py).
"""
from drawings import shop
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.goods import good_art

DRAWINGS, drawing = drawings()

# The shelf places, in the order of the level's goods (slot k takes good k).
ORDER = ["milk", "juice", "cereal", "jam", "honey", "soap", "tea", "rice", "oil", "biscuits", "coffee"]


def good_picture(name):
    def draw(w, h):
        return svg(w, h, good_art(name, w, h))
    return draw


def slot_picture(name):
    def draw(w, h):
        # The place on the shelf: a soft spot with the good's faded picture in it.
        return svg(w, h, ellipse(w / 2, h - 4, w * 0.42, 4, INK, stroke=None, opacity=0.12),
                   good_art(name, w, h, ghost=True))
    return draw


for _k, _name in enumerate(ORDER):
    DRAWINGS["level8/%s.png" % _name] = good_picture(_name)
    DRAWINGS["level8/slot%d.png" % _k] = slot_picture(_name)


# ------------------------------------------------------------------ the zones

@drawing("level8/rect.png")
def take_zone(w, h):
    # Never shown: the touch zone over the girl's hand.
    return svg(w, h, rect(3, 3, w - 6, h - 6, WHITE, r=20, stroke=MINT_DARK, sw=LINE_SMALL, opacity=0.3))


@drawing("level8/rect2.png")
def give_zone(w, h):
    # The customer's open hands: a glowing ring to drop the good into.
    return svg(w, h, ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, SUN_LIGHT, stroke=None, opacity=0.7),
               '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="6" '
               'stroke-dasharray="14 12" stroke-linecap="round"/>' % (f(w / 2), f(h / 2), f(w / 2 - 8), f(h / 2 - 8),
                                                                       WHITE),
               *[rounded_star(x, y, 9, 4, WHITE, sw=LINE_FINE) for x, y in ((30, 28), (w - 30, h - 30),
                                                                             (w - 26, 32))])


# ------------------------------------------------------------------ the customer

COAT = "#5c9de0"
COAT_DARK = "#3d78bd"
SKIRT = "#4a4f7a"
LADY_HAIR = "#f0b030"
LADY_HAIR_DARK = "#c98a1a"


@drawing("level8/customerFace.png")
def customer_face(w, h):
    cx, cy = w / 2, h / 2 + 2
    return svg(w, h,
               ellipse(cx - 38, cy + 2, 8, 10, SKIN, sw=LINE_SMALL), ellipse(cx + 38, cy + 2, 8, 10, SKIN,
                                                                            sw=LINE_SMALL),
               ellipse(cx, cy, 38, 40, SKIN, sw=LINE_SMALL),
               path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 38), f(cy - 4), f(cx - 30), f(cy - 44), f(cx + 4),
                                                             f(cy - 40), f(cx + 40), f(cy - 36), f(cx + 38), f(cy - 4)),
                    LADY_HAIR, sw=LINE_SMALL),
               path("M%s %s Q%s %s %s %s" % (f(cx - 26), f(cy - 8), f(cx - 4), f(cy - 30), f(cx + 20), f(cy - 16)),
                    None, stroke=LADY_HAIR_DARK, sw=LINE_FINE),
               *[ellipse(cx + dx, cy + 4, 5, 6.5, "#3a2634", stroke=None) for dx in (-14, 14)],
               *[circle(cx + dx + 1.8, cy + 1.5, 1.8, WHITE, stroke=None) for dx in (-14, 14)],
               ellipse(cx - 24, cy + 16, 7, 4, CHEEK, stroke=None, opacity=0.75),
               ellipse(cx + 24, cy + 16, 7, 4, CHEEK, stroke=None, opacity=0.75),
               path("M%s %s Q%s %s %s %s" % (f(cx - 9), f(cy + 18), f(cx), f(cy + 26), f(cx + 9), f(cy + 18)), None,
                    stroke=CORAL_DARK, sw=LINE_SMALL),
               # her glasses
               circle(cx - 14, cy + 4, 11, None, stroke=INK, sw=LINE_FINE),
               circle(cx + 14, cy + 4, 11, None, stroke=INK, sw=LINE_FINE),
               line(cx - 3, cy + 3, cx + 3, cy + 3, stroke=INK, sw=LINE_FINE))


@drawing("level8/parts/customerHair.png")
def customer_hair(w, h):
    # Behind her head: a big bun on top.
    return svg(w, h, ellipse(w / 2, h - 14, w / 2 - 14, 14, LADY_HAIR, sw=LINE_SMALL),
               circle(w / 2, 22, 19, LADY_HAIR, sw=LINE_SMALL),
               path("M%s 20 Q%s 10 %s 22" % (f(w / 2 - 10), f(w / 2), f(w / 2 + 8)), None, stroke=LADY_HAIR_DARK,
                    sw=LINE_FINE),
               rect(w / 2 - 20, 34, 40, 8, PINK, r=4, sw=LINE_FINE))


@drawing("level8/customerCoat.png")
def customer_coat(w, h):
    c = w / 2
    body = "M%s 8 Q%s 0 %s 8 L%s %s Q%s %s %s %s Z" % (f(c - 34), f(c), f(c + 34), f(c + 52), f(h - 6), f(c),
                                                        f(h + 4), f(c - 52), f(h - 6))
    return svg(w, h,
               rect(c - 8, 0, 16, 14, SKIN_SHADE, stroke=None),
               path(body, COAT, sw=LINE_SMALL),
               path("M%s 10 L%s %s" % (f(c), f(c), f(h - 4)), None, stroke=COAT_DARK, sw=LINE_SMALL),
               path("M%s 8 L%s 30 L%s 8" % (f(c - 16), f(c), f(c + 16)), WHITE, sw=LINE_FINE),
               *[circle(c + 9, y, 4, SUN, sw=1.5) for y in (56, 88, 120)],
               rect(c - 40, 100, 26, 22, COAT_DARK, r=5, sw=LINE_FINE))


def capsule(w, h, fill, dark=None, tip=None):
    """A limb part drawn along its box: a rounded bar, a cuff at the far end."""
    r = min(w, h) / 2 - 1.5
    out = [rect(1.5, 1.5, w - 3, h - 3, fill, r=r, sw=LINE_FINE + 0.5)]
    if dark:
        if w >= h:
            out.append(rect(w - 12, 1.5, 9, h - 3, dark, r=3, sw=LINE_FINE))
        else:
            out.append(rect(1.5, 3, w - 3, 9, dark, r=3, sw=LINE_FINE))
    return svg(w, h, *out)


@drawing("level8/parts/customerUpperArm.png")
def customer_upper_arm(w, h):
    return capsule(w, h, COAT)


@drawing("level8/parts/customerForearm.png")
def customer_forearm(w, h):
    return capsule(w, h, COAT, WHITE)


@drawing("level8/parts/customerArm.png")
def customer_arm(w, h):
    return svg(w, h, rect(1.5, 1.5, w - 3, h - 20, COAT, r=8, sw=LINE_FINE + 0.5),
               circle(w / 2, h - 10, w / 2 - 1.5, SKIN, sw=LINE_FINE))


@drawing("level8/parts/customerHand.png")
def customer_hand(w, h):
    return svg(w, h, circle(w / 2, h / 2, w / 2 - 2, SKIN, sw=LINE_FINE),
               ellipse(w / 2 - 6, h / 2 - 4, 4, 6, SKIN, sw=1.5))


@drawing("level8/parts/customerBasket.png")
def customer_basket(w, h):
    # A wicker basket (scenes.py: its box is centred 12 below her hand, so her hand is
    # at row h / 2 - 12): the rim under her hand, the handle arching over the goods.
    rim = h / 2 - 12 + 8
    body = "M8 %s L%s %s L%s %s L20 %s Z" % (f(rim), f(w - 8), f(rim), f(w - 20), f(h - 4), f(h - 4))
    weave = [line(x, rim + 8, x + (w / 2 - x) * 0.1, h - 10, stroke=WOOD, sw=3) for x in range(30, w - 20, 22)]
    return svg(w, h,
               path("M16 %s C16 2 %s 2 %s %s" % (f(rim), f(w - 16), f(w - 16), f(rim)), None, stroke=WOOD_DARK,
                    sw=10),
               path("M16 %s C16 2 %s 2 %s %s" % (f(rim), f(w - 16), f(w - 16), f(rim)), None, stroke=WOOD_LIGHT,
                    sw=5),
               path(body, WOOD_LIGHT, sw=LINE_SMALL), *weave,
               line(16, rim + (h - rim) / 2, w - 16, rim + (h - rim) / 2, stroke=WOOD, sw=3),
               rect(4, rim - 6, w - 8, 12, WOOD, r=6, sw=LINE_SMALL))


@drawing("level8/parts/customerLegs.png")
def customer_legs(w, h):
    c = w / 2
    return svg(w, h,
               rect(c - 22, 6, 14, h - 30, SKIN, r=6, sw=LINE_FINE), rect(c + 8, 6, 14, h - 30, SKIN, r=6,
                                                                        sw=LINE_FINE),
               ellipse(c - 18, h - 16, 16, 9, CORAL_DARK, sw=LINE_FINE),
               ellipse(c + 18, h - 16, 16, 9, CORAL_DARK, sw=LINE_FINE),
               path("M%s 0 L%s 0 L%s 70 L%s 70 Z" % (f(c - 30), f(c + 30), f(c + 36), f(c - 36)), SKIRT,
                    sw=LINE_FINE))


# ------------------------------------------------------------------ the shelf

@drawing("level8/shelf.png")
def shelf_cabinet(w, h):
    # The cabinet behind the shelf boards (their own parts): sides, a back with soft
    # stripes, a crown with a scalloped edge on top and little feet.
    stripes = [rect(x, 40, 22, h - 70, WOOD_LIGHT, stroke=None, opacity=0.5) for x in range(30, w - 30, 44)]
    scallop = "M14 34 " + " ".join("A%s 10 0 0 0 %s 34" % (f((w - 28) / 16.0), f(14 + (w - 28) / 8.0 * (i + 1)))
                                   for i in range(8)) + " Z"
    return svg(w, h, rect(20, h - 22, 26, 20, WOOD_DARK, r=5, sw=LINE_SMALL),
               rect(w - 46, h - 22, 26, 20, WOOD_DARK, r=5, sw=LINE_SMALL),
               rect(8, 20, w - 16, h - 38, CREAM_DARK, r=10, sw=LINE), *stripes,
               rect(8, 20, 22, h - 38, WOOD, r=8, sw=LINE_SMALL), rect(w - 30, 20, 22, h - 38, WOOD, r=8,
                                                                     sw=LINE_SMALL),
               path(scallop, PINK, sw=LINE_SMALL),
               rect(2, 2, w - 4, 34, WOOD_DARK, r=10, sw=LINE),
               rect(w / 2 - 50, 8, 100, 22, CREAM, r=8, sw=LINE_SMALL),
               *[circle(w / 2 - 30 + 30 * i, 19, 6, (CORAL, SUN, MINT)[i], sw=LINE_FINE) for i in range(3)])


# ------------------------------------------------------------------ the shop's own pieces

@drawing("level8/wall.png")
def wall(w, h):
    return svg(w, h, shop.shop_wall(w, h, 0, h), shop.bunting(380, w + 20, 18, 70))


@drawing("level8/floor.png")
def floor(w, h):
    return svg(w, h, shop.shop_floor(w, h, 40))


@drawing("level8/parts/board0.png", "level8/parts/board1.png", "level8/parts/board2.png")
def shelf_board(w, h):
    return svg(w, h, shop.board(0, 0, w, h))


@drawing("level8/hand.png")
def pointer(w, h):
    # It waits below and to the right of what it shows: it points up and to the left.
    return shop.hand_picture(w, h, -40)


DRAWINGS["level8/girlFace.png"] = shop.girl_face
DRAWINGS["level8/girlDress.png"] = shop.shop_body
DRAWINGS["level8/parts/hair.png"] = shop.girl_crown
DRAWINGS["level8/parts/eyeL.png"] = shop.bead_eye
DRAWINGS["level8/parts/eyeR.png"] = shop.bead_eye
DRAWINGS["level8/parts/mouth.png"] = shop.smile
DRAWINGS["level8/parts/rightHand.png"] = shop.hand
DRAWINGS["level8/parts/leftArm.png"] = shop.arm
DRAWINGS["level8/parts/rightUpperArm.png"] = shop.arm


@drawing("level8/parts/rightForearm.png")
def forearm(w, h):
    # Bare from the elbow: the T-shirt's sleeve ends on the upper arm.
    return shop.arm(w, h, sleeve=SKIN)


@drawing("level8/parts/rack.png")
def rack(w, h):
    # The little rack she carries a load in (levels/arranging/scenes.py lays it out):
    # a back, a board under each row of goods a good's spacing apart, a post at each
    # side with a knob on top. Her hand holds its middle board.
    low = h - 14          # the bottom board's top, where the lower row stands
    mid = low - 62        # the middle board's top, under the upper row
    post = 12
    return svg(w, h,
               rect(post - 2, 10, w - 2 * post + 4, low - 6, CREAM_DARK, r=6, sw=LINE_FINE, opacity=0.85),
               *[rect(x, 40, 14, low - 48, WOOD_LIGHT, stroke=None, opacity=0.6)
                 for x in range(post + 14, w - post - 14, 36)],
               rect(1.5, 8, post, h - 12, WOOD, r=5, sw=LINE_SMALL),
               rect(w - post - 1.5, 8, post, h - 12, WOOD, r=5, sw=LINE_SMALL),
               circle(1.5 + post / 2, 8, 6, WOOD_DARK, sw=LINE_FINE),
               circle(w - 1.5 - post / 2, 8, 6, WOOD_DARK, sw=LINE_FINE),
               shop.board(2, mid, w - 4, 9),
               shop.board(2, low, w - 4, 11))
