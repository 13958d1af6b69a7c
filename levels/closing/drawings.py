"""Level 10's drawings (tools/art.py draws them, on the kit in tools/drawings/): the
shop front at dusk and its night, the shutter, the shop board in its six colours, the
open and closed sign, the task buttons, the lamp panel, the colour panels (swatches a
child picks by sight), the lock whose keyhole shape only one key's bow matches, the
pump, the girl with her bicycle, its tyres, horn and mud, the sponge, the balloons and
the two cards at the end.
"""
import math

from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings import shop
from drawings.menus import face, girl_hair, icon_check

DRAWINGS, drawing = drawings()

DUSK = "#8fa7dc"
DUSK_LIGHT = "#b9c8ee"
NIGHT = "#1c2550"
METAL = "#c3cbd6"
METAL_DARK = "#8d99a8"
MUD = "#8a5a36"
MUD_DARK = "#6a4024"
TYRE = "#4a4458"
BRICK = "#e9a77e"

# The six colours of the board and the horn, as the level's colour panels offer them
# (red, orange, yellow, green, blue, purple); each with its darker lip.
COLOURS = [("#ef5350", "#c62828"), ("#ffa040", "#e57a20"), ("#ffd84a", "#e6ac1c"),
           ("#5cc46a", "#2e8f3f"), ("#4f9ee8", "#2a6fb8"), ("#a66fd6", "#7440a8")]
PLAIN = (WOOD_LIGHT, WOOD_DARK)  # the board before it is painted


# ------------------------------------------------------------------ the street

@drawing("level10/sky.png")
def sky(w, h):
    # Only the top 640 rows show (the picture's centre is under the pavement).
    stars = [rounded_star(x, y, 6, 2.5, WHITE, stroke=None) for x, y in ((140, 60), (250, 140), (620, 40),
                                                                         (870, 170), (900, 60), (60, 250))]
    houses = []
    for i, x in enumerate(range(-20, 980, 120)):
        top = 470 + (i % 3) * 22
        houses.append(rect(x, top, 110, 200, "#7d8fc6", stroke=None))
        houses.append(poly([(x - 6, top), (x + 55, top - 40), (x + 116, top)], "#6f80b8", stroke=None))
        houses.append(rect(x + 40, top + 30, 22, 26, SUN_LIGHT, r=3, stroke=None, opacity=0.8))
    return svg(w, h, rect(0, 0, w, h, DUSK, stroke=None), rect(0, 0, w, 260, "#7f95d2", stroke=None),
               *stars, path("M800 50 A40 40 0 1 0 836 110 A34 34 0 1 1 800 50 Z", SUN_LIGHT, sw=LINE_SMALL),
               *houses)


@drawing("level10/pavement.png")
def pavement(w, h):
    joints = [line(x, 16, x - 20, h, stroke=METAL_DARK, sw=3) for x in range(60, w + 40, 120)]
    return svg(w, h, rect(0, 0, w, h, "#b8b3c4", stroke=None), *joints,
               rect(-4, 0, w + 8, 16, "#d8d3e0", sw=LINE_SMALL), line(0, 60, w, 60, stroke=METAL_DARK, sw=3))


@drawing("level10/shopFront.png")
def shop_front(w, h):
    bricks = []
    for j, y in enumerate(range(90, h, 34)):
        for x in range(-40 + (30 if j % 2 else 0), w, 60):
            bricks.append(rect(x + 4, y + 4, 52, 26, BRICK, r=4, stroke=None, opacity=0.55))
    awning = []
    for i, x in enumerate(range(10, w - 10, 60)):
        awning.append(path("M%d 86 L%d 86 L%d 110 A30 14 0 0 1 %d 110 Z" % (x, x + 60, x + 60, x), (PINK, WHITE)[i % 2],
                           sw=LINE_SMALL))
    return svg(w, h, rect(2, 2, w - 4, h - 2, CREAM, r=10, sw=LINE),
               clipped("front", rect(2, 2, w - 4, h - 2, None, r=10, stroke=None), *bricks),
               rect(2, 2, w - 4, h - 2, None, r=10, sw=LINE),
               rect(0, 0, w, 30, WOOD_DARK, r=10, sw=LINE), *awning)


@drawing("level10/doorway.png")
def doorway(w, h):
    # The way in: a warm lit room, shelves with goods inside.
    goods = [rect(26 + 30 * i, 70 + 60 * j - 26, 20, 26, [CORAL, SUN, MINT, SKY][(i + j) % 4], r=4, sw=LINE_FINE)
             for i in range(5) for j in range(2)]
    return svg(w, h, rect(2, 2, w - 4, h - 2, "#fff0c8", sw=LINE),
               *[rect(16, 70 + 60 * j, w - 32, 8, WOOD, r=3, sw=LINE_FINE) for j in range(2)], *goods,
               rect(2, 2, w - 4, h - 2, None, stroke=WOOD_DARK, sw=10), rect(2, 2, w - 4, h - 2, None, sw=LINE))


@drawing("level10/window.png")
def shop_window(w, h):
    return svg(w, h, rect(4, 4, w - 8, h - 8, SKY_LIGHT, r=6, sw=LINE),
               path("M20 %d L60 24" % (h - 40), None, stroke=WHITE, sw=8, opacity=0.8),
               path("M40 %d L70 50" % (h - 30), None, stroke=WHITE, sw=5, opacity=0.8),
               rect(4, h - 22, w - 8, 18, WOOD, r=4, sw=LINE_SMALL),
               rect(4, 4, w - 8, h - 8, None, r=6, stroke=WOOD_DARK, sw=8), rect(4, 4, w - 8, h - 8, None, r=6,
                                                                                  sw=LINE))


@drawing("level10/night.png")
def night(w, h):
    return svg(w, h, rect(0, 0, w, h, NIGHT, stroke=None))


@drawing("level10/shutter.png")
def shutter(w, h):
    slats = [rect(6, y, w - 12, 16, METAL if (y // 18) % 2 else "#d3d9e2", stroke=METAL_DARK, sw=LINE_FINE)
             for y in range(4, h - 24, 18)]
    return svg(w, h, rect(4, 2, w - 8, h - 4, METAL, r=4, sw=LINE), *slats,
               rect(4, h - 26, w - 8, 22, METAL_DARK, r=4, sw=LINE_SMALL),
               rect(w / 2 - 22, h - 22, 44, 12, SUN_DARK, r=6, sw=LINE_FINE),
               rect(4, 2, w - 8, h - 4, None, r=4, sw=LINE))


def board_art(w, h, fill, dark):
    # The shop's name board: a plank with a lip, the word and a little shopping bag.
    return svg(w, h, rect(6, 8, w - 12, h - 12, dark, r=14, sw=LINE),
               rect(6, 4, w - 12, h - 14, fill, r=14, sw=LINE),
               shine(40, 14, 18, 4, 0.5, 0),
               rect(w / 2 - 92, h / 2 - 12, 28, 22, WHITE, r=4, sw=LINE_FINE),
               path("M%s %s Q%s %s %s %s" % (f(w / 2 - 86), f(h / 2 - 12), f(w / 2 - 78), f(h / 2 - 24), f(w / 2 - 70),
                                             f(h / 2 - 12)), None, stroke=INK, sw=LINE_FINE),
               text(w / 2 + 16, h / 2 + 10, "SHOP", 30, WHITE, sw=6, spacing=3),
               rounded_star(w - 40, h / 2 - 2, 10, 4.5, WHITE, sw=LINE_FINE))


DRAWINGS["level10/board.png"] = lambda w, h: board_art(w, h, *PLAIN)
for _i, (_fill, _dark) in enumerate(COLOURS):
    DRAWINGS["tags/%d.png" % _i] = lambda w, h, c=_fill, d=_dark: board_art(w, h, c, d)


def hanging_sign(w, h, fill, dark, word, icon, size=19):
    return svg(w, h, path("M30 10 L%s 2 L%s 10" % (f(w / 2), f(w - 30)), None, stroke=INK, sw=LINE_FINE),
               circle(w / 2, 4, 3, SUN_DARK, stroke=None),
               rect(4, 12, w - 8, h - 16, dark, r=12, sw=LINE_SMALL),
               rect(4, 10, w - 8, h - 20, fill, r=12, sw=LINE_SMALL),
               icon, text(w / 2 + 14, h / 2 + size * 0.37, word, size, WHITE, sw=size * 0.24))


@drawing("level10/open.png")
def sign_open(w, h):
    sun = "\n".join([rays_star(24, h / 2, 13, 8), circle(24, h / 2, 8, SUN, sw=LINE_FINE)])
    return hanging_sign(w, h, COLOURS[3][0], COLOURS[3][1], "OPEN", sun)


@drawing("level10/closed.png")
def sign_closed(w, h):
    moon = path("M24 %s A12 12 0 1 0 34 %s A9 9 0 1 1 24 %s Z" % (f(h / 2 - 12), f(h / 2 + 6), f(h / 2 - 12)),
                SUN_LIGHT, sw=LINE_FINE)
    return hanging_sign(w, h, COLOURS[0][1], "#8f1f1f", "CLOSED", moon, 15)


def rays_star(cx, cy, r, n):
    return poly(star_points(cx, cy, r, r * 0.55, n), SUN_LIGHT, sw=LINE_FINE)


# ------------------------------------------------------------------ the task buttons

@drawing("level10/buttonBar.png")
def button_bar(w, h):
    return svg(w, h, rect(4, 4, w - 8, h - 8, WOOD_LIGHT, r=24, sw=LINE),
               rect(14, 14, w - 28, h - 28, None, r=16, stroke=WOOD, sw=3))


@drawing("level10/btnBack.png")
def button_back(w, h):
    return svg(w, h, rect(4, 6, w - 8, h - 8, WOOD_DARK, r=18, stroke=None, opacity=0.45))


def task_button(fill, dark, icon):
    def draw(w, h):
        return svg(w, h, rect(3, 6, w - 6, h - 8, dark, r=18, sw=LINE_SMALL),
                   rect(3, 2, w - 6, h - 10, fill, r=18, sw=LINE_SMALL),
                   shine(20, 10, 10, 3, 0.5, 0), icon(w / 2, h / 2 - 2))
    return draw


def icon_bulb(cx, cy, s=1.0):
    return g(circle(0, -6, 15, SUN_LIGHT, sw=LINE_SMALL), rect(-8, 8, 16, 12, METAL, r=3, sw=LINE_FINE),
             line(-6, 13, 6, 13, stroke=INK, sw=1.5), path("M-5 -6 Q0 2 5 -6", None, stroke=SUN_DARK, sw=2),
             *[line(18 * math.cos(a), -6 + 18 * math.sin(a), 24 * math.cos(a), -6 + 24 * math.sin(a), stroke=WHITE,
                    sw=3) for a in (-2.4, -1.57, -0.7)],
             transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


def icon_board(cx, cy):
    cells = [rect(cx - 22 + 15 * i, cy - 1, 13, 13, COLOURS[i * 2][0], r=3, sw=1.5) for i in range(3)]
    return "\n".join([rect(cx - 26, cy - 18, 52, 34, WOOD_LIGHT, r=6, sw=LINE_SMALL),
                      rect(cx - 18, cy - 13, 36, 8, WHITE, r=3, stroke=None)] + cells)


def icon_padlock(cx, cy, s=1.0, fill=SUN):
    return g(path("M-11 0 L-11 -10 A11 11 0 0 1 11 -10 L11 0", None, stroke=INK, sw=9),
             path("M-11 0 L-11 -10 A11 11 0 0 1 11 -10 L11 0", None, stroke=METAL, sw=4.5),
             rect(-17, -2, 34, 26, fill, r=6, sw=LINE_SMALL), keyhole(0, 11, 5, INK),
             transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


def icon_pump(cx, cy):
    return g(rect(-7, -8, 14, 30, CORAL, r=4, sw=LINE_FINE), rect(-2, -22, 4, 16, METAL_DARK, sw=1.5),
             rect(-12, -26, 24, 6, INK_SOFT, r=3, sw=1.5), rect(-12, 20, 24, 5, INK_SOFT, r=2, sw=1.5),
             path("M7 14 Q22 18 20 0", None, stroke=INK, sw=3), transform="translate(%s %s)" % (f(cx), f(cy)))


def sponge_art(cx, cy, s=1.0):
    holes = [ellipse(x, y, 3, 2.4, SUN_DARK, stroke=None) for x, y in ((-14, -4), (-2, 2), (10, -6), (16, 4),
                                                                      (-10, 6))]
    return g(rect(-24, -14, 48, 28, SUN, r=8, sw=LINE_SMALL), rect(-24, 6, 48, 8, MINT, r=4, sw=LINE_FINE),
             *holes, *[circle(x, y, r, WHITE, stroke=SKY_DARK, sw=1.5) for x, y, r in ((20, -18, 5), (28, -10, 3),
                                                                                     (-24, -18, 4))],
             transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


def horn_art(cx, cy, fill, dark, s=1.0):
    # A bicycle horn: a rubber bulb and a brass trumpet, pointing right.
    return g(path("M-2 -4 L14 -10 L14 10 L-2 4 Z", SUN, sw=LINE_FINE),
             ellipse(16, 0, 4, 11, SUN_DARK, sw=LINE_FINE),
             rect(-8, -3, 10, 6, METAL_DARK, r=2, sw=1.5),
             ellipse(-14, 0, 9, 9, fill, sw=LINE_FINE),
             path("M-19 -4 Q-16 -7 -12 -6", None, stroke=WHITE, sw=2),
             ellipse(-14, 7, 7, 2, dark, stroke=None, opacity=0.6),
             transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


DRAWINGS["level10/btn0.png"] = task_button(SKY, SKY_DARK, lambda x, y: icon_bulb(x, y + 2, 0.95))
DRAWINGS["level10/btn1.png"] = task_button(PINK, PINK_DARK, icon_board)
DRAWINGS["level10/btn2.png"] = task_button(PURPLE, PURPLE_DARK, lambda x, y: icon_padlock(x, y - 2))
DRAWINGS["level10/btn3.png"] = task_button(MINT, MINT_DARK, icon_pump)
DRAWINGS["level10/btn4.png"] = task_button(SKY_LIGHT, SKY, lambda x, y: sponge_art(x, y + 2, 0.95))
DRAWINGS["level10/btn5.png"] = task_button(ORANGE, ORANGE_DARK, lambda x, y: horn_art(x + 3, y, CORAL, CORAL_DARK,
                                                                                       1.35))


@drawing("level10/hand.png")
def hand(w, h):
    # The shop's pointing hand, pointing up and to the left at what it shows.
    return shop.hand_picture(w, h, -40)


# ------------------------------------------------------------------ the lamp panel

def panel(w, h, fill, border):
    return "\n".join([rect(6, 10, w - 12, h - 14, INK, r=30, stroke=None, opacity=0.25),
                      rect(4, 4, w - 10, h - 12, fill, r=30, sw=LINE + 1),
                      rect(16, 16, w - 34, h - 36, None, r=20, stroke=border, sw=3)])


@drawing("level10/lampPanel.png")
def lamp_panel(w, h):
    return svg(w, h, panel(w, h, "#4a5680", "#6d7aa8"),
               *[line(x, 16, x, 70, stroke=INK, sw=LINE_SMALL) for x in (95, 285)])


@drawing("level10/lampTitle.png")
def lamp_title(w, h):
    return svg(w, h, text(w / 2, h - 5, "Lights off", 21, SUN_LIGHT, sw=4.5))


@drawing("level10/shine.png")
def lamp_shine(w, h):
    return svg(w, h, ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, SUN_LIGHT, stroke=None, opacity=0.7),
               ellipse(w / 2, h / 2, w / 2 - 22, h / 2 - 16, "#fffbe0", stroke=None))


@drawing("level10/bulb.png")
def bulb(w, h):
    return svg(w, h, rect(w / 2 - 7, 0, 14, 10, METAL_DARK, r=2, sw=LINE_FINE),
               circle(w / 2, h / 2 + 3, 16, SUN, sw=LINE_SMALL), shine(w / 2 - 6, h / 2 - 4, 5, 3, 0.7))


def switch(on):
    def draw(w, h):
        knob_y = 20 if on else h - 28
        return svg(w, h, rect(8, 4, w - 16, h - 8, WHITE, r=14, sw=LINE),
                   rect(w / 2 - 16, 12, 32, h - 24, "#e8e2ee" if on else "#cfc8d8", r=12, sw=LINE_SMALL),
                   rect(w / 2 - 14, knob_y - 8, 28, 22, SUN if on else GREY_DARK, r=9, sw=LINE_SMALL),
                   circle(20, h / 2, 6, MINT if on else GREY, sw=LINE_FINE) if on else
                   circle(20, h / 2, 6, GREY, sw=LINE_FINE))
    return draw


DRAWINGS["level10/switchOn.png"] = switch(True)
DRAWINGS["level10/switchOff.png"] = switch(False)


# ------------------------------------------------------------------ the colour panels

@drawing("level10/card.png", "level10/lockCard.png")
def choice_card(w, h):
    return svg(w, h, panel(w, h, CREAM, PINK_LIGHT))


@drawing("level10/endCard.png")
def end_card(w, h):
    return svg(w, h, panel(w, h, "#3b4680", "#6d7aa8"),
               *[rounded_star(x, y, 7, 3, SUN_LIGHT, stroke=None) for x, y in ((34, 30), (w - 36, 34),
                                                                               (w - 60, h - 34))])


@drawing("level10/tick.png")
def tick(w, h):
    return svg(w, h, pill(4, 3, w - 8, h - 6, MINT, MINT_DARK), icon_check(w / 2, h / 2 - 2, h * 0.34))


def swatch_mark(i, cx, cy, r, fill=WHITE):
    """Each colour's own shape (heart, circle, star, triangle, square, diamond), so that
    a child who tells red from green poorly still tells the swatches apart."""
    k = dict(sw=LINE_FINE)
    if i == 0:
        return path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx), f(cy + r), f(cx - r * 1.6), f(cy - r * 0.1), f(cx - r * 0.6), f(cy - r * 1.3), f(cx), f(cy - r * 0.45),
            f(cx + r * 0.6), f(cy - r * 1.3), f(cx + r * 1.6), f(cy - r * 0.1), f(cx), f(cy + r)), fill, **k)
    if i == 1:
        return circle(cx, cy, r * 0.9, fill, **k)
    if i == 2:
        return rounded_star(cx, cy, r * 1.15, r * 0.5, fill, **k)
    if i == 3:
        return poly([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], fill, **k)
    if i == 4:
        return rect(cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, fill, r=2, **k)
    return poly([(cx, cy - r * 1.1), (cx + r * 0.85, cy), (cx, cy + r * 1.1), (cx - r * 0.85, cy)], fill, **k)


def board_cell(i):
    fill, dark = COLOURS[i]

    def draw(w, h):
        # The board in its colour: a swatch a child picks by sight, with its shape.
        return svg(w, h, rect(6, 10, w - 12, h - 16, dark, r=16, sw=LINE),
                   rect(6, 6, w - 12, h - 20, fill, r=16, sw=LINE),
                   shine(28, 16, 12, 4, 0.5, 0),
                   swatch_mark(i, w / 2, h / 2 - 6, 14))
    return draw


def horn_cell(i):
    fill, dark = COLOURS[i]

    def draw(w, h):
        return svg(w, h, rect(6, 6, w - 12, h - 12, WHITE, r=16, sw=LINE_SMALL),
                   horn_art(w / 2 + 4, h / 2, fill, dark, 2.0),
                   swatch_mark(i, 22, 22, 9, fill))
    return draw


for _i in range(6):
    DRAWINGS["level10/boardCell%d.png" % _i] = board_cell(_i)
    DRAWINGS["level10/hornCell%d.png" % _i] = horn_cell(_i)


def palette_title(icon, word):
    def draw(w, h):
        return svg(w, h, *[circle(22 + 15 * i, h / 2, 7, COLOURS[i][0], sw=LINE_FINE) for i in range(3)],
                   text(w / 2 + 30, h - 6, word, 21, PINK, stroke=WHITE, sw=5))
    return draw


DRAWINGS["level10/boardTitle.png"] = palette_title(None, "Paint the board")
DRAWINGS["level10/hornTitle.png"] = palette_title(None, "Paint the horn")


# ------------------------------------------------------------------ the lock and keys

def keyhole(cx, cy, r, fill):
    return "\n".join([circle(cx, cy - r * 0.3, r * 0.7, fill, stroke=None),
                      poly([(cx - r * 0.45, cy + r * 1.2), (cx, cy - r * 0.2), (cx + r * 0.45, cy + r * 1.2)], fill,
                           stroke=None)])


# What each key's bow is, and the lock's emblem: only the star key fits the star lock.
KEY_SHAPES = ["circle", "heart", "star"]
KEY_COLOURS = [(COLOURS[0][0], COLOURS[0][1]), (COLOURS[4][0], COLOURS[4][1]), (SUN, SUN_DARK)]


def shape(kind, cx, cy, r, fill, sw=LINE_SMALL):
    if kind == "circle":
        return circle(cx, cy, r * 0.85, fill, sw=sw)
    if kind == "star":
        return rounded_star(cx, cy, r * 1.1, r * 0.5, fill, sw=sw)
    return path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + r), f(cx - 1.5 * r), f(cy + 0.1 * r), f(cx - 0.9 * r), f(cy - 1.1 * r), f(cx), f(cy - 0.4 * r),
        f(cx + 0.9 * r), f(cy - 1.1 * r), f(cx + 1.5 * r), f(cy + 0.1 * r), f(cx), f(cy + r)), fill, sw=sw)


def key_picture(i):
    fill, dark = KEY_COLOURS[i]

    def draw(w, h):
        cy = h / 2
        return svg(w, h, rect(w - 32, cy + 4, 11, 22, fill, r=3, sw=LINE_SMALL),
                   rect(w - 16, cy + 4, 11, 16, fill, r=3, sw=LINE_SMALL),
                   rect(36, cy - 9, w - 40, 18, fill, r=7, sw=LINE_SMALL),
                   shape(KEY_SHAPES[i], 30, cy, 27, fill, LINE),
                   shape(KEY_SHAPES[i], 30, cy, 11, WHITE, LINE_FINE),
                   shine(56, cy - 4, 10, 2.5, 0.6, 0))
    return draw


for _i in range(3):
    DRAWINGS["level10/key%d.png" % _i] = key_picture(_i)


@drawing("level10/lockBody.png")
def lock_body(w, h):
    return svg(w, h, rect(4, 8, w - 8, h - 10, SUN_DARK, r=16, sw=LINE),
               rect(4, 4, w - 8, h - 14, SUN, r=16, sw=LINE), shine(24, 16, 10, 4, 0.6, 0),
               shape("star", w / 2, h / 2 - 6, 22, SUN_LIGHT, LINE_SMALL), keyhole(w / 2, h / 2 - 6, 8, INK))


@drawing("level10/shackle.png")
def shackle(w, h):
    d = "M12 %s L12 26 A20 20 0 0 1 52 26 L52 %s" % (f(h + 4), f(h + 4))
    return svg(w, h, path(d, None, stroke=INK, sw=16), path(d, None, stroke=METAL, sw=9),
               path("M16 30 A16 16 0 0 1 26 12", None, stroke=WHITE, sw=3, opacity=0.7))


@drawing("level10/lockTitle.png")
def lock_title(w, h):
    return svg(w, h, text(w / 2, h - 4, "Which key fits?", 21, PURPLE, stroke=WHITE, sw=5))


# ------------------------------------------------------------------ the pump

@drawing("level10/pump.png")
def pump(w, h):
    return svg(w, h, rect(8, h - 14, w - 16, 12, INK_SOFT, r=5, sw=LINE_SMALL),
               rect(14, 10, w - 28, h - 22, CORAL, r=10, sw=LINE),
               shine(22, 24, 4, 14, 0.5, 0),
               circle(w / 2, 50, 13, WHITE, sw=LINE_SMALL), line(w / 2, 50, w / 2 + 7, 44, stroke=CORAL_DARK, sw=3),
               rect(w / 2 - 4, 0, 8, 12, METAL_DARK, sw=LINE_FINE))


@drawing("level10/pumpHandle.png")
def pump_handle(w, h):
    return svg(w, h, rect(2, 1, w - 4, h - 2, INK_SOFT, r=5, sw=LINE_FINE), rect(w / 2 - 3, 0, 6, h, METAL, stroke=None))


@drawing("level10/hose.png")
def hose(w, h):
    return svg(w, h, rect(0, 1, w, h - 2, TYRE, r=3, stroke=None), rect(w - 14, 0, 14, h, METAL_DARK, r=2,
                                                                       stroke=None))


# ------------------------------------------------------------------ the girl and her bicycle

@drawing("level10/face.png")
def girl_face(w, h):
    return svg(w, h, face(w / 2, h / 2, w / 140.0),
               *[ellipse(w / 2 + dx, h / 2 + 4, 4.5, 5.5, "#3a2634", stroke=None) for dx in (-14, 14)],
               *[circle(w / 2 + dx + 1.6, h / 2 + 2, 1.6, WHITE, stroke=None) for dx in (-14, 14)],
               path("M%s %s Q%s %s %s %s" % (f(w / 2 - 8), f(h / 2 + 18), f(w / 2), f(h / 2 + 25), f(w / 2 + 8),
                                             f(h / 2 + 18)), None, stroke=CORAL_DARK, sw=LINE_SMALL))


DRAWINGS["level10/hair.png"] = girl_hair


# The shop girl of the other shop levels (tools/drawings/shop.py), in her apron still.
DRAWINGS["level10/girl.png"] = shop.shop_body


# The bicycle's points, in the scene's space (y up); its frame picture spans
# FRAME_BOX (left, bottom, width, height).
FRAME_BOX = (635, 58, 230, 120)
REAR, CRANK, SEAT, HEAD, FRONT = (665, 75), (745, 80), (700, 150), (815, 152), (835, 75)


def sv(p):
    """A scene point in the frame picture's SVG space."""
    return p[0] - FRAME_BOX[0], FRAME_BOX[1] + FRAME_BOX[3] - p[1]


@drawing("level10/bicycle.png")
def bicycle(w, h):
    tubes = [(REAR, CRANK), (REAR, SEAT), (CRANK, SEAT), (SEAT, HEAD), (CRANK, HEAD), (HEAD, FRONT)]
    # The seat post: on up the seat tube into the saddle (its own picture, from y 160).
    (px1, py1), (px2, py2) = sv(SEAT), sv((SEAT[0] - 13, SEAT[1] + 20))
    out = [line(px1, py1, px2, py2, stroke=INK, sw=8), line(px1, py1, px2, py2, stroke=METAL_DARK, sw=4)]
    for a, b in tubes:
        (x1, y1), (x2, y2) = sv(a), sv(b)
        out.append(line(x1, y1, x2, y2, stroke=INK, sw=12))
    for a, b in tubes:
        (x1, y1), (x2, y2) = sv(a), sv(b)
        out.append(line(x1, y1, x2, y2, stroke=MINT, sw=6))
    cx, cy = sv(CRANK)
    return svg(w, h, *out, circle(cx, cy, 12, METAL, sw=LINE_SMALL), line(cx, cy, cx + 8, cy + 14, stroke=INK, sw=4),
               rect(cx + 2, cy + 12, 16, 6, INK_SOFT, r=2, sw=1.5),
               *[circle(*sv(p), 5, METAL_DARK, sw=LINE_FINE) for p in (REAR, FRONT)])


@drawing("level10/seat.png")
def seat(w, h):
    return svg(w, h, path("M3 6 Q6 1 20 2 L%s 5 Q%s 8 %s 11 Q20 %s 3 6 Z" % (f(w - 6), f(w - 1), f(w - 8), f(h - 1)),
                          CORAL_DARK, sw=LINE_FINE))


@drawing("level10/handlebar.png")
def handlebar(w, h):
    return svg(w, h, rect(w / 2 - 3, 14, 6, h - 14, METAL_DARK, r=3, sw=LINE_FINE),
               rect(1, 2, w - 2, 16, INK_SOFT, r=6, sw=LINE_FINE))


def wheel(cx, cy, rx, ry, spokes=True):
    out = [ellipse(cx, cy, rx, ry, TYRE, sw=LINE_SMALL), ellipse(cx, cy, rx - 8, ry - 8, METAL, sw=LINE_FINE),
           ellipse(cx, cy, rx - 12, ry - 12, WHITE, sw=LINE_FINE)]
    if spokes:
        out += [line(cx, cy, cx + (rx - 12) * math.cos(a), cy + (ry - 12) * math.sin(a), stroke=METAL_DARK, sw=2)
                for a in [k * math.pi / 4 for k in range(8)]]
    out.append(circle(cx, cy, 5, METAL_DARK, sw=LINE_FINE))
    return out


@drawing("level10/tyre.png")
def tyre(w, h):
    return svg(w, h, *wheel(w / 2, h / 2, w / 2 - 3, h / 2 - 3))


@drawing("level10/pumpedTyre.png")
def pumped_tyre(w, h):
    return svg(w, h, *wheel(w / 2, h / 2, w / 2 - 3, h / 2 - 3), shine(w / 2 - 22, h / 2 - 28, 10, 4, 0.5, -40))


@drawing("level10/flatTyre.png")
def flat_tyre(w, h):
    # Flat: squashed, its bottom pressed out on the ground, a little sad droop.
    return svg(w, h, path("M10 %s Q2 %s 10 %s Q%s 2 %s %s Q%s %s %s %s Q%s %s 10 %s Z" % (
                   f(h - 4), f(h / 2), f(h / 3), f(w / 2), f(w - 10), f(h / 3), f(w - 2), f(h / 2), f(w - 10), f(h - 4),
                   f(w / 2), f(h + 2), f(h - 4)), TYRE, sw=LINE_SMALL),
               ellipse(w / 2, h / 2 + 2, w / 2 - 16, h / 2 - 14, METAL, sw=LINE_FINE),
               ellipse(w / 2, h / 2 + 2, w / 2 - 20, h / 2 - 18, WHITE, sw=LINE_FINE),
               circle(w / 2, h / 2 + 2, 5, METAL_DARK, sw=LINE_FINE),
               path("M18 %s Q24 %s 30 %s" % (f(h - 8), f(h - 14), f(h - 8)), None, stroke=INK_SOFT, sw=2))


DRAWINGS["level10/horn.png"] = lambda w, h: svg(w, h, horn_art(w / 2 + 2, h / 2, GREY, GREY_DARK, 1.25))
for _i, (_fill, _dark) in enumerate(COLOURS):
    DRAWINGS["horn/%d.png" % _i] = lambda w, h, c=_fill, d=_dark: svg(w, h, horn_art(w / 2 + 2, h / 2, c, d, 1.25))


def splat(cx, cy, r, fill, n=7, seed=0):
    """A blob of mud: a round lump with smaller lumps and drops around it."""
    out = [ellipse(cx, cy, r * 0.8, r * 0.6, fill, sw=LINE_FINE)]
    for i in range(n // 2 + 1):
        a = 2 * math.pi * (i + seed * 0.37) / (n // 2 + 1)
        rr = r * (0.3 + 0.08 * ((i + seed) % 3))
        out.append(circle(cx + r * 0.75 * math.cos(a), cy + r * 0.5 * math.sin(a), rr, fill, sw=LINE_FINE))
    out.append(ellipse(cx, cy, r * 0.7, r * 0.5, fill, stroke=None))
    out.append(circle(cx - r * 0.25, cy - r * 0.15, r * 0.15, MUD_DARK, stroke=None))
    return "\n".join(out)


@drawing("level10/mud.png")
def mud(w, h):
    return svg(w, h, splat(w / 2, h / 2, w / 2 - 4, MUD), circle(w / 2 - 4, h / 2 - 2, 4, MUD_DARK, stroke=None),
               circle(w - 5, 5, 3, MUD, stroke=None))


@drawing("level10/dirt.png")
def dirt(w, h):
    # The grime over the whole bicycle; its opacity is how dirty it still is.
    blots = [splat(x, y, r, MUD, 8, i) for i, (x, y, r) in enumerate(
        ((40, 110, 30), (110, 60, 24), (180, 100, 28), (235, 70, 22), (140, 125, 18), (70, 40, 16)))]
    flecks = [circle(x, y, 4, MUD_DARK, stroke=None) for x, y in ((20, 80), (90, 96), (160, 40), (210, 130),
                                                                 (250, 110), (120, 20))]
    return svg(w, h, *blots, *flecks)


# ------------------------------------------------------------------ the end

@drawing("level10/lastPopUp.png")
def last_popup(w, h):
    # The shop shut for the night, and a big well done.
    cx = 110
    return svg(w, h, panel(w, h, SUN_LIGHT, SUN),
               rect(cx - 60, 70, 120, 110, CREAM, r=8, sw=LINE_SMALL),
               rect(cx - 66, 58, 132, 22, PINK, r=6, sw=LINE_SMALL),
               rect(cx - 34, 100, 68, 80, METAL, r=3, sw=LINE_SMALL),
               *[line(cx - 30, y, cx + 30, y, stroke=METAL_DARK, sw=2) for y in range(110, 178, 12)],
               path("M%s 52 A16 16 0 1 0 %s 70 A12 12 0 1 1 %s 52 Z" % (f(cx + 40), f(cx + 56), f(cx + 40)), SUN,
                    sw=LINE_FINE),
               text(300, 100, "Well", 44, PINK, stroke=WHITE, sw=8),
               text(300, 150, "done!", 44, PINK, stroke=WHITE, sw=8),
               *[rounded_star(x, y, 14, 6, SUN, sw=LINE_FINE) for x, y in ((230, 50), (385, 170), (395, 48))])


@drawing("level10/theEnd.png")
def the_end(w, h):
    return svg(w, h, text(w / 2, h - 4, "Good night!", 24, SUN_LIGHT, sw=5))


@drawing("particles/balloon.png")
def balloon(w, h):
    # White, so that the balloons' particle file tints each one its own colour.
    return svg(w, h, path("M%s %s Q%s %s %s %s" % (f(w / 2), f(h * 0.78), f(w / 2 - 4), f(h * 0.9), f(w / 2 + 2),
                                                   f(h - 1)), None, stroke="#d8d0e0", sw=2),
               ellipse(w / 2, h * 0.4, w * 0.34, h * 0.38, WHITE, stroke="#d8d0e0", sw=2),
               poly([(w / 2 - 4, h * 0.8), (w / 2 + 4, h * 0.8), (w / 2, h * 0.74)], WHITE, stroke="#d8d0e0", sw=1.5),
               ellipse(w / 2 - w * 0.13, h * 0.26, w * 0.06, h * 0.1, "#f4f0f8", stroke=None))


SIZES = {"particles/balloon.png": [64, 64]}
