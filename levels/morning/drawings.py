"""Level 1's drawings (tools/art.py draws them, on the kit in tools/drawings/): the
bedroom in the morning, the girl asleep and sitting up (her parts on the skeleton the
timelines move), the alarm clock, the bucket shower, the dryer, the breakfast table
with its cloths, plates, food and juice, and the tray of buttons.
"""
import math

from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.menus import face, girl_hair, girl_mouth, icon_cross

DRAWINGS, drawing = drawings()

JUICE = "#ffa53d"
JUICE_LIGHT = "#ffd08a"
COOKIE = "#e9b46a"
COOKIE_DARK = "#b9793d"
CHOC = "#6b4030"
GLASS = "#e6f6ff"
PYJAMA = "#bfe3fb"
PYJAMA_DARK = "#8cc7ef"

# The tablecloths: colour, its darker edge, and the pattern a child tells them apart by.
CLOTHS = [(CREAM, CREAM_DARK, "check"), (PINK_LIGHT, PINK, "dots"), (SKY_LIGHT, SKY, "stripes"),
          (MINT_LIGHT, MINT, "flowers"), (SUN_LIGHT, SUN, "stars"), (PURPLE_LIGHT, PURPLE, "hearts")]


def pattern(kind, x0, y0, x1, y1, color, step=30):
    """The cloth's pattern over a box (clip it to the cloth)."""
    out = []
    if kind == "check":
        for x in range(int(x0), int(x1), step):
            out.append(rect(x, y0, step / 2, y1 - y0, color, stroke=None, opacity=0.55))
        for y in range(int(y0), int(y1), step):
            out.append(rect(x0, y, x1 - x0, step / 2, color, stroke=None, opacity=0.55))
    elif kind == "stripes":
        for x in range(int(x0), int(x1), step):
            out.append(rect(x, y0, step / 2.5, y1 - y0, color, stroke=None, opacity=0.8))
    else:
        for j, y in enumerate(range(int(y0) + step // 2, int(y1) + step, step)):
            for x in range(int(x0) + (step // 2 if j % 2 else 0), int(x1) + step, step):
                if kind == "dots":
                    out.append(circle(x, y, step / 6, color, stroke=None))
                elif kind == "stars":
                    out.append(poly(star_points(x, y, step / 4, step / 9), color, stroke=None))
                elif kind == "hearts":
                    r = step / 8
                    out.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                        f(x), f(y + 2.2 * r), f(x - 2.6 * r), f(y + 0.4 * r), f(x - 1.4 * r), f(y - 1.6 * r), f(x),
                        f(y - 0.4 * r), f(x + 1.4 * r), f(y - 1.6 * r), f(x + 2.6 * r), f(y + 0.4 * r), f(x),
                        f(y + 2.2 * r)), color, stroke=None))
                else:  # flowers
                    r = step / 10
                    out += [circle(x + 1.6 * r * math.cos(a), y + 1.6 * r * math.sin(a), r, WHITE, stroke=None)
                            for a in [k * math.pi * 2 / 5 for k in range(5)]]
                    out.append(circle(x, y, r, SUN, stroke=None))
    return "\n".join(out)


def scallops(x0, x1, y, r, fill, sw=LINE_SMALL):
    """A hem of half circles hanging from y."""
    n = max(1, int(round((x1 - x0) / (2 * r))))
    r = (x1 - x0) / (2 * n)
    d = "M%s %s " % (f(x0), f(y)) + " ".join("A%s %s 0 0 0 %s %s" % (f(r), f(r), f(x0 + 2 * r * (i + 1)), f(y))
                                            for i in range(n))
    return path(d + " Z", fill, sw=sw)


# ------------------------------------------------------------------ the room

@drawing("level1/wall.png")
def wall(w, h):
    # Only the top 520 rows show above the floor (the picture's centre is under it).
    stars = [poly(star_points(x + (35 if (y // 70) % 2 else 0), y, 7, 3), WHITE, stroke=None, opacity=0.7)
             for y in range(30, 520, 70) for x in range(20, w, 70)]
    window = [
        rect(400, 60, 300, 190, SKY_LIGHT, r=20, sw=LINE + 2),
        circle(640, 110, 30, SUN, sw=LINE_SMALL),
        ellipse(480, 120, 44, 18, WHITE, stroke=None), ellipse(510, 110, 28, 16, WHITE, stroke=None),
        ellipse(600, 200, 40, 14, WHITE, stroke=None),
        line(550, 62, 550, 248, stroke=WOOD, sw=10), line(402, 155, 698, 155, stroke=WOOD, sw=10),
        rect(400, 60, 300, 190, None, r=20, sw=LINE + 2),
        # the curtains, tied back
        path("M380 44 Q420 44 430 150 Q410 200 372 250 Z", PINK, sw=LINE_SMALL),
        path("M720 44 Q680 44 670 150 Q690 200 728 250 Z", PINK, sw=LINE_SMALL),
        rect(368, 36, 364, 14, WOOD_DARK, r=7, sw=LINE_SMALL),
    ]
    frame = [rect(60, 120, 90, 76, WHITE, r=8, sw=LINE_SMALL), rect(70, 130, 70, 56, MINT_LIGHT, r=4, sw=LINE_FINE),
             path("M105 172 C86 158 92 142 105 152 C118 142 124 158 105 172 Z", PINK, sw=LINE_FINE)]
    # The nightstand's legs down to the floor (the stand itself, with the clock on it,
    # is its own picture at 165..295 across, its feet ending at row 372), with a shelf
    # between them; the shelf for the bucket and the chest the dryer stands on.
    furniture = [rect(179, 366, 12, 158, WOOD_DARK, r=4, sw=LINE_FINE),
                 rect(269, 366, 12, 158, WOOD_DARK, r=4, sw=LINE_FINE),
                 rect(172, 452, 116, 12, WOOD, r=5, sw=LINE_SMALL),
                 rect(770, 292, 140, 12, WOOD, r=5, sw=LINE_SMALL),
                 rect(780, 302, 12, 20, WOOD_DARK, r=3, sw=LINE_FINE), rect(888, 302, 12, 20, WOOD_DARK, r=3,
                                                                             sw=LINE_FINE),
                 # the chest stands in the corner, clear of the breakfast table
                 rect(846, 426, 108, 100, WOOD_LIGHT, r=10, sw=LINE),
                 rect(856, 440, 88, 34, WOOD, r=6, sw=LINE_SMALL), rect(856, 482, 88, 34, WOOD, r=6,
                                                                        sw=LINE_SMALL),
                 circle(900, 457, 5, WOOD_DARK, stroke=None), circle(900, 499, 5, WOOD_DARK, stroke=None)]
    return svg(w, h, rect(0, 0, w, h, "#f1e8fb", stroke=None), *stars,
               rect(0, 500, w, 24, WHITE, sw=LINE_SMALL), *window, *frame, *furniture)


@drawing("level1/floor.png")
def floor(w, h):
    planks = [line(0, y, w, y, stroke=WOOD, sw=3) for y in (40, 80)]
    joints = [line(x + (60 if j % 2 else 0), 12 + 40 * j, x + (60 if j % 2 else 0), 40 + 40 * j, stroke=WOOD, sw=3)
              for j in range(3) for x in range(80, w, 160)]
    return svg(w, h, rect(0, 0, w, h, WOOD_LIGHT, stroke=None), *planks, *joints,
               ellipse(w / 2 + 20, 78, 300, 34, PINK_LIGHT, sw=LINE_SMALL),
               ellipse(w / 2 + 20, 78, 250, 24, None, stroke=WHITE, sw=4),
               rect(-4, 0, w + 8, 12, WHITE, sw=LINE_SMALL))


@drawing("level1/nightstand.png")
def nightstand(w, h):
    return svg(w, h, rect(14, 92, 12, 16, WOOD_DARK, r=3, sw=LINE_FINE), rect(w - 26, 92, 12, 16, WOOD_DARK, r=3,
                                                                             sw=LINE_FINE),
               rect(6, 6, w - 12, 90, WOOD_LIGHT, r=10, sw=LINE),
               rect(2, 2, w - 4, 14, WOOD, r=6, sw=LINE_SMALL),
               rect(18, 28, w - 36, 26, WOOD, r=5, sw=LINE_SMALL), rect(18, 60, w - 36, 26, WOOD, r=5, sw=LINE_SMALL),
               circle(w / 2, 41, 4, WOOD_DARK, stroke=None), circle(w / 2, 73, 4, WOOD_DARK, stroke=None))


@drawing("level1/bed.png")
def bed(w, h):
    # The head end is on the right, where her head lies (the sleep letters rise there).
    # Its legs reach down to the floor (the picture's bottom rows, behind the rug's edge).
    return svg(w, h,
               rect(30, 88, 16, h - 90, WOOD_DARK, r=4, sw=LINE_FINE), rect(w - 60, 88, 16, h - 90, WOOD_DARK, r=4,
                                                                              sw=LINE_FINE),
               rect(w - 52, 2, 48, 100, WOOD, r=18, sw=LINE),
               rect(w - 44, 14, 32, 40, WOOD_LIGHT, r=12, stroke=None),
               rect(4, 30, 40, 72, WOOD, r=14, sw=LINE),
               rect(36, 36, w - 84, 34, WHITE, r=12, sw=LINE_SMALL),
               rect(30, 62, w - 72, 30, WOOD_LIGHT, r=8, sw=LINE))


@drawing("level1/sleepingGirl.png")
def sleeping_girl(w, h):
    hx, hy = 290, 46
    blanket = "M8 100 L8 62 Q10 30 60 34 Q120 22 170 36 Q220 28 262 48 L276 100 Z"
    return svg(w, h,
               ellipse(300, 62, 56, 26, WHITE, sw=LINE_SMALL),                        # pillow
               ellipse(hx + 6, hy + 2, 50, 34, HAIR, sw=LINE_SMALL),                   # hair on the pillow
               circle(hx, hy, 34, SKIN, sw=LINE_SMALL),
               path("M%s %s A34 34 0 0 1 %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                   f(hx - 34), f(hy - 2), f(hx + 34), f(hy - 2), f(hx + 20), f(hy - 20), f(hx + 2), f(hy - 16),
                   f(hx - 18), f(hy - 24), f(hx - 34), f(hy - 2)), HAIR, sw=LINE_SMALL),
               *[path("M%s %s Q%s %s %s %s" % (f(hx + dx - 7), f(hy + 4), f(hx + dx), f(hy + 10), f(hx + dx + 7),
                                               f(hy + 4)), None, stroke=INK, sw=LINE_FINE) for dx in (-13, 13)],
               ellipse(hx - 20, hy + 15, 7, 4, CHEEK, stroke=None, opacity=0.8),
               ellipse(hx + 20, hy + 15, 7, 4, CHEEK, stroke=None, opacity=0.8),
               ellipse(hx, hy + 21, 4, 3, CORAL_DARK, stroke=None),
               path(blanket, PURPLE_LIGHT, sw=LINE_SMALL),
               clipped("blanket", path(blanket, None, stroke=None), pattern("stars", 8, 20, 280, 100, WHITE, 34)),
               path("M12 62 Q120 46 262 50", None, stroke=PURPLE, sw=6),
               path(blanket, None, sw=LINE_SMALL))


@drawing("level1/z.png")
def sleep_letter(w, h):
    return svg(w, h, text(w / 2, h - 5, "z", 28, PURPLE, stroke=WHITE, sw=6))


@drawing("level1/clock.png")
def clock(w, h):
    c = 45
    hands = [line(c, 52, c, 34, stroke=INK, sw=4), line(c, 52, c - 12, 60, stroke=INK, sw=4)]
    ticks = [circle(c + 20 * math.cos(a), 52 + 20 * math.sin(a), 2, INK_SOFT, stroke=None)
             for a in [k * math.pi / 2 for k in range(4)]]
    return svg(w, h,
               line(24, 80, 16, 88, stroke=INK, sw=6), line(66, 80, 74, 88, stroke=INK, sw=6),   # feet
               circle(20, 16, 13, SUN, sw=LINE_SMALL), circle(70, 16, 13, SUN, sw=LINE_SMALL),  # bells
               circle(c, 52, 34, CORAL, sw=LINE),
               circle(c, 52, 25, WHITE, sw=LINE_SMALL), *ticks, *hands,
               circle(c, 52, 3.5, CORAL_DARK, stroke=None), shine(c - 16, 32, 8, 4, 0.5))


@drawing("level1/clockHammer.png")
def clock_hammer(w, h):
    return svg(w, h, rect(w / 2 - 3, 14, 6, h - 14, GREY_DARK, r=3, sw=LINE_FINE),
               circle(w / 2, 11, 8, SUN_DARK, sw=LINE_FINE),
               path("M3 6 Q0 12 3 18", None, stroke=CORAL, sw=2.5), path("M23 6 Q26 12 23 18", None, stroke=CORAL,
                                                                        sw=2.5))


# ------------------------------------------------------------------ shower and dryer

@drawing("level1/basket.png")
def bucket(w, h):
    return svg(w, h,
               path("M18 34 Q50 -6 82 34", None, stroke=INK, sw=7), path("M18 34 Q50 -6 82 34", None, stroke=GREY,
                                                                        sw=3.5),
               poly([(10, 30), (90, 30), (80, 76), (20, 76)], SKY, sw=LINE),
               ellipse(50, 31, 40, 8, SKY_LIGHT, sw=LINE_SMALL),
               path("M22 31 Q32 26 42 31 Q52 36 62 31 Q72 26 80 31", None, stroke=WHITE, sw=3),
               rect(16, 48, 68, 8, SKY_DARK, stroke=None, opacity=0.6),
               shine(26, 46, 5, 10, 0.5, 10))


@drawing("level1/showerWater.png")
def shower_water(w, h):
    streams = []
    for i, x in enumerate((18, 34, 50, 66, 80)):
        d = "M%s 2 Q%s 35 %s 50 Q%s 70 %s 92" % (f(x), f(x - 6), f(x), f(x + 6), f(x - 2))
        streams += [path(d, None, stroke=SKY_DARK, sw=9), path(d, None, stroke=SKY_LIGHT, sw=5)]
    return svg(w, h, *streams, ellipse(w / 2, 92, 40, 6, SKY_LIGHT, stroke=SKY_DARK, sw=LINE_FINE, opacity=0.9))


def drop(cx, cy, r, fill=SKY_LIGHT, sw=LINE_FINE):
    return path("M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - 2.2 * r), f(cx + 0.3 * r), f(cy - r), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy),
        f(cx - 0.3 * r), f(cy - r), f(cx), f(cy - 2.2 * r)), fill, stroke=SKY_DARK, sw=sw)


@drawing("level1/showerDrop.png")
def shower_drop(w, h):
    return svg(w, h, drop(w / 2, h - 5.5, 4, sw=1.5))


@drawing("level1/hairDust.png")
def hair_drop(w, h):
    return svg(w, h, drop(w / 2, h - 5, 4, sw=1.5))


def dryer(w, h):
    """A hair dryer pointing right, in a 90 x 70 box scaled to (w, h)."""
    parts = g(rect(28, 34, 20, 34, PINK_DARK, r=8, sw=LINE_SMALL),                # handle
              rect(6, 8, 64, 34, PINK, r=17, sw=LINE),                             # body
              rect(64, 14, 22, 22, PINK_LIGHT, r=5, sw=LINE_SMALL),                 # nozzle
              circle(22, 25, 9, WHITE, sw=LINE_FINE), circle(22, 25, 3.5, PINK_DARK, stroke=None),
              rect(32, 48, 12, 6, WHITE, r=3, stroke=None, opacity=0.8),
              shine(30, 16, 14, 3.5, 0.55, 0),
              transform="scale(%s %s)" % (f(w / 90.0), f(h / 70.0)))
    return parts


@drawing("level1/blower.png")
def blower(w, h):
    return svg(w, h, dryer(w, h))


@drawing("level1/headBlower.png")
def head_blower(w, h):
    return svg(w, h, dryer(w, h))


# ------------------------------------------------------------------ the girl sitting up

@drawing("level1/girlFace.png")
def girl_face(w, h):
    return svg(w, h, face(w / 2, h / 2, w / 140.0))


@drawing("level1/hair.png")
def hair_crown(w, h):
    return girl_hair(w, h)


@drawing("level1/eye.png")
def bead_eye(w, h):
    return svg(w, h, ellipse(w / 2, h / 2 + 1, 6.5, 8, "#3a2634", stroke=None),
               circle(w / 2 + 2.2, h / 2 - 2.5, 2.4, WHITE, stroke=None),
               path("M%s %s L%s %s" % (f(w / 2 + 5), f(h / 2 - 5), f(w / 2 + 8.5), f(h / 2 - 8)), None, stroke=INK,
                    sw=1.8))


DRAWINGS["level1/lip.png"] = girl_mouth


@drawing("level1/rough.png")
def tuft(w, h):
    # Bed hair: a messy lock standing up; the dryer smooths it away.
    return svg(w, h, path("M4 25 Q2 12 8 4 Q10 12 13 14 Q14 4 20 1 Q19 12 22 16 Q26 12 25 22 Q20 26 4 25 Z", HAIR,
                          sw=LINE_FINE))


@drawing("level1/girlBody.png")
def pyjama_body(w, h):
    c = w / 2
    body = "M%s 14 Q%s 6 %s 14 L%s %s L%s %s Z" % (f(c - 44), f(c), f(c + 44), f(c + 58), f(h), f(c - 58), f(h))
    return svg(w, h,
               rect(c - 58, 0, 34, 56, HAIR, r=16, sw=LINE_SMALL), rect(c + 24, 0, 34, 56, HAIR, r=16, sw=LINE_SMALL),
               rect(c - 10, 0, 20, 20, SKIN_SHADE, stroke=None),
               path(body, PYJAMA, sw=LINE_SMALL),
               clipped("pyjama", path(body, None, stroke=None), pattern("dots", c - 60, 10, c + 60, h, WHITE, 26)),
               path(body, None, sw=LINE_SMALL),
               # the collar and buttons
               path("M%s 14 L%s 34 L%s 14 Z" % (f(c - 22), f(c), f(c + 22)), WHITE, sw=LINE_FINE),
               *[circle(c, y, 3.5, SUN, sw=1.5) for y in (60, 90, 120)],
               # arms resting on the table, hands in front
               rect(c - 74, 24, 30, 150, PYJAMA, r=15, sw=LINE_SMALL),
               rect(c + 44, 24, 30, 150, PYJAMA, r=15, sw=LINE_SMALL),
               rect(c - 74, 150, 30, 12, PYJAMA_DARK, r=5, sw=LINE_FINE),
               rect(c + 44, 150, 30, 12, PYJAMA_DARK, r=5, sw=LINE_FINE),
               ellipse(c - 56, 178, 16, 14, SKIN, sw=LINE_SMALL), ellipse(c + 56, 178, 16, 14, SKIN, sw=LINE_SMALL))


@drawing("level1/chair.png")
def chair(w, h):
    # Her chair: the back shows beside her, the seat under her, the legs to the floor.
    c = w / 2
    return svg(w, h,
               rect(c - 96, 6, 192, 112, WOOD, r=24, sw=LINE),
               rect(c - 80, 20, 160, 84, WOOD_LIGHT, r=16, sw=LINE_SMALL),
               rect(c - 84, h - 66, 14, 62, WOOD_DARK, r=6, sw=LINE_SMALL),
               rect(c + 70, h - 66, 14, 62, WOOD_DARK, r=6, sw=LINE_SMALL),
               rect(c - 96, h - 84, 192, 24, WOOD, r=10, sw=LINE))


@drawing("level1/girlLegs.png")
def girl_legs(w, h):
    # Her legs hanging from the seat in pyjama trousers, slippers on.
    c = w / 2
    return svg(w, h,
               rect(c - 40, 0, 34, h - 26, PYJAMA, r=14, sw=LINE_SMALL),
               rect(c + 6, 0, 34, h - 26, PYJAMA, r=14, sw=LINE_SMALL),
               rect(c - 40, h - 40, 34, 12, PYJAMA_DARK, r=5, sw=LINE_FINE),
               rect(c + 6, h - 40, 34, 12, PYJAMA_DARK, r=5, sw=LINE_FINE),
               ellipse(c - 26, h - 14, 22, 11, PINK, sw=LINE_SMALL),
               ellipse(c + 26, h - 14, 22, 11, PINK, sw=LINE_SMALL),
               circle(c - 30, h - 20, 4, WHITE, stroke=None), circle(c + 22, h - 20, 4, WHITE, stroke=None))


# ------------------------------------------------------------------ breakfast

def table_art(w, h, cloth=None):
    # The top starts at the picture's edge: the girl sits right behind it.
    top = [poly([(20, 3), (w - 20, 3), (w - 4, 90), (4, 90)], WOOD_LIGHT, sw=LINE),
           rect(2, 86, w - 4, 22, WOOD, r=8, sw=LINE)]
    legs = [rect(30, 104, 30, h - 106, WOOD_DARK, r=8, sw=LINE_SMALL),
            rect(w - 60, 104, 30, h - 106, WOOD_DARK, r=8, sw=LINE_SMALL)]
    parts = legs + top
    if cloth:
        fill, edge, kind = cloth
        shape = "M16 2 L%s 2 L%s 90 L%s 122 L0 122 L0 90 Z" % (f(w - 16), f(w), f(w))
        parts += [path(shape, fill, sw=LINE),
                  clipped("cloth", path(shape, None, stroke=None), pattern(kind, 0, 2, w, 124, edge, 34)),
                  path(shape, None, sw=LINE),
                  scallops(0, w, 120, 12, fill), line(4, 90, w - 4, 90, stroke=edge, sw=3)]
    else:
        parts.append(shine(120, 40, 60, 6, 0.35, 0))
    return svg(w, h, *parts)


@drawing("level1/table.png")
def table(w, h):
    return table_art(w, h)


for _i, _cloth in enumerate(CLOTHS):
    DRAWINGS["tableData/%d.png" % _i] = lambda w, h, c=_cloth: table_art(w, h, c)


def swatch(cloth):
    def draw(w, h):
        fill, edge, kind = cloth
        body = rect(8, 6, w - 16, h - 26, fill, r=14, sw=LINE)
        return svg(w, h, scallops(8, w - 8, h - 24, 10, fill), body,
                   clipped("swatch", rect(8, 6, w - 16, h - 26, None, r=14, stroke=None),
                           pattern(kind, 8, 6, w - 8, h - 20, edge, 30)),
                   rect(8, 6, w - 16, h - 26, None, r=14, sw=LINE))
    return draw


for _i, _cloth in enumerate(CLOTHS):
    DRAWINGS["level1/cloth%d.png" % _i] = swatch(_cloth)


@drawing("level1/clothCard.png")
def cloth_card(w, h):
    return svg(w, h, rect(6, 10, w - 12, h - 14, INK, r=32, stroke=None, opacity=0.2),
               rect(4, 4, w - 10, h - 12, CREAM, r=32, sw=LINE + 1),
               rect(16, 16, w - 34, h - 36, None, r=22, stroke=PINK_LIGHT, sw=3))


@drawing("level1/cross.png")
def cloth_card_close(w, h):
    return round_button(w, CORAL, CORAL_DARK, icon_cross(w / 2, h / 2, w * 0.3), inset=2)


def plate_art(w, h):
    cx, cy = w / 2, h / 2 - 2
    return "\n".join([shadow(cx, cy + h * 0.22, w * 0.44, h * 0.2),
                      ellipse(cx, cy, w / 2 - 3, h / 2 - 6, WHITE, sw=LINE_SMALL),
                      ellipse(cx, cy, w / 2 - 14, h / 2 - 14, None, stroke=PINK_LIGHT, sw=4),
                      ellipse(cx, cy + 1, w / 2 - 26, h / 2 - 19, "#f6f1f8", stroke=None)])


@drawing("level1/plate.png", "level1/plateCarried.png")
def plate(w, h):
    return svg(w, h, plate_art(w, h))


def biscuit_art(cx, cy, r):
    dots = [circle(cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a), r * 0.12, CHOC, stroke=None)
            for a in (0.3, 2.0, 3.6, 5.0)]
    return "\n".join([circle(cx, cy, r, COOKIE, sw=LINE_FINE), circle(cx, cy, r * 0.78, None, stroke=COOKIE_DARK,
                                                                      sw=1.5), *dots])


@drawing("level1/biscuit.png")
def biscuit(w, h):
    return svg(w, h, biscuit_art(w / 2, h / 2, w / 2 - 2))


@drawing("level1/biscuits.png")
def biscuits(w, h):
    return svg(w, h, biscuit_art(24, 38, 17), biscuit_art(56, 38, 17), biscuit_art(40, 22, 17))


@drawing("level1/biteBiscuit.png")
def bite_biscuit(w, h):
    r = w / 2 - 2
    return svg(w, h, clipped("bite", path("M0 0 H%s V%s H0 Z M%s %s m-9 0 a9 9 0 1 0 18 0 a9 9 0 1 0 -18 0"
                                          % (f(w), f(h), f(w - 2), f(4)), None, stroke=None,
                                          extra='clip-rule="evenodd"'),
                             biscuit_art(w / 2, h / 2, r)))


def cake_art(x, y, s=1.0):
    """A slice of strawberry cake, 46 x 40 at scale 1, its top-left at (x, y)."""
    return g(poly([(4, 14), (42, 14), (42, 37), (4, 37)], SUN_LIGHT, sw=LINE_FINE),
             rect(4, 24, 38, 5, PINK, stroke=None),
             path("M3 16 Q3 8 12 8 L34 8 Q43 8 43 16 Q38 20 33 16 Q28 21 23 16 Q18 21 13 16 Q8 21 3 16 Z", PINK_LIGHT,
                  sw=LINE_FINE),
             circle(23, 6, 5, CORAL, sw=1.5), shine(21, 4, 1.6, 1, 0.8),
             poly([(4, 14), (42, 14), (42, 37), (4, 37)], None, sw=LINE_FINE),
             transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(s)))


@drawing("level1/cake.png")
def cake(w, h):
    return svg(w, h, cake_art(0, 1))


@drawing("level1/cakes.png")
def cakes(w, h):
    return svg(w, h, cake_art(0, 24), cake_art(44, 24), cake_art(22, 2))


@drawing("level1/biteCake.png")
def bite_cake(w, h):
    return svg(w, h, cake_art(8, 8, 0.6))


def cookie_half(left):
    def draw(w, h):
        cx = w - 4 if left else 4
        r = 22
        sweep = 0 if left else 1
        edge = "L%s %s L%s %s L%s %s L%s %s" % (f(cx + (2 if left else -2)), f(h / 2 + 12), f(cx - (3 if left else -3)),
                                                  f(h / 2 + 2), f(cx + (2 if left else -2)), f(h / 2 - 9),
                                                  f(cx), f(h / 2 - r))
        d = "M%s %s A%s %s 0 0 %d %s %s %s Z" % (f(cx), f(h / 2 - r), f(r), f(r), sweep, f(cx), f(h / 2 + r), edge)
        sx = -1 if left else 1
        chips = [circle(cx + sx * dx, h / 2 + dy, 2.6, CHOC, stroke=None) for dx, dy in ((8, -10), (14, 4), (7, 12))]
        return svg(w, h, path(d, COOKIE, sw=LINE_FINE), *chips)
    return draw


DRAWINGS["level1/cookieLeft.png"] = cookie_half(True)
DRAWINGS["level1/cookieRight.png"] = cookie_half(False)


@drawing("level1/glass.png")
def glass(w, h):
    body = "M4 4 L46 4 L42 76 Q25 80 8 76 Z"
    return svg(w, h, path(body, GLASS, sw=LINE_SMALL, opacity=0.95),
               rect(10, 10, 5, 56, WHITE, r=2.5, stroke=None, opacity=0.8),
               ellipse(25, 5, 21, 3, WHITE, stroke=SKY_DARK, sw=1.5))


@drawing("level1/juice.png")
def juice(w, h):
    # Fills the glass from its foot; the glass empties by squashing this from the top.
    return svg(w, h, path("M2 4 L38 4 L35 48 Q20 52 5 48 Z", JUICE, stroke=None, opacity=0.92),
               ellipse(20, 4.5, 18, 3, JUICE_LIGHT, stroke=None))


@drawing("level1/bottle.png")
def bottle(w, h):
    return svg(w, h,
               rect(17, 2, 16, 12, MINT, r=3, sw=LINE_FINE),
               path("M19 14 L31 14 L31 26 Q44 32 44 44 L44 80 Q44 87 37 87 L13 87 Q6 87 6 80 L6 44 Q6 32 19 26 Z",
                    GLASS, sw=LINE_SMALL),
               path("M9 48 L41 48 L41 80 Q41 84 36 84 L14 84 Q9 84 9 80 Z", JUICE, stroke=None),
               circle(25, 64, 10, WHITE, sw=1.5), circle(25, 64, 7, JUICE_LIGHT, stroke=None),
               *[line(25, 64, 25 + 7 * math.cos(a), 64 + 7 * math.sin(a), stroke=JUICE, sw=1.2)
                 for a in [k * math.pi / 3 for k in range(6)]],
               rect(11, 30, 4, 40, WHITE, r=2, stroke=None, opacity=0.7))


# ------------------------------------------------------------------ the tray and its buttons

@drawing("level1/tray.png")
def tray(w, h):
    # Button centres in the tray's picture: plate, cloth, food, cookie, bottle.
    spots = [(152, 68), (107, 185), (100, 300), (107, 401)]
    return svg(w, h, rect(-30, 6, w + 27, h - 12, WOOD_LIGHT, r=36, sw=LINE + 1),
               rect(-30, 18, w + 15, h - 36, None, r=28, stroke=WOOD, sw=3),
               *[circle(x, y, 45, WOOD, stroke=None, opacity=0.6) for x, y in spots],
               rect(80, 455, 52, 100, WOOD, r=16, stroke=None, opacity=0.6))


def tray_button(icon):
    def draw(w, h):
        return round_button(w, SUN, SUN_DARK, icon(w / 2, h / 2 + 2, w))
    return draw


def icon_plate(cx, cy, s):
    return "\n".join([ellipse(cx, cy + 2, s * 0.3, s * 0.14, WHITE, sw=LINE_SMALL),
                      ellipse(cx, cy + 2, s * 0.18, s * 0.07, None, stroke=PINK_LIGHT, sw=3)])


def icon_cloth(cx, cy, s):
    u = s / 86.0
    return g(rect(-24, 6, 6, 16, WOOD_DARK, r=2, sw=LINE_FINE), rect(18, 6, 6, 16, WOOD_DARK, r=2, sw=LINE_FINE),
             path("M-26 -10 L26 -10 L30 6 L-30 6 Z", PINK, sw=LINE_FINE), scallops(-30, 30, 6, 5, PINK, sw=LINE_FINE),
             *[circle(x, -2, 2.2, WHITE, stroke=None) for x in (-16, -4, 8, 20)],
             transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(u)))


def icon_food(cx, cy, s):
    u = s / 86.0
    return g(cake_art(-23, -20, 1.0), transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(u)))


def icon_cookie(cx, cy, s):
    return biscuit_art(cx, cy, s * 0.26)


DRAWINGS["level1/buttonPlate.png"] = tray_button(icon_plate)
DRAWINGS["level1/buttonCloth.png"] = tray_button(icon_cloth)
DRAWINGS["level1/buttonFood.png"] = tray_button(icon_food)
DRAWINGS["level1/buttonCookie.png"] = tray_button(icon_cookie)
