"""Level 9's drawings (tools/art.py draws them, on the kit in tools/drawings/): the
snack bar's wall and floor, the customers' table and the boy who eats at it, the
kitchen table with the bread, knife, cheese (and the grated cheese it leaves on the
bread), tomato and pepper, the pizza on its plate, the frying counter with its oil,
pan and meat, and the till with its keys, its display in large digits, the money and
the drawer.
"""
import math

from drawings import shop
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.goods import good_art

DRAWINGS, drawing = drawings()

CRUST = "#d99a52"
CRUST_DARK = "#b06f32"
CRUMB = "#fbe3b0"
CHEESE = "#ffd24a"
CHEESE_DARK = "#e9a820"
TOMATO = shop.RED
PEPPER = "#4cb860"
PEPPER_DARK = "#2f8a45"
LEAF = shop.LEAF
RAW = "#ff9bab"
RAW_DARK = "#e56f86"
FRIED = "#b8733e"
FRIED_DARK = "#8a4f26"
OIL = "#f7d24a"
STEEL = "#c9d1dc"
STEEL_DARK = "#8d99a8"
PAN = "#5a5468"
DISPLAY = "#24314f"
DIGIT = "#8ff0b6"
NOTE = "#9ddf9a"
NOTE_DARK = "#4fae5c"


# ------------------------------------------------------------------ the room

@drawing("level9/wall.png")
def wall(w, h):
    # Only the top rows show above the floor; tiles, a menu board and a lamp.
    tiles = [rect(x + 2, y + 2, 56, 56, WHITE, r=6, stroke=None, opacity=0.45)
             for y in range(270, h, 60) for x in range(0, w, 60)]
    board = [rect(330, 40, 300, 150, "#4d5a52", r=14, sw=LINE), rect(330, 40, 300, 150, None, r=14, stroke=WOOD,
                                                                      sw=10),
             rect(330, 40, 300, 150, None, r=14, sw=LINE)]
    # On the board, in chalk: what the counter makes, a slice of pizza and fried meat.
    chalk = [poly([(380, 70), (455, 92), (392, 165)], None, stroke=WHITE, sw=4),
             path("M378 66 Q420 72 458 88", None, stroke=SUN_LIGHT, sw=7),
             circle(405, 105, 7, None, stroke=CORAL, sw=3), circle(398, 133, 5, None, stroke=MINT, sw=3),
             rect(505, 95, 80, 46, None, r=20, stroke=WHITE, sw=4),
             *[line(522 + 16 * i, 100, 512 + 16 * i, 136, stroke=WHITE, sw=3) for i in range(4)],
             *[path("M%d 86 Q%d 74 %d 62" % (x, x + 8, x), None, stroke=WHITE, sw=3) for x in (528, 548, 568)]]
    return svg(w, h, rect(0, 0, w, h, "#ffeccc", stroke=None),
               rect(0, 260, w, h - 260, SKY_LIGHT, stroke=None), *tiles,
               rect(0, 252, w, 16, SKY, sw=LINE_SMALL), *board, *chalk,
               line(150, 0, 150, 50, stroke=INK, sw=3), path("M115 80 Q150 30 185 80 Z", SUN, sw=LINE_SMALL),
               line(810, 0, 810, 50, stroke=INK, sw=3), path("M775 80 Q810 30 845 80 Z", SUN, sw=LINE_SMALL))


@drawing("level9/floor.png")
def floor(w, h):
    checks = [rect(x, y, 40, 30, WHITE if ((x // 40) + (y // 30)) % 2 else "#e4c9b8", stroke=None)
              for y in range(0, h, 30) for x in range(0, w, 40)]
    return svg(w, h, *checks, rect(-4, 0, w + 8, 10, WOOD, sw=LINE_SMALL))


@drawing("level9/diningTable.png")
def dining_table(w, h):
    return svg(w, h, rect(30, 30, 16, h - 30, WOOD_DARK, r=4, sw=LINE_SMALL),
               rect(w - 46, 30, 16, h - 30, WOOD_DARK, r=4, sw=LINE_SMALL),
               rect(4, 6, w - 8, 30, PINK_LIGHT, r=10, sw=LINE),
               *[rect(x, 8, 20, 26, WHITE, stroke=None, opacity=0.6) for x in range(20, w - 20, 40)],
               rect(4, 6, w - 8, 30, None, r=10, sw=LINE))


@drawing("level9/kitchenTable.png")
def kitchen_table(w, h):
    return svg(w, h, rect(4, 20, w - 8, h - 20, WOOD_LIGHT, r=8, sw=LINE),
               rect(4, 4, w - 8, 26, WOOD, r=8, sw=LINE),
               *[rect(20 + i * (w - 40) / 3 + 6, 50, (w - 40) / 3 - 12, h - 70, WOOD, r=10, stroke=WOOD_DARK,
                      sw=LINE_SMALL) for i in range(3)],
               *[circle(20 + (i + 0.5) * (w - 40) / 3, 80, 6, WOOD_DARK, stroke=None) for i in range(3)])


@drawing("level9/board.png")
def chopping_board(w, h):
    return svg(w, h, circle(w - 18, h / 2, 12, WOOD, sw=LINE_SMALL), circle(w - 18, h / 2, 5, WOOD_LIGHT, sw=LINE_FINE),
               rect(4, 8, w - 30, h - 16, WOOD_LIGHT, r=18, sw=LINE),
               *[path("M%d %d Q%d %d %d %d" % (30, y, w / 2, y - 6, w - 50, y), None, stroke=WOOD, sw=3)
                 for y in (40, 70, 100)])


@drawing("level9/bowl.png")
def bowl(w, h):
    return svg(w, h, path("M4 6 L%s 6 Q%s %s %s %s Q%s %s 4 6 Z" % (f(w - 4), f(w - 6), f(h - 4), f(w / 2), f(h - 3),
                                                                   f(6), f(h - 4)), SKY, sw=LINE_SMALL),
               rect(2, 2, w - 4, 8, SKY_DARK, r=4, sw=LINE_FINE))


# ------------------------------------------------------------------ bread, cheese, vegetables

def loaf(w, h, fill=CRUST):
    return "\n".join([rect(4, 10, w - 8, h - 14, fill, r=(h - 14) / 2, sw=LINE),
                      rect(12, h - 20, w - 24, 10, CRUST_DARK, r=5, stroke=None, opacity=0.5),
                      *[path("M%s 20 Q%s 30 %s 40" % (f(x), f(x + 8), f(x + 4)), None, stroke=CRUST_DARK, sw=3)
                        for x in (36, 66, 96)],
                      shine(30, 20, 16, 4, 0.45, -5)])


@drawing("level9/bread.png")
def bread(w, h):
    return svg(w, h, loaf(w, h))


@drawing("level9/breadCut.png")
def bread_cut(w, h):
    # Where the knife went through: the soft inside showing.
    return svg(w, h, rect(0, 12, w, h - 18, CRUMB, r=2, stroke=None), rect(0, 12, 1, h - 18, CRUST_DARK, stroke=None))


@drawing("level9/breadJam.png")
def grated_cheese(w, h):
    # The cheese rubbed onto the bread: a layer of grated shreds over its top.
    shreds = []
    for j, y in enumerate(range(16, h - 14, 9)):
        for i, x in enumerate(range(14 + (j % 2) * 8, w - 12, 15)):
            a = (i * 37 + j * 53) % 60 - 30
            shreds.append(rect(x - 6, y - 2, 13, 5, CHEESE if (i + j) % 3 else SUN_LIGHT, r=2.5, stroke=CHEESE_DARK,
                               sw=1.2, extra='transform="rotate(%d %d %d)"' % (a, x, y)))
    top = rect(8, 12, w - 16, h - 20, None, r=(h - 20) / 2, stroke=None)
    return svg(w, h, clipped("cheese", top, *shreds))


@drawing("level9/cheese2.png")
def cheese_wedge(w, h):
    body = "M6 %s L%s %s L%s %s L6 %s Z" % (f(h - 8), f(w - 6), f(h - 8), f(w - 6), f(22), f(h / 2 - 2))
    return svg(w, h, path(body, CHEESE, sw=LINE_SMALL),
               poly([(6, h / 2 - 2), (w - 6, 22), (w - 22, 8), (6, h / 2 - 12)], SUN_LIGHT, sw=LINE_SMALL),
               *[circle(x, y, r, CHEESE_DARK, stroke=None) for x, y, r in ((30, 40, 5), (56, 34, 4), (74, 44, 6),
                                                                           (46, 48, 3))])


@drawing("level9/dish.png")
def cheese_dish(w, h):
    # The cheese's plate, with the grater beside it.
    return svg(w, h, ellipse(w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 8, WHITE, sw=LINE),
               ellipse(w / 2, h / 2 + 4, w / 2 - 20, h / 2 - 22, None, stroke=SKY_LIGHT, sw=5),
               rect(w - 40, 12, 26, 52, STEEL, r=6, sw=LINE_SMALL),
               *[rect(w - 34, y, 14, 3, STEEL_DARK, r=1.5, stroke=None) for y in (22, 32, 42, 52)],
               rect(w - 33, 2, 12, 12, CORAL, r=4, sw=LINE_FINE))


DRAWINGS["level9/tomato.png"] = shop.produce_picture("tomato")


def tomato_slice_art(cx, cy, r):
    seeds = [ellipse(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a), r * 0.13, r * 0.08, SUN_LIGHT,
                     stroke=None) for a in (0.4, 2.1, 3.8, 5.4)]
    return "\n".join([circle(cx, cy, r, TOMATO, sw=LINE_FINE), circle(cx, cy, r * 0.75, "#ff8a7a", stroke=None),
                      *[line(cx, cy, cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a), stroke=TOMATO, sw=1.5)
                        for a in (0.0, 2.1, 4.2)], *seeds])


@drawing("level9/tomatoCut.png")
def tomato_cut(w, h):
    return svg(w, h, tomato_slice_art(w / 2 - 8, h / 2 + 6, 14), tomato_slice_art(w / 2 + 8, h / 2 - 4, 14))


@drawing("level9/tomatoSlice.png")
def tomato_slice(w, h):
    return svg(w, h, tomato_slice_art(w / 2, h / 2, w / 2 - 2))


@drawing("level9/pepper.png", "level9/pepperOnBoard.png")
def pepper(w, h):
    # The shop's pepper, green here, like the rings it is cut into.
    s = min(w, h) * 0.92 / 100.0
    green = {shop.RED: PEPPER, shop.RED_DARK: PEPPER_DARK}
    return svg(w, h, g(*shop.PRODUCE["pepper"](lambda c: green.get(c, c), 1 / s),
                       transform="translate(%s %s) scale(%s)" % (f(w / 2), f(h / 2), f(s))))


@drawing("level9/pepperRing.png")
def pepper_ring(w, h):
    return svg(w, h, ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, PEPPER, sw=LINE_FINE),
               ellipse(w / 2, h / 2, w / 2 - 7, h / 2 - 6, "#d8f3c8", sw=1.5))


@drawing("level9/leaf.png")
def leaf(w, h):
    return svg(w, h, path("M2 %s Q%s -2 %s %s Q%s %s 2 %s Z" % (f(h / 2), f(w / 2), f(w - 2), f(h / 2), f(w / 2),
                                                               f(h + 2), f(h / 2)), LEAF, sw=1.5),
               line(3, h / 2, w - 3, h / 2, stroke=PEPPER_DARK, sw=1))


@drawing("level9/knife.png")
def knife(w, h):
    # Blade up, handle down, as the timelines hold it over the board.
    blade = "M%s 6 Q%s 20 %s %s L%s %s L%s 10 Q%s 2 %s 6 Z" % (
        f(w / 2 - 2), f(w - 8), f(w - 10), f(h * 0.6), f(w / 2 - 12), f(h * 0.6), f(w / 2 - 12), f(w / 2 - 10),
        f(w / 2 - 2))
    return svg(w, h, path(blade, STEEL, sw=LINE_SMALL),
               path("M%s 14 L%s %s" % (f(w / 2 - 4), f(w / 2 - 4), f(h * 0.56)), None, stroke=WHITE, sw=3,
                    opacity=0.8),
               rect(w / 2 - 16, h * 0.6 - 2, 26, 8, STEEL_DARK, r=3, sw=LINE_FINE),
               rect(w / 2 - 13, h * 0.6 + 4, 20, h * 0.4 - 8, CORAL, r=8, sw=LINE_SMALL),
               *[circle(w / 2 - 3, h * 0.6 + 18 + 18 * i, 2.5, WHITE, stroke=None) for i in range(2)])


@drawing("level9/hand.png")
def hand(w, h):
    # The shop's pointing hand, aimed to the left at what it shows.
    return shop.hand_picture(w, h, -90)


# ------------------------------------------------------------------ the pizza and plates

def plate_art(w, h):
    return "\n".join([shadow(w / 2, h / 2 + h * 0.2, w * 0.44, h * 0.22),
                      ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 5, WHITE, sw=LINE_SMALL),
                      ellipse(w / 2, h / 2, w / 2 - 14, h / 2 - 13, None, stroke=PINK_LIGHT, sw=4)])


@drawing("level9/burgerPlate.png", "level9/friedPlate.png")
def plate(w, h):
    return svg(w, h, plate_art(w, h))


@drawing("level9/pizza.png")
def pizza(w, h):
    # The bread, cheese on top, the tomato slices and the pepper rings: done.
    base = rect(4, 8, w - 8, h - 14, CRUST, r=(h - 14) / 2, sw=LINE_SMALL)
    melt = path("M12 %s Q16 12 %s 14 Q%s 12 %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s 12 %s Z" % (
        f(h / 2), f(w / 2), f(w - 14), f(w - 12), f(h / 2), f(w - 20), f(h - 12), f(w * 0.7), f(h - 16), f(w / 2),
        f(h - 10), f(w * 0.3), f(h - 14), f(20), f(h - 12), f(h / 2)), CHEESE, sw=LINE_FINE)
    return svg(w, h, base, melt, tomato_slice_art(30, h / 2, 10), tomato_slice_art(w - 30, h / 2 - 2, 10),
               ellipse(w / 2, h / 2 + 4, 9, 6, PEPPER, sw=LINE_FINE), ellipse(w / 2, h / 2 + 4, 5, 3, "#d8f3c8",
                                                                             stroke=None),
               ellipse(w / 2 + 6, h / 2 - 10, 7, 5, PEPPER, sw=LINE_FINE))


# ------------------------------------------------------------------ the frying counter

@drawing("level9/fryCounter.png")
def fry_counter(w, h):
    return svg(w, h, rect(4, 24, w - 8, h - 24, STEEL, r=8, sw=LINE),
               rect(4, 4, w - 8, 30, "#e9edf2", r=8, sw=LINE),
               rect(24, 70, w - 48, h - 100, STEEL_DARK, r=10, stroke=INK, sw=LINE_SMALL),
               rect(40, 86, w - 80, h - 132, "#59606e", r=6, stroke=None),
               *[circle(60 + 60 * i, h - 16, 9, CORAL if i == 2 else WHITE, sw=LINE_FINE) for i in range(6)])


@drawing("level9/pan.png")
def pan(w, h):
    return svg(w, h, rect(w - 50, h / 2 - 8, 48, 14, INK_SOFT, r=7, sw=LINE_SMALL),
               ellipse(w / 2 - 20, h / 2 + 6, w / 2 - 28, h / 2 - 10, PAN, sw=LINE),
               ellipse(w / 2 - 20, h / 2, w / 2 - 36, h / 2 - 20, "#756f84", stroke=None))


@drawing("level9/oil.png")
def oil_layer(w, h):
    # The oil in the pan; it shows as it is poured.
    return svg(w, h, ellipse(w / 2 - 16, h / 2, w / 2 - 30, h / 2 - 8, OIL, stroke=None, opacity=0.9),
               *[circle(w / 2 - 16 + dx, h / 2 + dy, 4, "#fff3b0", stroke=None) for dx, dy in ((-30, -4), (20, 6),
                                                                                              (40, -8))])


@drawing("level9/oilStream.png")
def oil_stream(w, h):
    return svg(w, h, rect(1, 0, w - 2, h, OIL, r=3, stroke=None), rect(w / 2 - 1, 0, 2, h - 6, "#fff3b0", r=1,
                                                                       stroke=None))


@drawing("level9/bottleOil.png")
def oil_bottle(w, h):
    # The same oil bottle the shop sells, tall enough to pour.
    sx = w / 46.0  # the bottle fills x 27 to 73 of the good's box
    return svg(w, h, g(good_art("oil", 100 * sx, h), transform="translate(%s 0)" % f(-27 * sx)))


@drawing("level9/meatTray.png")
def meat_tray(w, h):
    return svg(w, h, rect(4, 10, w - 8, h - 14, STEEL, r=14, sw=LINE),
               rect(14, 18, w - 28, h - 30, "#e9edf2", r=10, stroke=None))


@drawing("level9/meat.png")
def meat(w, h):
    body = "M8 %s Q4 8 %s 8 Q%s 4 %s %s Q%s %s %s %s Q10 %s 8 %s Z" % (
        f(h / 2), f(w / 2), f(w - 4), f(w - 6), f(h / 2), f(w - 4), f(h - 4), f(w / 2), f(h - 6), f(h - 2), f(h / 2))
    return svg(w, h, path(body, RAW, sw=LINE_SMALL),
               path("M14 %s Q%s %s %s %s" % (f(h / 2), f(w / 2), f(h / 2 - 10), f(w - 14), f(h / 2 + 4)), None,
                    stroke=WHITE, sw=3.5, opacity=0.9),
               path("M16 %s Q%s %s %s %s" % (f(h / 2 + 10), f(w / 2), f(h / 2 + 4), f(w - 16), f(h / 2 + 12)), None,
                    stroke=RAW_DARK, sw=2))


@drawing("level9/meatFried.png")
def meat_fried(w, h):
    return svg(w, h, rect(3, 4, w - 6, h - 7, FRIED, r=(h - 7) / 2.2, sw=LINE_SMALL),
               *[line(12 + 9 * i, 9, 6 + 9 * i, h - 8, stroke=FRIED_DARK, sw=3) for i in range(4)],
               shine(14, 10, 6, 2, 0.45, 0))


# ------------------------------------------------------------------ the till

@drawing("level9/tillWall.png")
def till_wall(w, h):
    stripes = [rect(x, 0, 30, h, WHITE, stroke=None, opacity=0.35) for x in range(0, w, 60)]
    return svg(w, h, rect(0, 0, w, h, MINT_LIGHT, stroke=None), *stripes,
               # a clock over the counter
               circle(470, 90, 42, WHITE, sw=LINE), line(470, 90, 470, 62, stroke=INK, sw=4),
               line(470, 90, 490, 98, stroke=INK, sw=4), circle(470, 90, 4, CORAL, stroke=None))


@drawing("level9/tillCounter.png")
def till_counter(w, h):
    return svg(w, h, rect(4, 4, w - 8, h, WOOD_LIGHT, r=10, sw=LINE), rect(4, 4, w - 8, 22, WOOD, r=10, sw=LINE),
               *[line(x, 30, x, h, stroke=WOOD, sw=3) for x in range(80, w, 120)])


@drawing("level9/tillDisplay.png")
def till_display(w, h):
    return svg(w, h, rect(4, 4, w - 8, h - 8, SKY_DARK, r=18, sw=LINE),
               rect(18, 18, w - 36, h - 36, DISPLAY, r=10, sw=LINE_SMALL))


@drawing("level9/sumLine.png")
def sum_line(w, h):
    return svg(w, h, rect(0, 0, w, h, DIGIT, r=2, stroke=None))


def digit(label):
    def draw(w, h):
        # Large digits, lit on the display.
        return svg(w, h, text(w / 2, h - 6, label, 44, DIGIT, stroke=None))
    return draw


for _label, _name in (("1", "1"), ("2", "2"), ("5", "5"), ("6", "6"), ("+", "Plus")):
    DRAWINGS["level9/digit%s.png" % _name] = digit(_label)


@drawing("level9/keyPad.png")
def key_pad(w, h):
    return svg(w, h, rect(4, 4, w - 8, h - 8, PURPLE, r=18, sw=LINE), rect(12, 10, w - 24, h - 22, PURPLE_DARK,
                                                                            r=12, stroke=None, opacity=0.5))


def key_cap(label, fill=WHITE, dark=GREY):
    def draw(w, h):
        return svg(w, h, rect(3, 6, w - 6, h - 8, dark, r=10, sw=LINE_SMALL),
                   rect(3, 2, w - 6, h - 10, fill, r=10, sw=LINE_SMALL),
                   text(w / 2, h / 2 + 9, label, 28, INK, stroke=None))
    return draw


for _d in range(10):
    DRAWINGS["level9/key%d.png" % _d] = key_cap(str(_d))
DRAWINGS["level9/keyPlus.png"] = key_cap("+", SUN_LIGHT, SUN_DARK)
DRAWINGS["level9/keyEquals.png"] = key_cap("=", MINT_LIGHT, MINT)


@drawing("level9/cashDrawer.png")
def cash_drawer(w, h):
    return svg(w, h, rect(4, 4, w - 8, h - 8, STEEL, r=8, sw=LINE),
               rect(w / 2 - 40, h / 2 - 8, 80, 14, STEEL_DARK, r=7, sw=LINE_SMALL),
               *[circle(30 + 18 * i, 16, 7, SUN, sw=LINE_FINE) for i in range(3)])


# What the bill comes to: the sum typed on the keypad (scenes.py's DIGITS, 51 + 61).
BILL = str(51 + 61)


@drawing("level9/rect.png")
def money(w, h):
    # The customer's money: a note of the bill's amount, and two coins.
    return svg(w, h, rect(4, 6, w - 26, h - 14, NOTE, r=5, sw=LINE_SMALL),
               ellipse((w - 22) / 2 + 2, h / 2 - 1, 20, 11, WHITE, sw=LINE_FINE),
               text((w - 22) / 2 + 2, h / 2 + 4, BILL, 15, NOTE_DARK, stroke=None),
               circle(w - 18, h - 16, 12, SUN, sw=LINE_FINE), circle(w - 12, h - 26, 10, SUN_DARK, sw=LINE_FINE))


# ------------------------------------------------------------------ the boy

BOY_SKIN = "#f2c29b"
BOY_HAIR = "#5a3a22"
SHIRT = "#4f9ee8"
SHIRT_DARK = "#2a6fb8"


@drawing("level9/boyHead.png")
def boy_head(w, h):
    cx, cy = w / 2, h / 2 + 4
    return svg(w, h, ellipse(cx - 42, cy + 4, 9, 12, BOY_SKIN, sw=LINE_SMALL),
               ellipse(cx + 42, cy + 4, 9, 12, BOY_SKIN, sw=LINE_SMALL),
               ellipse(cx, cy, 42, 42, BOY_SKIN, sw=LINE_SMALL),
               path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                   f(cx - 42), f(cy - 4), f(cx - 40), f(cy - 46), f(cx), f(cy - 44), f(cx + 40), f(cy - 46), f(cx + 42),
                   f(cy - 4), f(cx + 10), f(cy - 30), f(cx - 42), f(cy - 4)), BOY_HAIR, sw=LINE_SMALL),
               ellipse(cx - 26, cy + 18, 8, 5, CHEEK, stroke=None, opacity=0.7),
               ellipse(cx + 26, cy + 18, 8, 5, CHEEK, stroke=None, opacity=0.7))


@drawing("level9/boyHair.png")
def boy_hair(w, h):
    return svg(w, h, path("M10 %s Q%s -6 %s %s Z" % (f(h), f(w / 2), f(w - 10), f(h)), BOY_HAIR, sw=LINE_SMALL),
               path("M%s 8 Q%s -4 %s 4" % (f(w / 2 - 4), f(w / 2 + 4), f(w / 2 + 14)), None, stroke=BOY_HAIR, sw=5))


@drawing("level9/eye.png")
def eye(w, h):
    return svg(w, h, ellipse(w / 2, h / 2, 5, 6.5, "#3a2634", stroke=None),
               circle(w / 2 + 1.8, h / 2 - 2, 1.8, WHITE, stroke=None))


@drawing("level9/boyLips.png")
def boy_lips(w, h):
    return svg(w, h, path("M4 2 Q%s %s %s 2 Z" % (f(w / 2), f(h * 1.5), f(w - 4)), CORAL_DARK, sw=LINE_FINE))


@drawing("level9/boyArm.png")
def boy_arm(w, h):
    # Hangs from the shoulder (the top); the hand at the bottom.
    return svg(w, h, rect(2, 2, w - 4, h * 0.45, SHIRT, r=10, sw=LINE_FINE),
               rect(w / 2 - 7, h * 0.4, 14, h * 0.45, BOY_SKIN, r=7, sw=LINE_FINE),
               circle(w / 2, h - 12, 10, BOY_SKIN, sw=LINE_FINE))


@drawing("level9/boyBody.png")
def boy_body(w, h):
    c = w / 2
    return svg(w, h, rect(c - 8, 0, 16, 14, "#e0a882", stroke=None),
               path("M%s 10 Q%s 2 %s 10 L%s %s L%s %s Z" % (f(c - 40), f(c), f(c + 40), f(c + 46), f(h - 4), f(c - 46),
                                                            f(h - 4)), SHIRT, sw=LINE_SMALL),
               path("M%s 10 L%s 26 L%s 10" % (f(c - 14), f(c), f(c + 14)), WHITE, sw=LINE_FINE),
               rounded_star(c, 70, 18, 8, SUN, sw=LINE_FINE),
               rect(c - 46, h - 30, 92, 26, SHIRT_DARK, r=6, sw=LINE_SMALL))


@drawing("level9/boyLegs.png")
def boy_legs(w, h):
    c = w / 2
    return svg(w, h, rect(c - 26, 0, 22, h - 20, "#5a6b8c", r=6, sw=LINE_FINE),
               rect(c + 4, 0, 22, h - 20, "#5a6b8c", r=6, sw=LINE_FINE),
               ellipse(c - 18, h - 12, 18, 9, CORAL, sw=LINE_FINE), ellipse(c + 18, h - 12, 18, 9, CORAL, sw=LINE_FINE))


# ------------------------------------------------------------------ the pan's steam

@drawing("particles/steam.png")
def steam_wisp(w, h):
    # A soft puff, white fading to nothing at its edge, so that the frying particles
    # rise as wisps (the particle file tints and grows it).
    fade = ('<defs><radialGradient id="puff"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
            '<stop offset="0.55" stop-color="#ffffff" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>')
    puffs = [(0.5, 0.58, 0.42), (0.36, 0.4, 0.28), (0.64, 0.34, 0.26)]
    return svg(w, h, fade, *['<circle cx="%s" cy="%s" r="%s" fill="url(#puff)"/>' % (f(x * w), f(y * h), f(r * w))
                             for x, y, r in puffs])


SIZES = {"particles/steam.png": [48, 48]}
