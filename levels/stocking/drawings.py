"""Level 6's drawings (stocking the shelves), on the kit and the shop's shared pieces
in tools/drawings/shop.py: the shop wall with its three cabinets (each showing faintly
the goods that belong on it), the bins for spoiled fruit (each marked with its fruit),
the spoiled fruits, the market stalls with fresh goods, the trolley, the popup that
sends her picking, and the pointing hands.
"""
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings import shop
from drawings.shop import board, crate, hand_picture, heap, produce, produce_picture

DRAWINGS, drawing = drawings()

# The goods of the cabinets (their scene labels -> what they are), four a cabinet in place order.
GOODS = {"apple": "apple", "nashpati": "pear", "banana": "banana", "grape": "grapes",
         "matter": "peas", "bean": "beans", "pumpkin": "pumpkin", "bengan": "aubergine",
         "beach": "peach", "garnish": "coriander", "chale": "chickpeas", "pepper": "pepper"}
# The stall's goods: what they are and how many lie together.
PICKING = {"strawberries": ("strawberry", 3), "oranges": ("orange", 3), "pineapple": ("pineapple", 1),
           "lemons": ("lemon", 3), "cabbage": ("cabbage", 1), "turnips": ("turnip", 2)}
SPOILED = {"Strawberry": "strawberry", "Lemon": "lemon", "Peach": "peach"}
BIN_COLOURS = {"strawberry": (PINK_LIGHT, PINK_DARK), "lemon": (SUN_LIGHT, SUN_DARK), "peach": (ORANGE, ORANGE_DARK)}
AWNING = [CORAL, WHITE]


# ------------------------------------------------------------------ the shop

@drawing("level6/shopWall.png")
def shop_wall(w, h):
    # Rows are 700 - y on screen; the floor line is row 610.
    # A window left of the first cabinet, clear of the frame's buttons.
    window = [rect(1160, 110, 176, 170, WOOD, r=14, sw=LINE), rect(1172, 122, 152, 146, SKY_LIGHT, r=8, sw=LINE_SMALL),
              circle(1290, 160, 20, SUN, sw=LINE_FINE), line(1248, 122, 1248, 268, stroke=WOOD, sw=8),
              path("M1172 240 Q1220 210 1270 240 Q1300 226 1324 236 L1324 268 L1172 268 Z", MINT, sw=LINE_FINE)]
    return svg(w, h, shop.shop_wall(w, h, 60, 610), shop.bunting(0, w, 66, 70), *window)


@drawing("level6/shopFloor.png")
def shop_floor(w, h):
    return svg(w, h, shop.shop_floor(w, h, 60))


def cabinet_art(w, h, ghosts):
    # Rows are 640 - y: the boards (their own pictures) lie at rows 202 and 120, the
    # places' goods above them at rows 162 and 80, 95 and 275 from the left.
    out = [rect(4, 4, w - 8, h + 20, WOOD_LIGHT, r=14, sw=LINE), rect(18, 18, w - 36, h, CREAM, r=8, sw=LINE_SMALL),
           rect(4, h - 40, w - 8, 40, WOOD, r=10, sw=LINE)]
    for i, kind in enumerate(ghosts):
        col, row = i % 2, i // 2
        x, y = 95 + 180 * col, (162, 80)[row]
        out.append(g(produce(kind, x, y, 58), opacity=0.28))
        # A little tag on the board under the place with the same good on it.
        ty = (214, 132)[row]
        out += [rect(x - 17, ty - 1, 34, 24, WHITE, r=6, sw=LINE_FINE), produce(kind, x, ty + 11, 20)]
    return svg(w, h, *out)


for _c in (1, 2, 3):
    DRAWINGS["level6/cabinet%d.png" % _c] = (
        lambda w, h, c=_c: cabinet_art(w, h, [GOODS[k] for k in list(GOODS)[(c - 1) * 4:c * 4]]))


@drawing("level6/shelf.png")
def shelf(w, h):
    return svg(w, h, board(1, 1, w - 2, h - 2))


# ------------------------------------------------------------------ spoiled fruits and their bins

for _name, _kind in SPOILED.items():
    DRAWINGS["level6/bad%s.png" % _name] = produce_picture(_kind, spoiled=True, fill=0.9)


def bin_art(kind):
    def draw(w, h):
        light, dark = BIN_COLOURS[kind]
        # The fruit it takes, big on a round sign: the shape says which bin, not only the colour.
        # Its rim is at the box's top, where the closed lid (scenes.py: LID_CLOSED) rests on it.
        return svg(w, h, poly([(6, 5), (w - 6, 5), (w - 16, h - 4), (16, h - 4)], light, sw=LINE),
                   rect(4, 3, w - 8, 12, dark, r=5, sw=LINE_SMALL),
                   circle(w / 2, h / 2 + 8, 36, WHITE, sw=LINE_SMALL),
                   produce(kind, w / 2, h / 2 + 8, 60))
    return draw


for _kind in BIN_COLOURS:
    DRAWINGS["level6/%sBin.png" % _kind] = bin_art(_kind)


@drawing("level6/lid.png")
def lid(w, h):
    return svg(w, h, rect(2, 3, w - 4, h - 5, GREY_DARK, r=7, sw=LINE_SMALL),
               rect(w / 2 - 14, 0, 28, 7, GREY, r=3, sw=LINE_FINE))


# ------------------------------------------------------------------ the market stalls

@drawing("level6/marketWall.png")
def market_wall(w, h):
    # Rows are 650 - y on screen: the stalls stand on the ground line at row 560.
    stripes = [rect(x, 10, 50, 60, AWNING[(x // 50) % 2], stroke=None) for x in range(0, int(w), 50)]
    scallop = [path("M%s 70 a25 18 0 0 0 50 0 Z" % f(x), AWNING[(x // 50) % 2], sw=LINE_SMALL)
               for x in range(0, int(w), 50)]
    return svg(w, h, rect(0, 0, w, h, MINT_LIGHT, stroke=None),
               *[rect(x, 70, 30, 490, WHITE, stroke=None, opacity=0.35) for x in range(20, int(w), 90)],
               rect(0, 0, w, 14, CORAL_DARK, stroke=None), *stripes, *scallop, line(0, 10, w, 10, sw=LINE_SMALL),
               rect(0, 560, w, h - 560, "#d9c7a4", stroke=None), line(0, 560, w, 560, sw=LINE_SMALL))


@drawing("level6/stall0.png")
def stall0(w, h):
    # Its top (row 0) is where the strawberries and the oranges lie.
    return svg(w, h, rect(14, 24, 14, h - 24, WOOD_DARK, r=4, sw=LINE_FINE),
               rect(w - 28, 24, 14, h - 24, WOOD_DARK, r=4, sw=LINE_FINE),
               crate(4, 2, w - 8, 70), rect(30, 74, w - 60, 40, CORAL, r=10, sw=LINE_SMALL),
               *[rect(40 + 56 * i, 80, 28, 28, WHITE, r=14, stroke=None, opacity=0.5) for i in range(4)])


@drawing("level6/stall1.png")
def stall1(w, h):
    # A step for the cabbage on the left (86 rows down) and a high one for the turnips on the right.
    return svg(w, h, crate(4, 86, 150, h - 88), crate(150, 2, w - 154, h - 4, WOOD, WOOD_DARK),
               rect(14, h - 40, w - 28, 26, CORAL, r=10, sw=LINE_SMALL))


@drawing("level6/stallShelf0.png", "level6/stallShelf1.png")
def stall_stand(w, h):
    return svg(w, h, rect(w / 2 - 8, 12, 16, h - 12, WOOD_DARK, r=4, sw=LINE_FINE),
               rect(w / 2 - 30, h - 12, 60, 10, WOOD_DARK, r=4, sw=LINE_FINE), board(2, 2, w - 4, 14))


def stall_goods(label):
    kind, n = PICKING[label]

    def draw(w, h):
        if n == 1:
            return svg(w, h, produce(kind, w / 2, h / 2, min(w, h) * 0.95))
        return svg(w, h, heap(kind, w / 2, h / 2 + 2, min(w, h) * 0.95, n))
    return draw


for _label in PICKING:
    DRAWINGS["level6/%s.png" % _label] = stall_goods(_label)

for _label, _kind in GOODS.items():
    DRAWINGS["level6/goods/%s.png" % _label] = produce_picture(_kind, fill=0.95)


# ------------------------------------------------------------------ the trolley

def trolley_art(x, y, w, h):
    """A shopping trolley in a box: the wire basket, the handle on the right, wheels."""
    bw = w * 0.84
    top, bottom = y + h * 0.08, y + h * 0.72
    basket = [(x + 4, top), (x + bw, top), (x + bw - w * 0.06, bottom), (x + w * 0.1, bottom)]
    wires = [line(x + 4 + i * (bw - 4) / 6, top + 4, x + w * 0.1 + i * (bw - w * 0.16) / 6, bottom - 4,
                  stroke=SKY_DARK, sw=3) for i in range(1, 6)]
    return "\n".join([
        path("M%s %s L%s %s L%s %s" % (f(x + w * 0.1), f(bottom), f(x + w * 0.14), f(y + h * 0.86), f(x + bw),
                                        f(y + h * 0.86)), None, stroke=GREY_DARK, sw=6),
        path("M%s %s L%s %s" % (f(x + bw), f(top), f(x + w - 6), f(y + 4)), None, stroke=GREY_DARK, sw=7),
        rect(x + w - 26, y, 24, 12, CORAL, r=6, sw=LINE_FINE),
        poly(basket, SKY_LIGHT, sw=LINE), *wires,
        line(x + 8, (top + bottom) / 2, x + bw - 4, (top + bottom) / 2, stroke=SKY_DARK, sw=3),
        poly(basket, None, sw=LINE),
        circle(x + w * 0.2, y + h - h * 0.07, h * 0.065, INK_SOFT, sw=LINE_SMALL),
        circle(x + bw - w * 0.08, y + h - h * 0.07, h * 0.065, INK_SOFT, sw=LINE_SMALL)])


@drawing("level6/trolley.png", "level6/trolleyBasket.png")
def trolley(w, h):
    return svg(w, h, trolley_art(2, 2, w - 4, h - 4))


@drawing("level6/trollyFood.png")
def trolley_food(w, h):
    # The goods heaped in the trolley, peeking over its rim.
    kinds = ["apple", "pear", "banana", "grapes", "peas", "pumpkin", "aubergine", "pepper"]
    return svg(w, h, *[produce(k, 20 + i * (w - 40) / (len(kinds) - 1), h / 2 + (4 if i % 2 else -2), h * 0.95)
                       for i, k in enumerate(kinds)])


# ------------------------------------------------------------------ the popup and the hands

@drawing("level6/popup.png")
def popup(w, h):
    # The card: a trolley with stars over it; the row below is its own picture.
    return svg(w, h, rect(8, 14, w - 16, h - 18, INK, r=36, stroke=None, opacity=0.2),
               rect(6, 6, w - 14, h - 16, CREAM, r=36, sw=LINE + 1),
               rect(20, 20, w - 42, h - 44, None, r=26, stroke=MINT_LIGHT, sw=4),
               trolley_art(w / 2 - 80, 30, 160, 100),
               produce("strawberry", w / 2 - 30, 54, 40), produce("orange", w / 2 + 6, 50, 40),
               produce("cabbage", w / 2 + 36, 56, 40),
               *[poly(star_points(x, y, 14, 6), SUN, sw=LINE_FINE) for x, y in ((w / 2 - 120, 50), (w / 2 + 120, 50),
                                                                                (w / 2 + 96, 100))])


@drawing("level6/pickFresh.png")
def pick_fresh(w, h):
    # Fresh goods -> the trolley: each fresh thing with a sparkle, then an arrow.
    cy = h / 2
    items = [produce(k, 40 + 62 * i, cy, 52) for i, k in enumerate(("strawberry", "orange", "pineapple", "lemon"))]
    arrow = path("M%s %s L%s %s" % (f(290), f(cy), f(330), f(cy)), None, stroke=INK, sw=10)
    arrow2 = path("M%s %s L%s %s" % (f(290), f(cy), f(330), f(cy)), None, stroke=MINT, sw=5)
    head = poly([(326, cy - 14), (346, cy), (326, cy + 14)], MINT, sw=LINE_SMALL)
    return svg(w, h, *items, *[poly(star_points(68 + 62 * i, cy - 22, 7, 3), SUN, sw=1.5) for i in range(4)],
               arrow, arrow2, head, trolley_art(352, 8, 64, 54))


@drawing("level6/hand.png")
def hand_down(w, h):
    return hand_picture(w, h, 180)


@drawing("level6/handUp.png")
def hand_up(w, h):
    return hand_picture(w, h, 0)
