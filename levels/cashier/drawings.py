"""Level 7's drawings (the customer's shopping and the till), on the kit and the shop's
shared pieces in tools/drawings/shop.py: the shop wall and its shelves of goods, the
customer lady (girl.csb, which level 9 plays too) part by part, her speech bubbles
showing what she wants, the trolley, the checkout counter with the till, the scale and
its display of big digits, the tag checker, the price tags, the packets, the cashier
girl and her scanner, and the pointing hands.
"""
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings import shop
from drawings.shop import big_digits, board, hand_picture, produce, produce_picture

DRAWINGS, drawing = drawings()

# What the customer buys (the scene's names -> what they are), in the order she asks.
ITEMS = {"banana": "banana", "apple": "apple", "grapes": "grapes", "mulberries": "mulberry",
         "strawberry": "strawberry", "tomato": "tomato", "aubergine": "aubergine", "peas": "peas"}
# What each packet at the till holds: two of her goods each.
PACKETS = [("banana", "apple"), ("grapes", "mulberry"), ("strawberry", "tomato"), ("aubergine", "peas")]
# The price tags: their number, their colour, and a shape of their own.
TAGS = {50: (SUN_LIGHT, "circle"), 60: (MINT_LIGHT, "star"), 70: (SKY_LIGHT, "heart"), 90: (PINK_LIGHT, "square")}
DRESS = PURPLE
DRESS_DARK = PURPLE_DARK
LADY_HAIR = "#8b6a55"
LCD = "#2f3d4f"
LCD_LIGHT = "#c9f7a8"


# ------------------------------------------------------------------ the shop

@drawing("level7/shopWall.png")
def shop_wall(w, h):
    # Rows are 640 - y; x is the shop's x + 100. The floor line is row 560. Left of the
    # shelves stay bare: the frame's buttons and her bubbles are there.
    return svg(w, h, shop.shop_wall(w, h, 0, 560), shop.bunting(0, w, 10, 70))


@drawing("level7/shelves.png")
def shelves(w, h):
    # The shelf unit behind the goods; its boards (their own pictures) at rows 241, 169 and 97.
    return svg(w, h, rect(4, 4, w - 8, h - 8, WOOD_LIGHT, r=16, sw=LINE),
               rect(18, 18, w - 36, h - 36, CREAM, r=10, sw=LINE_SMALL),
               rect(4, h - 30, w - 8, 26, WOOD, r=10, sw=LINE_SMALL))


@drawing("level7/board.png")
def shelf_board(w, h):
    return svg(w, h, rect(0, 0, w, h, WOOD_DARK, r=2, stroke=None))


@drawing("level7/floor.png")
def floor(w, h):
    return svg(w, h, shop.shop_floor(w, h, 40))


for _name, _kind in ITEMS.items():
    DRAWINGS["level7/%s.png" % _name] = produce_picture(_kind, fill=0.95)


# ------------------------------------------------------------------ her requests

@drawing("level7/bubble.png")
def bubble(w, h):
    return svg(w, h, shop.speech_bubble(w, h, w * 0.25))


def ask(kind):
    def draw(w, h):
        # What she wants, drawn big, with a sparkle: no word to read.
        return svg(w, h, produce(kind, w / 2, h / 2, h * 0.98),
                   poly(star_points(w / 2 + h * 0.62, h * 0.25, 9, 4), SUN, sw=LINE_FINE),
                   poly(star_points(w / 2 - h * 0.62, h * 0.7, 7, 3), SUN, sw=LINE_FINE))
    return draw


for _name, _kind in ITEMS.items():
    DRAWINGS["level7/%sAsk.png" % _name] = ask(_kind)


@drawing("level7/hello.png")
def hello(w, h):
    # Hello (a waving hand) and fruit, please (a basket of fruit).
    cy = h / 2
    wave = g(shop.pointing_hand(0, 0, 50, -15, DRESS),
             path("M-26 -30 q-6 10 0 20 M-34 -36 q-8 16 0 32", None, stroke=INK_SOFT, sw=2.5),
             transform="translate(%s %s)" % (f(w * 0.26), f(cy + 2)))
    basket = [produce("apple", w * 0.66, cy - 8, 26), produce("banana", w * 0.74, cy - 12, 26),
              produce("grapes", w * 0.82, cy - 8, 26),
              path("M%s %s L%s %s L%s %s L%s %s Z" % (f(w * 0.56), f(cy - 2), f(w * 0.92), f(cy - 2), f(w * 0.88),
                                                      f(cy + 22), f(w * 0.6), f(cy + 22)), WOOD_LIGHT, sw=LINE_SMALL),
              line(w * 0.58, cy + 8, w * 0.9, cy + 8, stroke=WOOD, sw=3)]
    return svg(w, h, wave, *basket)


# ------------------------------------------------------------------ the trolley

@drawing("level7/trolley.png")
def trolley(w, h):
    # The wire basket holds the goods' pictures in two rows; the wheels are their own parts.
    bw = w - 40
    basket = [(4, 6), (bw, 6), (bw - 14, h - 26), (18, h - 26)]
    return svg(w, h,
               path("M18 %s L24 %s L%s %s" % (f(h - 26), f(h - 6), f(bw - 10), f(h - 6)), None, stroke=GREY_DARK,
                    sw=7),
               path("M%s 8 L%s 2" % (f(bw), f(w - 6)), None, stroke=GREY_DARK, sw=7),
               rect(w - 30, 0, 26, 12, CORAL, r=6, sw=LINE_FINE),
               poly(basket, SKY_LIGHT, sw=LINE),
               *[line(4 + i * (bw - 4) / 7, 10, 18 + i * (bw - 32) / 7, h - 30, stroke=SKY, sw=3) for i in range(1, 7)],
               line(8, (h - 20) / 2, bw - 6, (h - 20) / 2, stroke=SKY, sw=3),
               poly(basket, None, sw=LINE))


@drawing("level7/wheel.png")
def wheel(w, h):
    return svg(w, h, circle(w / 2, h / 2, w / 2 - 2, INK_SOFT, sw=LINE_SMALL), circle(w / 2, h / 2, 3, WHITE,
                                                                                   stroke=None))


for _k, _kind in enumerate(ITEMS.values()):
    DRAWINGS["level7/trolley%d.png" % _k] = produce_picture(_kind, fill=1.0)


@drawing("level7/rect.png")
def drop_zone(w, h):
    # Where the goods go: a dashed frame with an arrow down into the trolley.
    return svg(w, h, rect(4, 4, w - 8, h - 8, WHITE, r=18, stroke=MINT_DARK, sw=5,
                          extra='stroke-dasharray="16 10"'),
               poly([(w / 2 - 18, 14), (w / 2 + 18, 14), (w / 2 + 18, 32), (w / 2 + 30, 32), (w / 2, h - 10),
                     (w / 2 - 30, 32), (w / 2 - 18, 32)], MINT, sw=LINE_SMALL))


# ------------------------------------------------------------------ the customer lady (levels 7 and 9)

@drawing("level7/customerHead.png")
def customer_head(w, h):
    return shop.lady_face(w, h)


@drawing("level7/customerHair.png")
def customer_hair(w, h):
    # Her bun, on top of the head, with a pink band.
    return svg(w, h, circle(w / 2, h * 0.55, h * 0.42, LADY_HAIR, sw=LINE_SMALL),
               rect(w / 2 - 16, h * 0.78, 32, 6, PINK, r=3, sw=LINE_FINE))


@drawing("level7/eye.png")
def eye(w, h):
    return shop.bead_eye(w, h)


@drawing("level7/lips.png")
def lips(w, h):
    return shop.smile(w, h)


@drawing("level7/customerBody.png")
def customer_body(w, h):
    # A dress with a collar and buttons; rows 0 to 36 are her shoulders, the arms hang from x 55 +- 68.
    c = w / 2
    dress = "M%s 6 Q%s 0 %s 6 Q%s 10 %s 36 L%s %s L%s %s L%s 36 Q%s 10 %s 6 Z" % (
        f(c - 30), f(c), f(c + 30), f(c + 52), f(c + 52), f(c + 54), f(h - 2), f(c - 54), f(h - 2), f(c - 52),
        f(c - 52), f(c - 30))
    return svg(w, h, path(dress, DRESS, sw=LINE_SMALL),
               *[circle(c + dx, y, 3, WHITE, stroke=None, opacity=0.7) for dx, y in
                 ((-30, 60), (24, 74), (-14, 100), (34, 112), (-40, 124), (6, 128))],
               path("M%s 6 L%s 24 L%s 6 Z" % (f(c - 18), f(c), f(c + 18)), WHITE, sw=LINE_FINE),
               *[circle(c, y, 3.5, SUN, sw=1.5) for y in (40, 62, 84)],
               rect(c - 50, 90, 100, 10, DRESS_DARK, r=5, stroke=None, opacity=0.7))


@drawing("level7/customerLegs.png")
def customer_legs(w, h):
    c = w / 2
    # The hem of her dress at the top, then legs and shoes.
    return svg(w, h, rect(c - 22, 0, 14, h - 14, SKIN, r=6, sw=LINE_SMALL),
               rect(c + 8, 0, 14, h - 14, SKIN, r=6, sw=LINE_SMALL),
               path("M%s 0 L%s 0 L%s 34 Q%s 40 %s 34 Z" % (f(c - 40), f(c + 40), f(c + 42), f(c), f(c - 42)), DRESS,
                    sw=LINE_SMALL),
               ellipse(c - 17, h - 10, 16, 8, CORAL_DARK, sw=LINE_SMALL),
               ellipse(c + 17, h - 10, 16, 8, CORAL_DARK, sw=LINE_SMALL))


@drawing("level7/customerArm.png")
def customer_arm(w, h):
    return shop.arm(w, h, sleeve=DRESS)


# ------------------------------------------------------------------ the checkout

@drawing("level7/checkoutWall.png")
def checkout_wall(w, h):
    # Rows are 640 - y; the counter covers the rows below 440. The scale's display
    # hangs on a post over the scale (x 818, y 187 to 325); the tag checker on a
    # bracket (x 200, y 250 to 350).
    # A window and a shelf of goods left of the cashier, clear of the frame's buttons.
    goods = []
    for row, y in enumerate((110, 220)):
        goods.append(board(346, y + 26, 184, 14))
        goods += [produce(k, 366 + 36 * i, y, 36) for i, k in enumerate(
            (["apple", "orange", "lemon", "pear", "peach"], ["cabbage", "pepper", "carrot", "turnip",
                                                             "pumpkin"])[row])]
    return svg(w, h, shop.shop_wall(w, h, 0, 440), shop.bunting(0, w, 6, 70),
               rect(150, 60, 176, 150, WOOD, r=14, sw=LINE), rect(162, 72, 152, 126, SKY_LIGHT, r=8, sw=LINE_SMALL),
               circle(280, 110, 18, SUN, sw=LINE_FINE), line(238, 72, 238, 198, stroke=WOOD, sw=8),
               *goods,
               rect(808, 310, 20, 150, GREY, r=6, sw=LINE_SMALL),
               rect(180, 286, 40, 26, GREY, r=6, sw=LINE_SMALL), rect(190, 300, 20, 40, GREY_DARK, r=4, sw=LINE_FINE))


@drawing("level7/counter.png")
def counter(w, h):
    # Seen from above and in front: the top, where things stand, and its edge at the bottom.
    return svg(w, h, rect(0, 6, w, h - 6, WOOD_LIGHT, stroke=None), line(0, 6, w, 6, sw=LINE),
               *[line(0, y, w, y, stroke=WOOD, sw=2) for y in (60, 110)],
               rect(0, h - 40, w, 40, WOOD, stroke=None), line(0, h - 40, w, h - 40, sw=LINE_SMALL),
               rect(0, h - 14, w, 14, WOOD_DARK, stroke=None))


@drawing("level7/till.png")
def till(w, h):
    # A belt that carries the packet to be scanned, with a glowing window for the beam.
    return svg(w, h, rect(4, 8, w - 8, h - 14, GREY_DARK, r=14, sw=LINE),
               rect(16, 18, w - 32, h - 34, INK_SOFT, r=8, sw=LINE_SMALL),
               *[line(x, 20, x, h - 18, stroke=GREY_DARK, sw=3) for x in range(30, int(w) - 20, 20)],
               rect(w / 2 - 24, 22, 48, 10, CORAL, r=5, sw=LINE_FINE, opacity=0.9))


@drawing("level7/scale.png")
def scale(w, h):
    return svg(w, h, rect(14, 14, w - 28, h - 16, GREY, r=10, sw=LINE),
               rect(4, 4, w - 8, 14, WHITE, r=7, sw=LINE_SMALL))


@drawing("level7/scaleDisplay.png")
def scale_display(w, h):
    # The dark window the digits light up in (the digits are their own pictures).
    return svg(w, h, rect(4, 4, w - 8, h - 8, GREY_DARK, r=16, sw=LINE),
               rect(14, 12, w - 28, h - 24, LCD, r=10, sw=LINE_SMALL),
               shine(36, 20, 14, 3, 0.25, 0))


def digit_picture(d):
    def draw(w, h):
        return svg(w, h, big_digits(w / 2, h / 2, str(d), h * 0.95, LCD_LIGHT, INK))
    return draw


for _d in (0, 5, 6, 7, 9):
    DRAWINGS["level7/weight%d.png" % _d] = digit_picture(_d)


@drawing("level7/tagChecker.png")
def tag_checker(w, h):
    # The price checker: a box with a window and a slot out of which the tags come.
    return svg(w, h, rect(6, 6, w - 12, h - 18, SKY, r=18, sw=LINE),
               rect(20, 18, w - 40, 36, SKY_LIGHT, r=8, sw=LINE_SMALL),
               # a bar code in its window: it reads every tag (the tags carry the numbers)
               *[rect(30 + i * 6, 24, 3 if i % 3 else 4.5, 24, INK, stroke=None) for i in range(int((w - 60) / 6))],
               rect(24, h - 30, w - 48, 10, INK, r=5, stroke=None),
               circle(w - 24, 68, 7, CORAL, sw=LINE_FINE), shine(28, 14, 14, 3, 0.5, 0))


def shape_icon(kind, cx, cy, r, fill):
    if kind == "circle":
        return circle(cx, cy, r, fill, sw=1.5)
    if kind == "star":
        return poly(star_points(cx, cy, r * 1.2, r * 0.5), fill, sw=1.5)
    if kind == "heart":
        return path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx), f(cy + r), f(cx - 2.2 * r), f(cy - 0.2 * r), f(cx - 1.0 * r), f(cy - 1.6 * r), f(cx),
            f(cy - 0.5 * r), f(cx + 1.0 * r), f(cy - 1.6 * r), f(cx + 2.2 * r), f(cy - 0.2 * r), f(cx), f(cy + r)),
            fill, sw=1.5)
    return rect(cx - r, cy - r, 2 * r, 2 * r, fill, r=2, sw=1.5)


def tag_shape(cx, cy, w, h, price):
    """A price tag: a card with a hole, its number big, and its own little shape."""
    fill, kind = TAGS[price]
    x0, y0 = cx - w / 2, cy - h / 2
    return "\n".join([
        path("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (f(x0 + h * 0.35), f(y0), f(x0 + w), f(y0), f(x0 + w),
                                                       f(y0 + h), f(x0 + h * 0.35), f(y0 + h), f(x0), f(cy)),
             fill, sw=LINE_SMALL),
        circle(x0 + h * 0.32, cy, h * 0.1, WHITE, sw=1.2),
        shape_icon(kind, x0 + w - h * 0.3, y0 + h * 0.3, h * 0.16, WHITE),
        big_digits(cx + h * 0.12, cy, str(price), h * 0.72)])


for _price in TAGS:
    DRAWINGS["4th/%d.png" % _price] = (lambda w, h, p=_price: svg(w, h, tag_shape(w / 2, h / 2, w - 4, h - 4, p)))


@drawing("level7/tagSheet.png")
def tag_sheet(w, h):
    # The sheet the tag comes out on (the tag itself is its own picture).
    return svg(w, h, rect(4, 4, w - 8, h - 8, WHITE, r=10, sw=LINE_SMALL),
               rect(12, 12, w - 24, h - 24, None, r=6, stroke=GREY, sw=2, extra='stroke-dasharray="6 5"'))


@drawing("level7/packet.png")
def packet(w, h):
    # A paper bag; its goods show through the window (their own picture) and the tag sits top left.
    return svg(w, h, poly([(10, 14), (w - 10, 14), (w - 4, h - 4), (4, h - 4)], WOOD_LIGHT, sw=LINE),
               path("M10 14 L18 4 L%s 4 L%s 14" % (f(w - 18), f(w - 10)), CREAM_DARK, sw=LINE_SMALL),
               rect(18, h - 62, w - 36, 52, CREAM, r=14, sw=LINE_SMALL))


for _i, (_a, _b) in enumerate(PACKETS):
    DRAWINGS["4th/%d.png" % _i] = (lambda w, h, a=_a, b=_b: svg(w, h, produce(a, w * 0.32, h / 2, h * 0.95),
                                                                produce(b, w * 0.68, h / 2, h * 0.95)))


# ------------------------------------------------------------------ the cashier girl

@drawing("level7/cashierHead.png")
def cashier_head(w, h):
    # The cashier is the shop girl of the other shop levels: her face and hair, and a
    # smile of her own (she has no mouth part).
    s = min(w, h) / 140.0
    return svg(w, h, shop.face(w / 2, h / 2, s),
               path("M%s %s Q%s %s %s %s" % (f(w / 2 - 12), f(h / 2 + 26), f(w / 2), f(h / 2 + 36), f(w / 2 + 12),
                                             f(h / 2 + 26)), None, stroke=CORAL_DARK, sw=3))


DRAWINGS["level7/cashierHair.png"] = shop.girl_crown


@drawing("level7/cashierBody.png")
def cashier_body(w, h):
    # Behind the till: the shop girl's shirt, the shop's apron and her arms resting forward.
    c = w / 2
    shirt = shop.SHIRT
    return svg(w, h,
               path("M%s 8 Q%s 2 %s 8 Q%s 12 %s 40 L%s %s L%s %s L%s 40 Q%s 12 %s 8 Z" % (
                   f(c - 30), f(c), f(c + 30), f(c + 54), f(c + 56), f(c + 50), f(h - 2), f(c - 50), f(h - 2),
                   f(c - 56), f(c - 54), f(c - 30)), shirt, sw=LINE_SMALL),
               line(c - 18, 8, c - 14, 40, stroke=shop.APRON, sw=6),
               line(c + 18, 8, c + 14, 40, stroke=shop.APRON, sw=6),
               path("M%s 38 L%s 38 L%s %s L%s %s Z" % (f(c - 22), f(c + 22), f(c + 28), f(h - 2), f(c - 28), f(h - 2)),
                    shop.APRON, sw=LINE_SMALL),
               rect(c - 14, 70, 28, 22, shop.APRON_DARK, r=6, sw=LINE_FINE),
               rect(c - 62, 50, 22, h - 70, shirt, r=11, sw=LINE_SMALL), rect(c + 40, 50, 22, h - 70, shirt, r=11,
                                                                             sw=LINE_SMALL),
               circle(c - 51, h - 18, 12, SKIN, sw=LINE_SMALL), circle(c + 51, h - 18, 12, SKIN, sw=LINE_SMALL))


@drawing("level7/scanner.png")
def scanner(w, h):
    return svg(w, h, rect(30, 14, 14, 20, GREY_DARK, r=5, sw=LINE_FINE),
               rect(4, 4, w - 8, 16, INK_SOFT, r=8, sw=LINE_SMALL),
               rect(8, 14, 14, 6, CORAL, r=3, stroke=None), shine(20, 8, 8, 2, 0.5, 0))


@drawing("level7/scanBeam.png")
def scan_beam(w, h):
    return svg(w, h, poly([(w / 2 - 1.5, 0), (w / 2 + 1.5, 0), (w, h), (0, h)], CORAL, stroke=None, opacity=0.85),
               line(w / 2, 0, w / 2, h, stroke=WHITE, sw=1.5))


# ------------------------------------------------------------------ the hands

@drawing("level7/hand.png")
def hand_left(w, h):
    return hand_picture(w, h, -90)


@drawing("level7/handUpLeft.png")
def hand_up_left(w, h):
    return hand_picture(w, h, -45)


@drawing("level7/handDown.png")
def hand_down(w, h):
    return hand_picture(w, h, 180)
