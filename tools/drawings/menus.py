"""Drawings of everything around play: the frame's buttons, the maker's splash, the
main menu and its girl, the level map, the start-up popup and privacy modal, the
loading card, the level-complete popup, the exit popups and the window icon.

Each drawing is a function of the picture's size (w, h) that returns its SVG;
DRAWINGS maps the picture's name (as the scene files write it) to that function.
"""
import math

from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here

DRAWINGS, drawing = drawings()


def outlined(d, width, fill=WHITE, ink_extra=None):
    """A line icon: a thick ink stroke under a white one, so it reads on any coin."""
    ink = width + 2 * (ink_extra if ink_extra is not None else LINE_SMALL)
    return "\n".join([path(d, None, stroke=INK, sw=ink), path(d, None, stroke=fill, sw=width)])


# ------------------------------------------------------------------ icons (centre c, unit u)

def icon_house(cx, cy, u, door=ORANGE_DARK):
    return "\n".join([
        rect(cx - 0.72 * u, cy - 0.2 * u, 1.44 * u, 1.15 * u, WHITE, r=0.12 * u, sw=LINE_SMALL),
        poly([(cx - 1.1 * u, cy - 0.05 * u), (cx, cy - 1.0 * u), (cx + 1.1 * u, cy - 0.05 * u)], WHITE, sw=LINE_SMALL),
        rect(cx - 0.24 * u, cy + 0.3 * u, 0.48 * u, 0.65 * u, door, r=0.18 * u, sw=LINE_FINE),
    ])


def icon_arrow(cx, cy, u, fill=WHITE):
    pts = [(-0.85, -0.32), (0.05, -0.32), (0.05, -0.78), (0.9, 0), (0.05, 0.78), (0.05, 0.32), (-0.85, 0.32)]
    return poly([(cx + x * u, cy + y * u) for x, y in pts], fill, sw=LINE_SMALL)


def icon_note(cx, cy, u):
    d_beam = "M%s %s L%s %s L%s %s L%s %s Z" % (
        f(cx - 0.28 * u), f(cy - 0.75 * u), f(cx + 0.72 * u), f(cy - 0.98 * u),
        f(cx + 0.72 * u), f(cy - 0.7 * u), f(cx - 0.28 * u), f(cy - 0.47 * u))
    return "\n".join([
        rect(cx - 0.36 * u, cy - 0.7 * u, 0.16 * u, 1.25 * u, WHITE, sw=LINE_FINE),
        rect(cx + 0.64 * u, cy - 0.92 * u, 0.16 * u, 1.25 * u, WHITE, sw=LINE_FINE),
        path(d_beam, WHITE, sw=LINE_FINE),
        ellipse(cx - 0.55 * u, cy + 0.58 * u, 0.34 * u, 0.26 * u, WHITE, sw=LINE_FINE),
        ellipse(cx + 0.45 * u, cy + 0.36 * u, 0.34 * u, 0.26 * u, WHITE, sw=LINE_FINE),
    ])


def icon_camera(cx, cy, u):
    return "\n".join([
        rect(cx - 0.42 * u, cy - 0.78 * u, 0.84 * u, 0.4 * u, WHITE, r=0.12 * u, sw=LINE_SMALL),
        rect(cx - 0.98 * u, cy - 0.5 * u, 1.96 * u, 1.3 * u, WHITE, r=0.25 * u, sw=LINE_SMALL),
        circle(cx, cy + 0.15 * u, 0.46 * u, SKY, sw=LINE_SMALL),
        circle(cx, cy + 0.15 * u, 0.2 * u, SKY_LIGHT, stroke=None),
        circle(cx + 0.68 * u, cy - 0.26 * u, 0.1 * u, SUN, stroke=None),
    ])


def icon_refresh(cx, cy, u):
    r = 0.62 * u
    import math
    a0, a1 = math.radians(-50), math.radians(220)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    d = "M%s %s A%s %s 0 1 1 %s %s" % (f(x0), f(y0), f(r), f(r), f(x1), f(y1))
    head = [(x0 - 0.42 * u, y0 - 0.2 * u), (x0 + 0.26 * u, y0 - 0.38 * u), (x0 + 0.12 * u, y0 + 0.32 * u)]
    return "\n".join([outlined(d, 0.26 * u), poly(head, WHITE, sw=LINE_SMALL)])


def icon_door(cx, cy, u):
    """An open door with an arrow going out: leaving the game."""
    return "\n".join([
        rect(cx - 0.75 * u, cy - 0.95 * u, 1.0 * u, 1.9 * u, WOOD_LIGHT, r=0.1 * u, sw=LINE_SMALL),
        poly([(cx - 0.75 * u, cy - 0.95 * u), (cx - 0.2 * u, cy - 0.75 * u), (cx - 0.2 * u, cy + 1.1 * u),
              (cx - 0.75 * u, cy + 0.95 * u)], WOOD, sw=LINE_SMALL),
        circle(cx - 0.32 * u, cy + 0.1 * u, 0.07 * u, INK, stroke=None),
        icon_arrow(cx + 0.55 * u, cy, 0.5 * u, CORAL),
    ])


def icon_check(cx, cy, u, fill=WHITE):
    d = "M%s %s L%s %s L%s %s" % (f(cx - 0.7 * u), f(cy), f(cx - 0.2 * u), f(cy + 0.5 * u), f(cx + 0.75 * u),
                                    f(cy - 0.6 * u))
    return outlined(d, 0.3 * u, fill)


def icon_cross(cx, cy, u, fill=WHITE):
    d = "M%s %s L%s %s M%s %s L%s %s" % (f(cx - 0.55 * u), f(cy - 0.55 * u), f(cx + 0.55 * u), f(cy + 0.55 * u),
                                          f(cx + 0.55 * u), f(cy - 0.55 * u), f(cx - 0.55 * u), f(cy + 0.55 * u))
    return outlined(d, 0.3 * u, fill)


def icon_lock(cx, cy, u, fill=SUN):
    d = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
        f(cx - 0.4 * u), f(cy), f(cx - 0.4 * u), f(cy - 0.35 * u), f(0.4 * u), f(0.4 * u),
        f(cx + 0.4 * u), f(cy - 0.35 * u), f(cx + 0.4 * u), f(cy))
    return "\n".join([
        path(d, None, stroke=INK, sw=0.22 * u + 2 * LINE_FINE), path(d, None, stroke=GREY, sw=0.22 * u),
        rect(cx - 0.7 * u, cy - 0.08 * u, 1.4 * u, 1.05 * u, fill, r=0.2 * u, sw=LINE_FINE),
        circle(cx, cy + 0.38 * u, 0.13 * u, INK, stroke=None),
    ])


def icon_grid(cx, cy, u):
    cells = [(-1, -1, PINK), (0.08, -1, SUN), (-1, 0.08, MINT), (0.08, 0.08, SKY)]
    return "\n".join(rect(cx + x * u, cy + y * u, 0.92 * u, 0.92 * u, c, r=0.22 * u, sw=LINE_FINE)
                     for x, y, c in cells)


def bird(cx, cy, u, body=SKY, wing=SKY_DARK):
    """The maker's bird: round, with a little wing and a beak."""
    return "\n".join([
        poly([(cx + 0.8 * u, cy - 0.1 * u), (cx + 1.25 * u, cy - 0.35 * u), (cx + 1.2 * u, cy + 0.25 * u)], wing,
             sw=LINE_SMALL),
        ellipse(cx, cy, 0.95 * u, 0.85 * u, body, sw=LINE_SMALL),
        ellipse(cx + 0.1 * u, cy + 0.3 * u, 0.55 * u, 0.42 * u, WHITE, stroke=None, opacity=0.75),
        path("M%s %s Q%s %s %s %s" % (f(cx + 0.05 * u), f(cy), f(cx + 0.45 * u), f(cy + 0.5 * u), f(cx + 0.75 * u),
                                      f(cy - 0.05 * u)), wing, sw=LINE_FINE),
        circle(cx - 0.42 * u, cy - 0.25 * u, 0.12 * u, INK, stroke=None),
        poly([(cx - 0.92 * u, cy - 0.15 * u), (cx - 1.35 * u, cy + 0.02 * u), (cx - 0.9 * u, cy + 0.18 * u)], SUN,
             sw=LINE_FINE),
        circle(cx - 0.55 * u, cy + 0.12 * u, 0.12 * u, CHEEK, stroke=None, opacity=0.8),
    ])


# ------------------------------------------------------------------ the frame's buttons

@drawing("home.png", "levelUp/home.png")
def home_button(w, h):
    return round_button(w, ORANGE, ORANGE_DARK, icon_house(w / 2, h / 2 + w * 0.02, w * 0.26))


@drawing("next.png", "next_btn.png", "levelUp/next.png")
def next_button(w, h):
    return round_button(w, MINT, MINT_DARK, icon_arrow(w / 2 + w * 0.02, h / 2, w * 0.28))


@drawing("handHint.png")
def hint_hand(w, h):
    # The frame's hint (frame/hint.cpp): a hand pointing straight up, the tip of its
    # finger at the top of the picture a quarter in from the left, where its anchor is.
    tip = w * 0.25
    return svg(w, h,
               rect(w * 0.17, h * 0.78, w * 0.66, h * 0.2, SUN, r=6, sw=LINE_SMALL),               # cuff
               rect(tip - 8, 1.5, 16, h * 0.5, SKIN, r=8, sw=LINE_SMALL),                          # the finger
               rect(3, h * 0.34, w - 9, h * 0.47, SKIN, r=12, sw=LINE_SMALL),                      # the fist
               rect(tip - 6.5, h * 0.3, 13, h * 0.1, SKIN, stroke=None),
               ellipse(w - 7, h * 0.55, 5.5, 9, SKIN, sw=LINE_SMALL),                              # the thumb
               *[path("M%s %s q5 -3 10 0" % (f(x), f(h * 0.5)), None, stroke=INK_SOFT, sw=LINE_FINE)
                 for x in (tip + 6, tip + 16)],
               ellipse(tip - 3, 9, 2.5, 4, WHITE, stroke=None, opacity=0.6))


@drawing("levelUp/refresh.png")
def refresh_button(w, h):
    return round_button(w, SKY, SKY_DARK, icon_refresh(w / 2, h / 2 + w * 0.02, w * 0.36))


@drawing("soundOn.png")
def sound_on(w, h):
    return round_button(w, PURPLE, PURPLE_DARK, icon_note(w / 2, h / 2 + w * 0.03, w * 0.27))


@drawing("soundOff.png")
def sound_off(w, h):
    slash = outlined("M%s %s L%s %s" % (f(w * 0.25), f(h * 0.25), f(w * 0.75), f(h * 0.75)), w * 0.07, CORAL)
    return round_button(w, GREY, GREY_DARK, icon_note(w / 2, h / 2 + w * 0.03, w * 0.27) + "\n" + slash)


@drawing("capture.png")
def camera_button(w, h):
    return round_button(w, PINK, PINK_DARK, icon_camera(w / 2, h / 2 + w * 0.02, w * 0.27))


@drawing("black.png", "levelUp/shade.png", "exitMenu/shade.png")
def black(w, h):
    return svg(w, h, rect(0, 0, w, h, "#000000", stroke=None))


# ------------------------------------------------------------------ splash

def rays(cx, cy, n, length, color, opacity):
    import math
    parts = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        parts.append(poly([(cx, cy), (cx + length * math.cos(a0), cy + length * math.sin(a0)),
                           (cx + length * math.cos(a1), cy + length * math.sin(a1))], color, stroke=None))
    return g(*parts, opacity=opacity)


def sparkle(cx, cy, r, fill=WHITE, opacity=1.0):
    return g(poly(star_points(cx, cy, r, r * 0.35, 4, -90), fill, stroke=None), opacity=opacity)


@drawing("splash/bg.png")
def splash_bg(w, h):
    dots = [sparkle(x, y, r, SUN, 0.8) for x, y, r in
            [(120, 110, 14), (840, 140, 18), (90, 520, 12), (870, 500, 15), (300, 60, 9), (680, 580, 10)]]
    return svg(w, h, rect(0, 0, w, h, SUN_LIGHT, stroke=None), rays(w / 2, 270, 24, 900, WHITE, 0.55),
               circle(w / 2, 270, 250, WHITE, stroke=None, opacity=0.35), *dots)


@drawing("splash/logo.png")
def splash_logo(w, h):
    return svg(w, h,
               rect(12, 20, w - 24, h - 34, WHITE, r=60, sw=LINE + 1),
               rect(24, 30, w - 48, h - 54, SKY_LIGHT, r=50, stroke=None),
               bird(w / 2, 82, 42),
               text(w / 2, h - 38, "Harbingale", 48, SKY_DARK, stroke=WHITE, sw=7))


@drawing("splash/name.png")
def splash_name(w, h):
    return svg(w, h, text(w / 2, h * 0.7, "presents Pennyvale", 30, PINK_DARK, stroke=WHITE, sw=6))


# ------------------------------------------------------------------ main menu

def shelf_goods(x0, y, width, seed):
    """A row of jars and boxes standing on a shelf line at y."""
    colors = [PINK, SUN, MINT, SKY, PURPLE, ORANGE, CORAL]
    parts, x, i = [], x0 + 8, seed
    while x < x0 + width - 30:
        c = colors[i % len(colors)]
        kind = i % 3
        if kind == 0:  # a box
            bw, bh = 30, 44
            parts += [rect(x, y - bh, bw, bh, c, r=4, sw=LINE_SMALL), rect(x + 6, y - bh + 10, bw - 12, 10, WHITE,
                                                                           r=3, stroke=None, opacity=0.7)]
        elif kind == 1:  # a jar with a lid
            bw, bh = 28, 34
            parts += [rect(x, y - bh, bw, bh, c, r=8, sw=LINE_SMALL), rect(x + 2, y - bh - 9, bw - 4, 10, WOOD,
                                                                           r=3, sw=LINE_FINE)]
        else:  # a bottle
            bw, bh = 22, 40
            parts += [rect(x, y - bh, bw, bh, c, r=9, sw=LINE_SMALL), rect(x + 7, y - bh - 10, 8, 12, c, r=2,
                                                                           sw=LINE_FINE)]
        x += bw + 10
        i += 1
    return parts


def shelf(x, y, width, seed):
    return shelf_goods(x, y, width, seed) + [rect(x, y, width, 12, WOOD, r=4, sw=LINE_SMALL)]


@drawing("menu/bg.png")
def menu_bg(w, h):
    stripes = [rect(x, 0, 30, h, PINK_LIGHT, stroke=None, opacity=0.45) for x in range(0, w, 70)]
    window = [
        rect(350, 150, 260, 200, SKY_LIGHT, r=24, sw=LINE + 2),
        ellipse(430, 215, 46, 20, WHITE, stroke=None), ellipse(465, 205, 30, 18, WHITE, stroke=None),
        ellipse(545, 280, 36, 15, WHITE, stroke=None),
        line(480, 152, 480, 348, stroke=WOOD, sw=10), line(352, 250, 608, 250, stroke=WOOD, sw=10),
        rect(350, 150, 260, 200, None, r=24, sw=LINE + 2),
        rect(332, 340, 296, 18, WOOD, r=6, sw=LINE_SMALL),
    ]
    awning = []
    for i in range(8):
        c = PINK if i % 2 == 0 else WHITE
        x = 330 + i * 37.5
        awning.append(path("M%s 120 L%s 120 L%s 150 Q%s 166 %s 150 Z" % (f(x), f(x + 37.5), f(x + 37.5),
                                                                          f(x + 18.75), f(x)), c, sw=LINE_SMALL))
    # The stand under the cash machine, and the counter's front under its top.
    stand = [rect(50, 408, 160, 160, WOOD_LIGHT, r=10, sw=LINE), rect(64, 430, 132, 56, WOOD, r=8, sw=LINE_SMALL),
             circle(130, 458, 6, WOOD_DARK, stroke=None)]
    counter = [rect(612, 436, 316, 130, MINT, r=10, sw=LINE),
               *[rect(630 + 100 * i, 452, 80, 96, MINT_LIGHT, r=10, sw=LINE_SMALL) for i in range(3)]]
    return svg(w, h, rect(0, 0, w, h, WALL, stroke=None), *stripes,
               rect(0, 0, w, 20, PINK, stroke=None), *window, *awning,
               *shelf(24, 205, 230, 0), *shelf(24, 310, 200, 3),
               *shelf(712, 195, 228, 5), *shelf(742, 292, 198, 1),
               *stand, *counter)


@drawing("menu/floor.png")
def menu_floor(w, h):
    tiles = []
    for i in range(0, w // 40 + 1):
        for j in range(2):
            if (i + j) % 2 == 0:
                tiles.append(rect(i * 40, 8 + j * 36, 40, 36, CREAM_DARK, stroke=None))
    return svg(w, h, rect(0, 0, w, h, CREAM, stroke=None), *tiles, rect(-4, 0, w + 8, 10, WOOD, sw=LINE_SMALL))


@drawing("menu/counter.png")
def menu_counter(w, h):
    return svg(w, h, rect(2, 4, w - 4, h - 6, WOOD_DARK, r=8, sw=LINE_SMALL), rect(2, 2, w - 4, h - 12, WOOD_LIGHT,
                                                                                    r=8, sw=LINE_SMALL))


@drawing("menu/cashMachine.png")
def cash_machine(w, h):
    keys = [rect(54 + 22 * (i % 4), 62 + 14 * (i // 4), 16, 10, [SUN, WHITE, PINK_LIGHT][(i + i // 4) % 3], r=3,
                 sw=LINE_FINE) for i in range(8)]
    return svg(w, h,
               rect(14, 98, w - 28, 38, SKY_DARK, r=8, sw=LINE),            # the drawer
               rect(60, 110, 50, 10, SKY_LIGHT, r=5, sw=LINE_FINE),
               poly([(30, 100), (46, 48), (w - 46, 48), (w - 30, 100)], SKY, sw=LINE),
               *keys,
               rect(128, 58, 22, 34, PINK, r=6, sw=LINE_FINE),            # the big button
               rect(40, 8, 90, 42, WHITE, r=8, sw=LINE),                   # the screen on its post
               rect(48, 15, 74, 28, MINT_LIGHT, r=5, sw=LINE_FINE),
               text(85, 38, "$ 5", 20, MINT_DARK, stroke=None),
               rect(135, 16, 18, 30, WHITE, r=4, sw=LINE_FINE),            # the receipt roll
               shine(50, 58, 12, 5))


BAG_COLORS = [(PINK, PINK_DARK), (SUN, SUN_DARK), (MINT, MINT_DARK), (SKY, SKY_DARK), (PURPLE, PURPLE_DARK)]


def bag_body(i):
    """A shopping bag in a 56 x 80 box: its handle, its colour and a little emblem."""
    fill, dark = BAG_COLORS[i]
    emblem = [lambda: rounded_star(28, 54, 11, 5, WHITE, sw=LINE_FINE),
              lambda: circle(28, 54, 9, WHITE, sw=LINE_FINE),
              lambda: path("M28 64 C14 54 20 42 28 50 C36 42 42 54 28 64 Z", WHITE, sw=LINE_FINE),
              lambda: rect(19, 46, 18, 16, WHITE, r=4, sw=LINE_FINE),
              lambda: rounded_star(28, 54, 11, 5, SUN_LIGHT, sw=LINE_FINE)][i]

    return g(path("M18 30 Q18 6 28 6 Q38 6 38 30", None, stroke=INK, sw=7),
             path("M18 30 Q18 6 28 6 Q38 6 38 30", None, stroke=dark, sw=3.5),
             poly([(6, 28), (50, 28), (53, 77), (3, 77)], fill, sw=LINE_SMALL),
             rect(6, 28, 44, 8, dark, stroke=None, opacity=0.7),
             emblem())


for _i in range(5):
    DRAWINGS["menu/bag%d.png" % _i] = lambda w, h, i=_i: svg(w, h, bag_body(i))


def title_letters(w, h, size, word="Pennyvale", baseline=None):
    colors = [PINK, SUN, MINT, SKY, PURPLE, ORANGE, PINK, MINT, SKY]
    y = h * 0.72 if baseline is None else baseline
    common = 'x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" text-anchor="middle"' % (
        f(w / 2), f(y), FONT, f(size))
    spans = "".join('<tspan fill="%s">%s</tspan>' % (colors[i % len(colors)], ch) for i, ch in enumerate(word))
    return "\n".join([
        '<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
        % (common, INK, INK, f(size * 0.3), word),
        '<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
        % (common, WHITE, WHITE, f(size * 0.14), word),
        '<text %s>%s</text>' % (common, spans),
    ])


@drawing("menu/title.png")
def menu_title(w, h):
    return svg(w, h, sparkle(24, 30, 16, SUN), sparkle(w - 26, 26, 13, PINK), sparkle(w - 14, 80, 9, SKY),
               title_letters(w, h, 84, baseline=h * 0.74))


@drawing("menu/play.png")
def play_button(w, h):
    return svg(w, h, pill(8, 8, w - 16, h - 18, MINT, MINT_DARK, sw=LINE + 1),
               circle(58, h / 2 - 4, 28, WHITE, sw=LINE_SMALL),
               poly([(50, h / 2 - 18), (72, h / 2 - 4), (50, h / 2 + 10)], MINT_DARK, sw=LINE_FINE),
               text(w / 2 + 32, h / 2 + 11, "Play", 44, WHITE, sw=8))


@drawing("menu/moreGames.png")
def more_games_button(w, h):
    return svg(w, h, pill(6, 8, w - 12, h - 16, ORANGE, ORANGE_DARK, sw=LINE),
               icon_grid(44, h / 2 - 3, 14),
               text(122, h / 2 - 6, "More", 24, WHITE, sw=6),
               text(122, h / 2 + 18, "games", 20, WHITE, sw=5))


# ------------------------------------------------------------------ the menu's girl (her parts)

def face(cx, cy, s=1.0):
    """The round face with ears, cheeks and a fringe, centred on the head bone; the
    eyes (28 above the centre) and the mouth (40 below) are their own parts."""
    def p(x, y):
        return "%s %s" % (f(cx + x * s), f(cy + y * s))
    fringe = ("M%s A%s %s 0 0 1 %s Q%s %s Q%s %s Q%s %s Q%s %s Z"
              % (p(-58, -6), f(58 * s), f(64 * s), p(58, -6), p(50, -44), p(28, -44), p(12, -58), p(-2, -44),
                 p(-22, -60), p(-36, -42), p(-54, -40), p(-58, -6)))
    return "\n".join([
        # side hair behind the face, its outline inside the picture (the face is 140 wide at s = 1)
        rect(cx - 66 * s, cy - 46 * s, 28 * s, 108 * s, HAIR, r=14 * s, sw=LINE_SMALL),
        rect(cx + 38 * s, cy - 46 * s, 28 * s, 108 * s, HAIR, r=14 * s, sw=LINE_SMALL),
        ellipse(cx - 57 * s, cy + 2 * s, 10 * s, 13 * s, SKIN, sw=LINE_SMALL),
        ellipse(cx + 57 * s, cy + 2 * s, 10 * s, 13 * s, SKIN, sw=LINE_SMALL),
        ellipse(cx, cy, 58 * s, 64 * s, SKIN, sw=LINE),
        ellipse(cx - 36 * s, cy + 18 * s, 12 * s, 7 * s, CHEEK, stroke=None, opacity=0.75),
        ellipse(cx + 36 * s, cy + 18 * s, 12 * s, 7 * s, CHEEK, stroke=None, opacity=0.75),
        path(fringe, HAIR, sw=LINE_SMALL),
        shine(cx - 22 * s, cy - 52 * s, 14 * s, 4 * s, 0.35),
    ])


@drawing("menu/girlFace.png")
def girl_face(w, h):
    return svg(w, h, face(w / 2, h / 2))


@drawing("menu/hair.png")
def girl_hair(w, h):
    # The crown of the hair, behind the face, with two buns and a bow (drawn for
    # 170 x 60 and fitted to the size asked for).
    return svg(w, h, g(circle(24, 24, 20, HAIR, sw=LINE_SMALL), circle(146, 24, 20, HAIR, sw=LINE_SMALL),
                       ellipse(85, 44, 74, 40, HAIR, sw=LINE_SMALL),
                       path("M130 14 L150 4 L150 24 Z", PINK, sw=LINE_FINE),
                       circle(136, 14, 6, PINK_DARK, sw=LINE_FINE),
                       transform="scale(%s %s)" % (f(w / 170.0), f(h / 60.0))))


def eye_whites(w, h, gap):
    return svg(w, h, *[ellipse(w / 2 + sx * gap, h / 2, 14.5, 11, WHITE, sw=LINE_FINE + 0.5) for sx in (-1, 1)],
               *[path("M%s %s L%s %s" % (f(w / 2 + sx * (gap + 13)), f(h / 2 - 5), f(w / 2 + sx * (gap + 18)),
                                         f(h / 2 - 10)), None, stroke=INK, sw=LINE_FINE) for sx in (-1, 1)])


@drawing("menu/eyes.png")
def girl_eyes(w, h):
    return eye_whites(w, h, 25)


@drawing("menu/lenz.png")
def girl_lenses(w, h):
    parts = []
    for cx in (7, w - 7):
        parts += [circle(cx, h / 2, 6.6, "#5a3a2a", stroke=None), circle(cx, h / 2, 3.8, "#2b1c2e", stroke=None),
                  circle(cx + 2.2, h / 2 - 2.2, 1.8, WHITE, stroke=None)]
    return svg(w, h, *parts)


@drawing("menu/mouth.png")
def girl_mouth(w, h):
    # An open smile as deep as the picture lets it be.
    d = h * 1.6
    return svg(w, h, path("M5 2 Q%s %s %s 2 Z" % (f(w / 2), f(d), f(w - 5)), CORAL_DARK, sw=LINE_FINE),
               path("M13 %s Q%s %s 27 %s Q%s %s 13 %s Z" % (f(d * 0.42), f(w / 2), f(d * 0.6), f(d * 0.42), f(w / 2),
                                                           f(d * 0.36), f(d * 0.42)), PINK_LIGHT, stroke=None))


@drawing("menu/girlBody.png")
def girl_body(w, h):
    c = w / 2
    return svg(w, h,
               # long hair behind the shoulders
               rect(c - 56, 0, 30, 44, HAIR, r=14, sw=LINE_SMALL), rect(c + 26, 0, 30, 44, HAIR, r=14, sw=LINE_SMALL),
               # legs and shoes
               rect(c - 24, 160, 16, 46, SKIN, r=6, sw=LINE_SMALL), rect(c + 8, 160, 16, 46, SKIN, r=6, sw=LINE_SMALL),
               ellipse(c - 20, 210, 16, 8, PINK_DARK, sw=LINE_SMALL), ellipse(c + 20, 210, 16, 8, PINK_DARK,
                                                                             sw=LINE_SMALL),
               # arms, against the sides of the top
               rect(c - 56, 26, 20, 92, SKIN, r=10, sw=LINE_SMALL), rect(c + 36, 26, 20, 92, SKIN, r=10, sw=LINE_SMALL),
               # neck, top and skirt
               rect(c - 9, 0, 18, 18, SKIN_SHADE, stroke=None),
               path("M%s 14 Q%s 8 %s 14 L%s 100 L%s 100 Z" % (f(c - 42), f(c), f(c + 42), f(c + 38), f(c - 38)),
                    PINK_LIGHT, sw=LINE_SMALL),
               circle(c - 44, 30, 17, PINK_LIGHT, sw=LINE_SMALL), circle(c + 44, 30, 17, PINK_LIGHT, sw=LINE_SMALL),
               poly([(c - 40, 94), (c + 40, 94), (c + 60, 168), (c - 60, 168)], PINK, sw=LINE_SMALL),
               # the shop apron with its pocket
               path("M%s 34 L%s 34 L%s 140 Q%s 150 %s 140 Z" % (f(c - 26), f(c + 26), f(c + 30), f(c),
                                                                 f(c - 30)), WHITE, sw=LINE_SMALL),
               rect(c - 14, 92, 28, 20, MINT_LIGHT, r=5, sw=LINE_FINE),
               path("M%s 14 Q%s 26 %s 14" % (f(c - 12), f(c), f(c + 12)), None, stroke=INK, sw=LINE_FINE))


# ------------------------------------------------------------------ level map

def tree(x, y, s=1.0):
    return "\n".join([rect(x - 6 * s, y, 12 * s, 26 * s, WOOD_DARK, r=4, sw=LINE_SMALL),
                      circle(x, y - 10 * s, 26 * s, MINT_DARK, sw=LINE_SMALL),
                      circle(x - 8 * s, y - 18 * s, 10 * s, MINT, stroke=None)])


def little_house(x, y, fill, roof):
    return "\n".join([rect(x - 28, y - 36, 56, 40, fill, r=4, sw=LINE_SMALL),
                      poly([(x - 36, y - 34), (x, y - 64), (x + 36, y - 34)], roof, sw=LINE_SMALL),
                      rect(x - 8, y - 18, 16, 22, WOOD, r=3, sw=LINE_FINE)])


@drawing("selection/bg.png")
def selection_bg(w, h):
    # The road joins the level buttons: along the top row (screen y 220 in svg), down
    # the right and back along the bottom row.
    road = "M60 220 L830 220 Q930 220 930 320 Q930 420 830 420 L60 420"
    spots = [(250, 320), (270, 330), (520, 300), (700, 335), (90, 560), (400, 540), (620, 520), (880, 560),
             (160, 120), (760, 110)]
    flowers = [circle(x, y, 6, [PINK, SUN, PURPLE_LIGHT][i % 3], sw=LINE_FINE) for i, (x, y) in enumerate(spots)]
    return svg(w, h, rect(0, 0, w, h, MINT_LIGHT, stroke=None),
               ellipse(240, 660, 420, 150, MINT, stroke=None, opacity=0.6),
               ellipse(780, 680, 380, 160, MINT, stroke=None, opacity=0.6),
               ellipse(480, -40, 520, 110, SKY_LIGHT, stroke=None),
               ellipse(480, 320, 170, 46, SKY, sw=LINE_SMALL), shine(440, 308, 40, 8, 0.5, 0),
               path(road, None, stroke=INK, sw=62), path(road, None, stroke=SUN_LIGHT, sw=54),
               '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="18 22" '
               'stroke-linecap="round"/>' % (road, WHITE),
               tree(60, 130), tree(880, 120, 0.9), tree(40, 330, 0.8), tree(700, 540, 0.9), tree(930, 520, 0.8),
               little_house(240, 150, PINK_LIGHT, PINK), little_house(940, 190, SKY_LIGHT, SKY_DARK),
               little_house(300, 520, SUN_LIGHT, ORANGE), little_house(520, 130, PURPLE_LIGHT, PURPLE),
               *flowers)


@drawing("selection/cloud.png")
def cloud(w, h):
    return svg(w, h, path("M30 78 Q6 78 8 58 Q10 40 34 42 Q36 14 70 16 Q90 2 112 18 Q142 6 156 34 Q192 32 192 58 "
                          "Q192 80 166 78 Z", WHITE, stroke=SKY_DARK, sw=LINE_SMALL),
               shine(70, 34, 22, 7, 0.8, -10))


LEVEL_COLORS = [(PINK, PINK_DARK), (PURPLE, PURPLE_DARK), (SKY, SKY_DARK), (ORANGE, ORANGE_DARK),
                (MINT, MINT_DARK), (SUN, SUN_DARK), (CORAL, CORAL_DARK), (SKY, SKY_DARK), (PINK, PINK_DARK),
                (PURPLE, PURPLE_DARK)]


def level_picture(n, cx, cy, u):
    """A small picture of level n's day, in a circle of radius u about (cx, cy): what a
    child who cannot read the number knows the level by."""
    k = dict(sw=LINE_FINE)
    parts = [circle(cx, cy, u, WHITE, sw=LINE_SMALL)]
    s = u / 24.0

    def at(x, y):
        return cx + x * s, cy + y * s
    if n == 1:  # waking up: the alarm clock
        parts += [circle(*at(-9, -12), 5 * s, CORAL, **k), circle(*at(9, -12), 5 * s, CORAL, **k),
                  circle(*at(0, 2), 13 * s, SUN_LIGHT, **k),
                  line(*at(0, 2), *at(0, -6), stroke=INK, sw=2), line(*at(0, 2), *at(6, 4), stroke=INK, sw=2)]
    elif n == 2:  # the spa: soap and its bubbles
        parts += [rect(*at(-14, -2), 28 * s, 14 * s, PINK_LIGHT, r=6 * s, **k),
                  circle(*at(-8, -9), 4 * s, SKY_LIGHT, **k), circle(*at(2, -12), 5 * s, SKY_LIGHT, **k),
                  circle(*at(10, -7), 3.5 * s, SKY_LIGHT, **k)]
    elif n == 3:  # make-up: a lipstick
        parts += [rect(*at(-6, 0), 12 * s, 14 * s, SUN_DARK, r=2 * s, **k),
                  path("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (*at(-5, 0), *at(-5, -10), *at(1, -16), *at(5, -12), *at(5, 0)),
                       PINK_DARK, **k)]
    elif n == 4:  # dress-up: a dress
        parts += [path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            *at(-6, -15), *at(6, -15), *at(8, -4), *at(15, 14), *at(-15, 14), *at(-8, -4)), PURPLE_LIGHT, **k),
                  line(*at(-8, -4), *at(8, -4), stroke=PURPLE_DARK, sw=2)]
    elif n == 5:  # cleaning: a bucket and its sponge
        parts += [path("M%s %s L%s %s L%s %s L%s %s Z" % (*at(-13, -6), *at(13, -6), *at(9, 14), *at(-9, 14)), SKY, **k),
                  rect(*at(-10, -14), 20 * s, 9 * s, SUN, r=3 * s, **k)]
    elif n == 6:  # the market: an apple
        parts += [circle(*at(0, 3), 12 * s, CORAL, **k), line(*at(0, -8), *at(2, -15), stroke=WOOD_DARK, sw=2.5),
                  ellipse(*at(7, -12), 5 * s, 3 * s, MINT, **k)]
    elif n == 7:  # shopping: a basket
        parts += [path("M%s %s Q%s %s %s %s" % (*at(-9, -3), *at(0, -20), *at(9, -3)), None, stroke=WOOD_DARK, sw=2.5),
                  path("M%s %s L%s %s L%s %s L%s %s Z" % (*at(-15, -3), *at(15, -3), *at(11, 13), *at(-11, 13)),
                       WOOD_LIGHT, **k),
                  circle(*at(-5, -5), 4 * s, CORAL, **k), circle(*at(4, -5), 4 * s, MINT, **k)]
    elif n == 8:  # the shelf: a milk carton
        parts += [rect(*at(-9, -6), 18 * s, 21 * s, WHITE, r=2 * s, **k),
                  path("M%s %s L%s %s L%s %s L%s %s Z" % (*at(-9, -6), *at(-5, -15), *at(5, -15), *at(9, -6)),
                       SKY, **k),
                  rect(*at(-6, 1), 12 * s, 7 * s, SKY_LIGHT, r=2 * s, stroke=None)]
    elif n == 9:  # the snack counter: a slice of pizza
        parts += [path("M%s %s L%s %s L%s %s Z" % (*at(-14, -11), *at(14, -11), *at(0, 15)), SUN, **k),
                  rect(*at(-15, -14), 30 * s, 5 * s, WOOD_LIGHT, r=2.5 * s, **k),
                  circle(*at(-4, -4), 3 * s, CORAL, stroke=None), circle(*at(4, 2), 3 * s, CORAL, stroke=None)]
    else:  # closing time: the moon and a star
        parts[0] = circle(cx, cy, u, "#3d3566", sw=LINE_SMALL)
        parts += [circle(*at(-3, 1), 13 * s, SUN, **k), circle(*at(4, -4), 11 * s, "#3d3566", stroke=None),
                  rounded_star(*at(9, -7), 5 * s, 2.2 * s, SUN_LIGHT, stroke=None)]
    return "\n".join(parts)


def level_button(n):
    fill, dark = LEVEL_COLORS[n - 1]

    def draw(w, h):
        # The number, and beside it a small picture of the level.
        return svg(w, h, rect(8, 12, w - 16, h - 16, dark, r=26, sw=LINE),
                   rect(8, 6, w - 16, h - 20, fill, r=26, sw=LINE),
                   shine(34, 20, 16, 5, 0.5, -10),
                   text(w * 0.32, h / 2 + 12, str(n), 40 if n < 10 else 34, WHITE, sw=8),
                   level_picture(n, w * 0.7, h / 2 - 4, min(w, h) * 0.28))
    return draw


for _n in range(1, 11):
    DRAWINGS["selection/level%d.png" % _n] = level_button(_n)


@drawing("selection/levelButton.png")
def level_button_plain(w, h):
    fill, dark = LEVEL_COLORS[2]
    return svg(w, h, rect(8, 12, w - 16, h - 16, dark, r=26, sw=LINE), rect(8, 6, w - 16, h - 20, fill, r=26,
                                                                             sw=LINE))


# The level map's hand: its finger 30 below the middle of its fist, turned 35 degrees.
SELECTION_HAND_TURN = 35


def selection_hand_tip(w, h):
    """Where the level map's hand has the tip of its finger, as a sprite anchor."""
    t = math.radians(SELECTION_HAND_TURN)
    x, y = w / 2 + 2 - 30 * math.sin(t), h / 2 - 2 + 30 * math.cos(t)
    return [round(x / w, 3), round(1 - y / h, 3)]


@drawing("selection/hand.png")
def pointing_hand(w, h):
    # A pointing finger, aimed down and to the left at the button below it.
    hand = "\n".join([
        rect(-12, -30, 24, 14, WHITE, r=4, sw=LINE_SMALL),                  # cuff
        rect(-15, -18, 30, 26, SKIN, r=10, sw=LINE_SMALL),                 # fist
        rect(-6, 2, 12, 28, SKIN, r=6, sw=LINE_SMALL),                     # the finger
        ellipse(-15, -6, 6, 8, SKIN, sw=LINE_FINE),                        # thumb
    ])
    return svg(w, h, g(hand, transform="translate(%s %s) rotate(%s)" % (f(w / 2 + 2), f(h / 2 - 2), SELECTION_HAND_TURN)))


def ribbon(w, h, fill, dark, words, size):
    """A banner with folded ends; the words go in the middle."""
    return svg(w, h,
               poly([(4, 14), (40, 14), (40, h - 8), (4, h - 8), (18, h / 2 + 3)], dark, sw=LINE_SMALL),
               poly([(w - 4, 14), (w - 40, 14), (w - 40, h - 8), (w - 4, h - 8), (w - 18, h / 2 + 3)], dark,
                    sw=LINE_SMALL),
               rect(26, 4, w - 52, h - 16, fill, r=12, sw=LINE),
               text(w / 2, h / 2 + size * 0.3, words, size, WHITE, sw=size * 0.2))


@drawing("selection/text.png")
def selection_text(w, h):
    return ribbon(w, h, PINK, PINK_DARK, "Pick a level!", 34)


# ------------------------------------------------------------------ start-up popup and privacy modal

def card(w, h, fill=CREAM, border=None, r=32):
    return "\n".join([rect(6, 10, w - 12, h - 14, INK, r=r, stroke=None, opacity=0.2),
                      rect(4, 4, w - 10, h - 12, fill, r=r, sw=LINE + 1),
                      rect(16, 16, w - 34, h - 36, None, r=r - 10, stroke=border or CREAM_DARK, sw=3)])


@drawing("mainAd/ad.png")
def promo_ad(w, h):
    return svg(w, h, card(w, h, SKY_LIGHT), rays(w / 2, h / 2, 18, 500, WHITE, 0.5),
               rounded_star(w / 2, h / 2 - 10, 90, 40, SUN, sw=LINE), shine(w / 2 - 30, h / 2 - 50, 20, 8),
               text(w / 2, h - 46, "New game!", 44, PINK, stroke=WHITE, sw=8))


@drawing("mainAd/cross.png")
def close_button(w, h):
    return round_button(w, CORAL, CORAL_DARK, icon_cross(w / 2, h / 2, w * 0.3), inset=2)


@drawing("mainAd/newApps.png")
def new_apps(w, h):
    return svg(w, h, rect(4, 4, w - 8, h - 8, WHITE, r=26, sw=LINE_SMALL), icon_grid(w / 2, h / 2, w * 0.28))


@drawing("mainAd/newFrame.png")
def new_apps_frame(w, h):
    return svg(w, h, rect(4, 22, w - 8, h - 26, SUN, r=30, sw=LINE),
               rect(w / 2 - 44, 2, 88, 34, PINK, r=14, sw=LINE_SMALL),
               text(w / 2, 28, "NEW", 22, WHITE, sw=5))


@drawing("mainAd/privacy.png")
def privacy_button(w, h):
    return word_button(w, h, GREY, GREY_DARK, icon_lock(24, h / 2 - 3, 13, WHITE), "Privacy", 17, 72, sw=LINE_SMALL)


@drawing("mainAd/modal.png")
def privacy_modal(w, h):
    # The modal's words are for the parent: the shield says the same to a child.
    shield = "M0 -40 L34 -28 Q34 20 0 42 Q-34 20 -34 -28 Z"
    return svg(w, h, card(w, h, CREAM),
               g(path(shield, MINT, sw=LINE), icon_check(0, 2, 24), transform="translate(78 92)"),
               text(300, 84, "We respect", 34, PURPLE_DARK, stroke=None),
               text(300, 126, "your privacy", 34, PURPLE_DARK, stroke=None),
               text(w / 2, 168, "No sign-in, nothing shared.", 20, INK_SOFT, stroke=None))


@drawing("mainAd/link.png")
def privacy_link(w, h):
    return svg(w, h, text(w / 2, h / 2 + 8, "Privacy policy", 24, SKY_DARK, stroke=None),
               rect(w / 2 - 92, h / 2 + 14, 184, 3, SKY_DARK, stroke=None))


def word_button(w, h, fill, dark, icon, word, size, word_x, sw=LINE):
    """A pill with a white icon on its left and one word."""
    return svg(w, h, pill(4, 4, w - 8, h - 10, fill, dark, sw=sw), icon,
               text(word_x, h / 2 + size * 0.3, word, size, WHITE, sw=size * 0.21))


@drawing("mainAd/ok.png")
def ok_button(w, h):
    return word_button(w, h, MINT, MINT_DARK, icon_check(40, h / 2 - 3, 14), "OK", 28, 88, sw=LINE_SMALL)


# ------------------------------------------------------------------ the loading card (interstitial)

@drawing("Adloading/bg.png")
def loading_bg(w, h):
    stars = [sparkle(x, y, r, WHITE, 0.7) for x, y, r in
             [(80, 80, 10), (200, 160, 6), (860, 90, 12), (760, 200, 7), (120, 460, 8), (900, 430, 9),
              (480, 40, 7), (330, 600, 6), (640, 610, 8), (40, 300, 6), (930, 290, 6)]]
    return svg(w, h, rect(0, 0, w, h, PURPLE_DARK, stroke=None),
               rays(w / 2, h * 0.4, 20, 800, PURPLE, 0.55), *stars)


@drawing("Adloading/textBg.png")
def loading_card(w, h):
    # Three dots under the title: something is on its way.
    dots = [circle(w / 2 + 34 * (i - 1), h - 52, 10, c, sw=LINE_SMALL) for i, c in enumerate((PINK, SUN, SKY))]
    return svg(w, h, card(w, h, CREAM, PINK_LIGHT, r=40), *dots)


@drawing("Adloading/pub.png")
def loading_publisher(w, h):
    return svg(w, h, bird(34, h / 2 + 2, 19), text(w / 2 + 28, h / 2 + 10, "Harbingale", 28, SKY_DARK,
                                                   stroke=WHITE, sw=5))


@drawing("Adloading/title.png")
def loading_title(w, h):
    return svg(w, h, title_letters(w, h, 72))


@drawing("Adloading/strip.png")
def loading_track(w, h):
    return svg(w, h, rect(1, 1, w - 2, h - 2, WHITE, r=h / 2, stroke=None, opacity=0.55))


@drawing("Adloading/bar.png")
def loading_bar(w, h):
    stripes = [poly([(x, h - 5), (x + 16, 5), (x + 32, 5), (x + 16, h - 5)], MINT_LIGHT, stroke=None)
               for x in range(6, w - 20, 40)]
    return svg(w, h, rect(3, 3, w - 6, h - 6, MINT, r=h / 2 - 3, sw=LINE_SMALL), *stripes,
               rect(3, 3, w - 6, h - 6, None, r=h / 2 - 3, sw=LINE_SMALL),
               rect(20, 8, w - 40, 6, WHITE, r=3, stroke=None, opacity=0.45))


# ------------------------------------------------------------------ level-complete popup

@drawing("levelUp/card.png")
def level_up_card(w, h):
    return svg(w, h, card(w, h, CREAM, SUN_LIGHT, r=44),
               rays(w / 2, 235, 16, 120, SUN_LIGHT, 0.9),
               circle(w / 2, 235, 72, WHITE, stroke=SUN, sw=6))


@drawing("levelUp/title.png")
def level_up_title(w, h):
    return ribbon(w, h, CORAL, CORAL_DARK, "Well done!", 28)


@drawing("levelUp/star.png")
def star(w, h):
    return svg(w, h, rounded_star(w / 2, h / 2 + 3, w / 2 - 3, w / 4 - 2, SUN, sw=LINE_SMALL),
               poly(star_points(w / 2, h / 2 + 3, w / 2 - 14, w / 4 - 8), SUN_LIGHT, stroke=None, opacity=0.7),
               shine(w / 2 - 8, h / 2 - 6, 7, 3, 0.8))


def level_number(n):
    def draw(w, h):
        return svg(w, h, text(w / 2, h * 0.8, str(n), 96, SKY, sw=14))
    return draw


for _n in (1, 2, 5, 6, 7, 8, 9):
    DRAWINGS["levelupNumebrs/%d.png" % _n] = level_number(_n)


# ------------------------------------------------------------------ exit popups

@drawing("exitMenu/card.png", "exitMenu/cardLand.png")
def exit_card(w, h):
    return svg(w, h, card(w, h, CREAM, PINK_LIGHT, r=40))


def question(w, h, size):
    # The door and the words centred together (Comfortaa Bold runs about 0.58 em a letter).
    words = "Leave the game?"
    u = min(h * 0.4, 26)
    icon_w, words_w, gap = 2.1 * u, len(words) * 0.58 * size, 12
    x0 = (w - icon_w - gap - words_w) / 2
    return svg(w, h, icon_door(x0 + 0.8 * u, h / 2, u),
               text(x0 + icon_w + gap + words_w / 2, h / 2 + size * 0.35, words, size, PURPLE_DARK, stroke=WHITE,
                    sw=size * 0.18))


@drawing("exitMenu/question.png")
def exit_question(w, h):
    return question(w, h, 34)


@drawing("exitMenu/questionLand.png")
def exit_question_land(w, h):
    return question(w, h, 30)


@drawing("exitMenu/yes.png")
def exit_yes(w, h):
    return word_button(w, h, CORAL, CORAL_DARK, icon_check(44, h / 2 - 3, 16), "Yes", 30, 102)


@drawing("exitMenu/no.png")
def exit_no(w, h):
    return word_button(w, h, MINT, MINT_DARK, icon_cross(44, h / 2 - 3, 15), "No", 30, 102)


@drawing("exitMenu/rateus.png")
def exit_rate(w, h):
    return word_button(w, h, SUN, SUN_DARK, rounded_star(42, h / 2 - 3, 20, 9, WHITE, sw=LINE_SMALL), "Rate us", 26,
                       122)


@drawing("exitMenu/adCell.png")
def exit_ad_cell(w, h):
    return svg(w, h, rect(4, 4, w - 8, h - 8, SKY_LIGHT, r=30, sw=LINE), icon_grid(w / 2, h / 2, w * 0.26))


# ------------------------------------------------------------------ the window icon

SIZES = {"icon.png": [256, 256], "particles/sparkle.png": [32, 32]}


@drawing("particles/sparkle.png")
def particle_sparkle(w, h):
    # White, so that each particle file tints it with its own colours.
    return svg(w, h, circle(w / 2, h / 2, w * 0.22, WHITE, stroke=None, opacity=0.5),
               poly(star_points(w / 2, h / 2, w / 2 - 1, w * 0.13, 4, -90), WHITE, stroke=None))


@drawing("icon.png")
def window_icon(w, h):
    return svg(w, h, rect(8, 8, w - 16, h - 16, PINK_LIGHT, r=56, sw=LINE + 2),
               clipped("tile", rect(10, 10, w - 20, h - 20, None, r=54, stroke=None),
                       rays(w / 2, h / 2, 16, 200, WHITE, 0.5)),
               g(circle(-66, -56, 26, HAIR, sw=LINE_SMALL), circle(66, -56, 26, HAIR, sw=LINE_SMALL),
                 ellipse(0, -40, 84, 50, HAIR, sw=LINE_SMALL), face(0, 0, 1.0),
                 *[ellipse(sx * 25, -28, 14.5, 11, WHITE, sw=LINE_FINE + 0.5) for sx in (-1, 1)],
                 *[circle(sx * 25, -27, 6.6, "#5a3a2a", stroke=None) for sx in (-1, 1)],
                 *[circle(sx * 25 + 2, -29, 1.8, WHITE, stroke=None) for sx in (-1, 1)],
                 path("M-15 36 Q0 51 15 36 Z", CORAL_DARK, sw=LINE_FINE),
                 transform="translate(122 138) scale(1.12)"),
               g(bag_body(0), transform="translate(168 140) scale(1.05)"))
