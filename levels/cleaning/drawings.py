"""Level 5's drawings (cleaning the shop), on the kit and the shop's shared pieces in
tools/drawings/shop.py: the shop with its door and the sunny street behind it, the
dusty floor and the vacuum, the fruit shelf with its spoiled fruits, the bin, the
sponge and bucket, the puddles, the cleaning cabinet with its spray, the germy bins
inside it, and the shop girl of levels 5 and 9 (girlSkeleton2ndScene.csb) part by part.
"""
import math

from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings import shop
from drawings.shop import board, hand_picture, produce, produce_picture

DRAWINGS, drawing = drawings()

GERM = "#8fd14f"
GERM_DARK = "#5e9e2a"
DUST = "#b8ada3"
DUST_DARK = "#8f8278"
MUD = "#a8875f"
PUDDLE = "#bfe6fb"
SPONGE = "#ffe07a"
BIN = "#7fb7a0"
BIN_DARK = "#4f8a72"

# The spoiled fruits of the shelf (scene name -> what they are).
FRUITS = {"apple": "apple", "strawberry": "strawberry", "shahtoot": "mulberry", "tomato": "tomato", "guva": "guava"}


# ------------------------------------------------------------------ the shop

@drawing("level5/wall.png")
def wall(w, h):
    # The picture's rows are 910 - y on screen: the floor line is row 760, the
    # screen's top row 270. The shop scrolls 600 to the left.
    floor_row = 760
    # The door's frame (the door stands on the floor between x 175 and 325, y 157 and 387).
    door = [rect(159, 507, 182, 260, WOOD_DARK, r=10, sw=LINE), rect(169, 517, 162, 250, WOOD, r=6, sw=LINE_SMALL)]
    window = [rect(420, 420, 190, 150, WOOD, r=14, sw=LINE), rect(432, 432, 166, 126, SKY_LIGHT, r=8, sw=LINE_SMALL),
              circle(560, 468, 18, SUN, sw=LINE_FINE), ellipse(470, 490, 30, 12, WHITE, stroke=None),
              path("M432 540 Q480 510 530 540 Q570 520 598 536 L598 558 L432 558 Z", MINT, sw=LINE_FINE),
              line(515, 432, 515, 558, stroke=WOOD, sw=8), rect(410, 566, 210, 14, WOOD_LIGHT, r=6, sw=LINE_SMALL),
              *[circle(440 + 30 * i, 560, 10, [PINK, SUN, CORAL, PURPLE, PINK, SUN][i], sw=LINE_FINE)
                for i in range(6)]]
    # The fruit shelf's back panel, with a sign of fresh fruit over it.
    # (The board is at row 505, between x 750 and 1190.)
    panel = [rect(736, 400, 468, 120, WOOD_LIGHT, r=16, sw=LINE), rect(748, 412, 444, 96, None, r=10,
                                                                    stroke=WOOD, sw=3),
             rect(890, 346, 160, 60, CREAM, r=14, sw=LINE_SMALL),
             produce("apple", 930, 376, 40), produce("banana", 970, 376, 40), produce("pear", 1010, 376, 40)]
    # A poster of a clean, shining floor by the cabinet.
    poster = [rect(640, 430, 100, 120, WHITE, r=8, sw=LINE_SMALL), rect(650, 440, 80, 100, SKY_LIGHT, r=4,
                                                                        sw=LINE_FINE),
              *[poly(star_points(x, y, 10, 4), SUN, sw=LINE_FINE) for x, y in ((670, 470), (706, 500), (680, 520))]]
    # The cabinet's legs down to the floor (the cabinet, its own picture, spans x 830 to
    # 1030 and ends at row 705, its feet over the legs' tops).
    legs = [rect(844, 692, 18, floor_row + 8 - 692, WOOD_DARK, r=4, sw=LINE_FINE),
            rect(998, 692, 18, floor_row + 8 - 692, WOOD_DARK, r=4, sw=LINE_FINE),
            rect(836, 728, 188, 12, WOOD, r=5, sw=LINE_SMALL)]
    return svg(w, h, shop.shop_wall(w, h, 270, floor_row),
               shop.bunting(0, w, 282, 70),
               *door, *window, *poster, *panel, *legs)


@drawing("level5/floor.png")
def floor(w, h):
    return svg(w, h, shop.shop_floor(w, h, 50))


@drawing("level5/doorLight.png")
def door_light(w, h):
    # Through the open door: the morning street, bright with sun.
    return svg(w, h, rect(0, 0, w, h, SUN_LIGHT, stroke=None),
               circle(w - 36, 44, 22, SUN, stroke=None),
               *[line(w - 36 + 30 * math.cos(a), 44 + 30 * math.sin(a), w - 36 + 40 * math.cos(a),
                      44 + 40 * math.sin(a), stroke=SUN_DARK, sw=3) for a in [i * math.pi / 4 for i in range(8)]],
               ellipse(40, 70, 28, 10, WHITE, stroke=None),
               path("M0 150 Q40 130 80 148 Q120 132 %s 146 L%s %s L0 %s Z" % (f(w), f(w), f(h), f(h)), MINT_LIGHT,
                    stroke=None),
               path("M50 %s L60 160 L90 160 L100 %s Z" % (f(h), f(h)), CREAM_DARK, stroke=None),
               rect(0, 0, w, h, None, sw=LINE_SMALL))


@drawing("level5/door.png")
def door(w, h):
    # Hinged on the left; a round window, a knob on the right, a heart on its sign.
    return svg(w, h, rect(3, 3, w - 6, h - 6, CORAL, r=10, sw=LINE),
               rect(16, 110, w - 32, 50, CORAL_DARK, r=8, stroke=None, opacity=0.5),
               rect(16, 170, w - 32, 46, CORAL_DARK, r=8, stroke=None, opacity=0.5),
               circle(w / 2, 56, 34, SKY_LIGHT, sw=LINE_SMALL), line(w / 2, 22, w / 2, 90, stroke=WHITE, sw=4),
               shine(w / 2 - 12, 42, 8, 14, 0.6, 30),
               circle(w - 22, 130, 8, SUN, sw=LINE_SMALL),
               line(w / 2 - 20, 96, w / 2, 86, stroke=INK_SOFT, sw=2), line(w / 2 + 20, 96, w / 2, 86, stroke=INK_SOFT,
                                                                         sw=2),
               rect(w / 2 - 26, 96, 52, 30, WHITE, r=8, sw=LINE_FINE),
               path("M%s 120 C%s 112 %s 100 %s 106 C%s 100 %s 112 %s 120 Z" % (
                   f(w / 2), f(w / 2 - 12), f(w / 2 - 8), f(w / 2), f(w / 2 + 8), f(w / 2 + 12), f(w / 2)), PINK,
                   sw=1.5))


@drawing("level5/shelf.png", "level5/cabinetShelf.png")
def shelf(w, h):
    return svg(w, h, board(2, 2, w - 4, h - 4))


# ------------------------------------------------------------------ dust and the vacuum

def dust_ball(cx, cy, rx, ry, fill=DUST):
    puffs = [ellipse(cx + rx * 0.6 * math.cos(a), cy + ry * 0.45 * math.sin(a), rx * 0.5, ry * 0.55, fill,
                     sw=LINE_FINE) for a in (0.5, 1.8, 3.0, 4.2, 5.4)]
    return "\n".join(puffs + [ellipse(cx, cy, rx * 0.7, ry * 0.6, fill, stroke=None),
                              *[circle(cx + dx * rx, cy + dy * ry, 1.6, DUST_DARK, stroke=None)
                                for dx, dy in ((-0.3, -0.2), (0.2, 0.1), (0.4, -0.3), (-0.1, 0.3))]])


@drawing("level5/dirt.png")
def dirt(w, h):
    # Muddy footprints and smudges on the tiles.
    smudges = [ellipse(x, y, rx, ry, MUD, stroke=None, opacity=0.55) for x, y, rx, ry in
               ((50, 60, 40, 22), (130, 40, 50, 20), (200, 70, 44, 24), (110, 85, 30, 14))]
    steps = []
    for i, (x, y) in enumerate(((40, 30), (80, 50), (140, 28), (180, 52), (220, 30))):
        steps += [ellipse(x, y, 10, 7, MUD, stroke=None, opacity=0.8), circle(x + 11, y - 2, 4, MUD, stroke=None,
                                                                               opacity=0.8)]
    return svg(w, h, *smudges, *steps)


@drawing("level5/dust.png")
def dust(w, h):
    return svg(w, h, dust_ball(w / 2, h / 2, w / 2 - 4, h / 2 - 3))


@drawing("level5/vacuumDust.png")
def vacuum_dust(w, h):
    return svg(w, h, dust_ball(w / 2, h / 2, w / 2 - 3, h / 2 - 2))


@drawing("level5/dustFall.png")
def dust_fall(w, h):
    return svg(w, h, dust_ball(w / 2, h / 2 + 6, w / 2 - 3, h / 3),
               *[circle(x, y, 2.5, DUST_DARK, stroke=None) for x, y in ((10, 6), (24, 2), (32, 10))])


@drawing("level5/vacuum.png")
def vacuum(w, h):
    # A canister on wheels with a see-through dust box on the left (where its dust
    # shows when it is full) and the nozzle down at the right.
    return svg(w, h,
               path("M86 34 Q102 40 100 60 L100 76", None, stroke=INK, sw=8), path("M86 34 Q102 40 100 60 L100 76",
                                                                                    None, stroke=GREY, sw=4),
               rect(84, 72, 24, 12, PURPLE_DARK, r=4, sw=LINE_SMALL),
               rect(4, 10, 86, 64, PURPLE, r=22, sw=LINE),
               rect(12, 20, 58, 40, SKY_LIGHT, r=12, sw=LINE_SMALL, opacity=0.95),
               shine(24, 26, 8, 3, 0.8, 0),
               path("M30 10 Q48 -6 66 10", None, stroke=INK, sw=8),
               path("M30 10 Q48 -6 66 10", None, stroke=PURPLE_DARK, sw=4),
               circle(78, 40, 6, SUN, sw=LINE_FINE),
               circle(20, 78, 9, GREY_DARK, sw=LINE_SMALL), circle(72, 78, 9, GREY_DARK, sw=LINE_SMALL),
               circle(20, 78, 3, WHITE, stroke=None), circle(72, 78, 3, WHITE, stroke=None))


# ------------------------------------------------------------------ the fruits and the bin

for _name, _kind in FRUITS.items():
    DRAWINGS["level5/%sSpoil.png" % _name] = produce_picture(_kind, spoiled=True, fill=0.86)
    # In her hand: the spoiled one she has picked up to smell.
    DRAWINGS["fruits/%s.png" % _name] = produce_picture(_kind, spoiled=True, fill=0.92)


def rot_icon(cx, cy, s):
    """The bin's sign: a brown apple core with a fly, so it says "spoiled goes here"."""
    core = shop.mix(CREAM, shop.ROT, 0.3)
    return g(path("M-12 -26 Q-4 -18 -10 -6 Q-4 6 -12 22 L12 22 Q4 6 10 -6 Q4 -18 12 -26 Z", core, sw=LINE_FINE / s),
             ellipse(0, -26, 13, 5, shop.ROT, sw=LINE_FINE / s), ellipse(0, 22, 13, 5, shop.ROT, sw=LINE_FINE / s),
             path("M0 -30 L2 -38", None, stroke=shop.STEM, sw=3 / s), shop.fly(22, -24, 1 / s, buzz=False),
             transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


@drawing("level5/binBack.png")
def bin_back(w, h):
    # Up to its box's top, where the lid rests on it (the lid's own box starts just above).
    return svg(w, h, rect(8, 2, w - 16, h - 6, BIN_DARK, r=10, sw=LINE),
               ellipse(w / 2, 11, w / 2 - 10, 7, "#3d5e50", sw=LINE_SMALL))


@drawing("level5/binFront.png")
def bin_front(w, h):
    body = poly([(6, 4), (w - 6, 4), (w - 14, h - 4), (14, h - 4)], BIN, sw=LINE)
    return svg(w, h, body, rect(4, 2, w - 8, 12, BIN_DARK, r=5, sw=LINE_SMALL),
               *[line(x, 22, x + (x - w / 2) * 0.08, h - 12, stroke=BIN_DARK, sw=3) for x in (22, w - 22)],
               circle(w / 2, h / 2 + 6, 24, CREAM, sw=LINE_SMALL),
               rot_icon(w / 2 - 2, h / 2 + 8, 0.62))


@drawing("level5/binLid.png")
def bin_lid(w, h):
    return svg(w, h, rect(2, 3, w - 4, h - 4.5, BIN_DARK, r=6, sw=LINE_SMALL),
               rect(w / 2 - 12, 0, 24, 6, GREY_DARK, r=3, sw=LINE_FINE))


# ------------------------------------------------------------------ water, sponge and bucket

def puddle(w, h, fill, dark):
    return "\n".join([
        path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(w * 0.08), f(h * 0.55), f(w * 0.02), f(h * 0.1), f(w * 0.45), f(h * 0.02), f(w * 0.6), f(h * 0.15),
            f(w * 0.85), f(h * 0.0), f(w * 1.0), f(h * 0.45), f(w * 0.9), f(h * 0.75), f(w * 0.7), f(h * 1.05),
            f(w * 0.2), f(h * 1.0), f(w * 0.08), f(h * 0.55)), fill, stroke=dark, sw=LINE_SMALL),
        ellipse(w * 0.3, h * 0.35, w * 0.1, h * 0.08, WHITE, stroke=None, opacity=0.8),
        ellipse(w * 0.7, h * 0.6, w * 0.05, h * 0.06, WHITE, stroke=None, opacity=0.7)])


@drawing("level5/water0.png")
def water0(w, h):
    return svg(w, h, puddle(w, h, PUDDLE, SKY))


@drawing("level5/water1.png")
def water1(w, h):
    return svg(w, h, g(puddle(w - 40, h - 10, SKY_LIGHT, SKY), transform="translate(20 5)"))


def sponge_art(w, h):
    return "\n".join([rect(4, h * 0.42, w - 8, h * 0.52, SPONGE, r=10, sw=LINE_SMALL),
                      rect(4, 4, w - 8, h * 0.42, MINT, r=8, sw=LINE_SMALL),
                      *[circle(x, y, 3, SUN_DARK, stroke=None, opacity=0.6) for x, y in
                        ((w * 0.2, h * 0.62), (w * 0.45, h * 0.78), (w * 0.7, h * 0.6), (w * 0.85, h * 0.8),
                         (w * 0.32, h * 0.85))],
                      shine(w * 0.3, h * 0.16, w * 0.14, 3, 0.5, 0)])


@drawing("level5/sponge.png", "level5/binSponge.png")
def sponge(w, h):
    return svg(w, h, sponge_art(w, h))


@drawing("level5/bucket.png")
def bucket(w, h):
    return svg(w, h,
               path("M12 22 Q45 -14 78 22", None, stroke=INK, sw=7), path("M12 22 Q45 -14 78 22", None, stroke=GREY,
                                                                           sw=3.5),
               poly([(6, 20), (84, 20), (74, h - 3), (16, h - 3)], PURPLE, sw=LINE),
               ellipse(45, 21, 38, 7, SKY_LIGHT, sw=LINE_SMALL),
               path("M14 21 Q24 17 34 21 Q44 25 54 21 Q64 17 76 21", None, stroke=WHITE, sw=2.5),
               rect(12, 40, 66, 7, PURPLE_DARK, stroke=None, opacity=0.6), shine(20, 36, 4, 9, 0.5, 10))


@drawing("level5/splash.png")
def splash(w, h):
    drops = [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x), f(y - 6), f(x + 4), f(y), f(x), f(y + 4), f(x - 4),
                                                         f(y), f(x), f(y - 6)), SKY_LIGHT, stroke=SKY_DARK, sw=1.5)
             for x, y in ((8, 14), (20, 8), (35, 5), (50, 8), (62, 14))]
    return svg(w, h, *drops)


# ------------------------------------------------------------------ the cleaning cabinet

@drawing("level5/cabinet.png")
def cabinet(w, h):
    # Two doors and, on them, what is inside: a spray and a sparkle.
    return svg(w, h, rect(4, 4, w - 8, h - 14, WOOD_LIGHT, r=12, sw=LINE),
               rect(14, 14, w / 2 - 18, h - 34, WOOD, r=8, sw=LINE_SMALL),
               rect(w / 2 + 4, 14, w / 2 - 18, h - 34, WOOD, r=8, sw=LINE_SMALL),
               circle(w / 2 - 12, h / 2, 5, SUN, sw=LINE_FINE), circle(w / 2 + 12, h / 2, 5, SUN, sw=LINE_FINE),
               rect(14, h - 14, 18, 10, WOOD_DARK, r=3, sw=LINE_FINE), rect(w - 32, h - 14, 18, 10, WOOD_DARK, r=3,
                                                                          sw=LINE_FINE),
               g(spray_art(0.36), transform="translate(34 26)"),
               poly(star_points(w - 52, h / 2 - 6, 18, 7), WHITE, sw=LINE_FINE),
               poly(star_points(w - 32, h / 2 + 20, 9, 4), WHITE, sw=LINE_FINE))


@drawing("level5/cabinetInside.png")
def cabinet_inside(w, h):
    # Rows are 640 - y on screen (the panel's top 200 rows are below the screen).
    planks = [line(x, 0, x, h, stroke=WOOD, sw=3) for x in range(80, w, 120)]
    # The sponge waits on the bottom board (y 30).
    return svg(w, h, rect(0, 0, w, h, WOOD_LIGHT, stroke=None), *planks,
               rect(20, 20, w - 40, h - 40, None, r=20, stroke=WOOD_DARK, sw=8),
               board(28, 606, w - 56, 22))


def spray_art(s):
    """A spray bottle, nozzle to the right, drawn for 60 x 110 at scale s."""
    return g(rect(16, 40, 30, 66, SKY, r=10, sw=LINE_SMALL / s),
             rect(20, 58, 22, 30, WHITE, r=4, sw=LINE_FINE / s), poly(star_points(31, 73, 8, 3.5), SKY, stroke=None),
             rect(22, 26, 18, 16, PINK, r=3, sw=LINE_SMALL / s),
             path("M18 10 L50 10 L56 16 L50 22 L18 22 Z", PINK, sw=LINE_SMALL / s),
             path("M24 22 L18 38", None, stroke=PINK_DARK, sw=5 / s),
             shine(24, 52, 3, 8, 0.5, 0),
             transform="scale(%s)" % f(s))


@drawing("level5/spray.png")
def spray(w, h):
    return svg(w, h, g(spray_art(1), transform="scale(%s %s)" % (f(w / 60.0), f(h / 110.0))))


@drawing("level5/mist.png")
def mist(w, h):
    rng = [(0.1, 0.5), (0.2, 0.3), (0.28, 0.7), (0.4, 0.45), (0.5, 0.2), (0.55, 0.75), (0.65, 0.5), (0.75, 0.3),
           (0.82, 0.65), (0.9, 0.45), (0.35, 0.15), (0.6, 0.9), (0.45, 0.6), (0.72, 0.12)]
    return svg(w, h, ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, WHITE, stroke=None, opacity=0.55),
               *[circle(w * x, h * y, 4 + (i % 3) * 2, SKY_LIGHT, stroke=SKY, sw=1.2) for i, (x, y) in enumerate(rng)],
               *[poly(star_points(w * x, h * y, 7, 3), WHITE, stroke=SKY, sw=1) for x, y in ((0.3, 0.4), (0.7, 0.7))])


def germ(cx, cy, r, fill=GERM, dark=GERM_DARK):
    """A grumpy little germ: a spiky blob with a frown."""
    spikes = [circle(cx + r * 1.05 * math.cos(a), cy + r * 1.05 * math.sin(a), r * 0.22, dark, stroke=None)
              for a in [i * math.pi / 4 + 0.3 for i in range(8)]]
    return "\n".join(spikes + [
        circle(cx, cy, r, fill, stroke=INK, sw=LINE_FINE),
        circle(cx - r * 0.35, cy - r * 0.15, r * 0.2, WHITE, stroke=None),
        circle(cx + r * 0.35, cy - r * 0.15, r * 0.2, WHITE, stroke=None),
        circle(cx - r * 0.32, cy - r * 0.1, r * 0.1, INK, stroke=None),
        circle(cx + r * 0.38, cy - r * 0.1, r * 0.1, INK, stroke=None),
        line(cx - r * 0.55, cy - r * 0.45, cx - r * 0.15, cy - r * 0.32, stroke=INK, sw=1.5),
        line(cx + r * 0.55, cy - r * 0.45, cx + r * 0.15, cy - r * 0.32, stroke=INK, sw=1.5),
        path("M%s %s Q%s %s %s %s" % (f(cx - r * 0.3), f(cy + r * 0.45), f(cx), f(cy + r * 0.25), f(cx + r * 0.3),
                                      f(cy + r * 0.45)), None, stroke=INK, sw=1.5)])


@drawing("level5/germs0.png")
def germs0(w, h):
    return svg(w, h, germ(w * 0.3, h * 0.55, 18), germ(w * 0.7, h * 0.4, 15, "#b4dc5a", GERM_DARK),
               germ(w * 0.58, h * 0.78, 10))


@drawing("level5/germs1.png")
def germs1(w, h):
    return svg(w, h, germ(w * 0.35, h * 0.5, 15), germ(w * 0.72, h * 0.58, 11, "#b4dc5a", GERM_DARK))


@drawing("level5/germAir.png")
def germ_air(w, h):
    return svg(w, h, germ(w / 2, h / 2, w / 2 - 8))


@drawing("level5/bin.png")
def cabinet_bin(w, h):
    # The shop's waste bins, kept in the cabinet to be washed.
    return svg(w, h, poly([(14, 26), (w - 14, 26), (w - 24, h - 4), (24, h - 4)], SKY, sw=LINE),
               rect(8, 14, w - 16, 18, SKY_DARK, r=8, sw=LINE_SMALL),
               rect(w / 2 - 16, 4, 32, 14, SKY_DARK, r=6, sw=LINE_SMALL),
               *[line(x, 44, x + (x - w / 2) * 0.1, h - 16, stroke=SKY_DARK, sw=4) for x in (34, w / 2, w - 34)],
               shine(30, 50, 4, 14, 0.5, 5))


# ------------------------------------------------------------------ the hands

@drawing("level5/hand.png")
def hand_down(w, h):
    return hand_picture(w, h, 180)


@drawing("level5/handLeft.png")
def hand_left(w, h):
    return hand_picture(w, h, -90)


# ------------------------------------------------------------------ the shop girl (levels 5 and 9)

DRAWINGS["shopGirl/face.png"] = shop.girl_face
DRAWINGS["shopGirl/hair.png"] = shop.girl_crown
DRAWINGS["shopGirl/eye.png"] = shop.bead_eye
DRAWINGS["shopGirl/mouth.png"] = shop.smile
DRAWINGS["shopGirl/body.png"] = shop.shop_body
DRAWINGS["shopGirl/hand.png"] = shop.hand


@drawing("shopGirl/rightArm.png")
def right_arm(w, h):
    # Runs from the hand (left) to the shoulder (right): the sleeve is on the right.
    return shop.arm(w, h, sleeve_first=False)


@drawing("shopGirl/leftArm.png")
def left_arm(w, h):
    return shop.arm(w, h)
