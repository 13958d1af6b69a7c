"""The drawing kit of our art: the palette, the outline widths and small SVG builders.
Every picture is written with these, so that the whole game keeps one flat look
(docs/art.md). Coordinates are SVG's: origin top-left, y down; a picture's size is
the size the scene files give it.
"""
import math

# ------------------------------------------------------------------ palette

INK = "#4a3358"        # every outline
INK_SOFT = "#7d6690"   # inner lines, closed eyes
WHITE = "#ffffff"
CREAM = "#fff6e6"
CREAM_DARK = "#f3e0c2"
SKIN = "#ffdcc6"
SKIN_SHADE = "#f5bea2"
CHEEK = "#ff9fb2"
HAIR = "#94502c"
HAIR_SHADE = "#733c20"
PINK = "#ff80aa"
PINK_LIGHT = "#ffc4d8"
PINK_DARK = "#e5578a"
MINT = "#5ccfa2"
MINT_LIGHT = "#b7efd6"
MINT_DARK = "#35a87c"
SKY = "#72c4f0"
SKY_LIGHT = "#cfeefd"
SKY_DARK = "#3d95cf"
SUN = "#ffd45c"
SUN_LIGHT = "#fff1b8"
SUN_DARK = "#f2a93b"
ORANGE = "#ff9f5a"
ORANGE_DARK = "#e57a35"
PURPLE = "#a98be2"
PURPLE_LIGHT = "#ddd1f8"
PURPLE_DARK = "#7b5cc4"
CORAL = "#ff7169"
CORAL_DARK = "#dd4d4a"
WOOD = "#dba36c"
WOOD_LIGHT = "#efc594"
WOOD_DARK = "#b37945"
GREY = "#b9b3c4"
GREY_DARK = "#8c8499"
WALL = "#fdeee4"

FONT = "Comfortaa"     # rounded and bold: the few words a player sees

# Outline widths: big pictures get the thick line, small parts a thinner one, so
# that the outline looks the same once everything is on screen.
LINE = 4
LINE_SMALL = 3
LINE_FINE = 2


def mix(colour, other, t):
    """`colour` moved a share `t` of the way to `other` (both #rrggbb)."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def drawings():
    """A module's table of drawings (picture name -> function of its size) and the
    decorator that fills it."""
    table = {}

    def drawing(*names):
        def add(fn):
            for n in names:
                table[n] = fn
            return fn
        return add
    return table, drawing


def f(v):
    """A number as SVG wants it: short, no trailing zeros."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(fill=None, stroke=INK, sw=LINE, opacity=None, extra=None):
    a = []
    a.append('fill="%s"' % (fill or "none"))
    if stroke and sw:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw)))
    if opacity is not None:
        a.append('opacity="%s"' % f(opacity))
    if extra:
        a.append(extra)
    return " ".join(a)


def svg(w, h, *parts):
    body = "\n".join(p for p in parts if p)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def g(*parts, transform=None, opacity=None):
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%s"' % f(opacity)
    return "<g%s>\n%s\n</g>" % (a, "\n".join(p for p in parts if p))


def clipped(name, shape, *parts):
    """Parts drawn only inside `shape` (an element without paint, e.g. a rect)."""
    return '<clipPath id="%s">%s</clipPath>\n<g clip-path="url(#%s)">\n%s\n</g>' % (
        name, shape, name, "\n".join(p for p in parts if p))


def rect(x, y, w, h, fill, r=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(r), attrs(fill, **kw))


def circle(cx, cy, r, fill, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(fill, **kw))


def ellipse(cx, cy, rx, ry, fill, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(fill, **kw))


def path(d, fill=None, **kw):
    return '<path d="%s" %s/>' % (d, attrs(fill, **kw))


def line(x1, y1, x2, y2, stroke=INK, sw=LINE, **kw):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke=stroke, sw=sw, **kw)


def poly(points, fill, closed=True, **kw):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points) + (" Z" if closed else "")
    return path(d, fill, **kw)


def text(x, y, s, size, fill=WHITE, stroke=INK, sw=None, anchor="middle", weight="bold", spacing=0):
    """Words drawn in the picture: a wide outline under the fill, so they read on
    any background."""
    sw = size * 0.16 if sw is None else sw
    common = 'x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="%s"%s' % (
        f(x), f(y), FONT, weight, f(size), anchor, ' letter-spacing="%s"' % f(spacing) if spacing else "")
    esc = s.replace("&", "&amp;").replace("<", "&lt;")
    out = []
    if stroke and sw:
        out.append('<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
                   % (common, stroke, stroke, f(sw), esc))
    out.append('<text %s fill="%s">%s</text>' % (common, fill, esc))
    return "\n".join(out)


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, fill, n=5, **kw):
    return poly(star_points(cx, cy, r_out, r_in, n), fill, **kw)


def shine(cx, cy, rx, ry, opacity=0.45, rotate=-20):
    """The white highlight every shiny thing carries on its upper left."""
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" transform="rotate(%s %s %s)"/>'
            % (f(cx), f(cy), f(rx), f(ry), WHITE, f(opacity), f(rotate), f(cx), f(cy)))


def shadow(cx, cy, rx, ry, opacity=0.18):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s"/>' % (
        f(cx), f(cy), f(rx), f(ry), INK, f(opacity))


def pill(x, y, w, h, fill, dark, sw=LINE):
    """A chunky button body: a darker lip under a rounded face, with a shine."""
    r = h / 2
    return "\n".join([
        rect(x, y + h * 0.08, w, h * 0.92, dark, r=r, sw=sw),
        rect(x, y, w, h * 0.88, fill, r=r, sw=sw),
        rect(x + r * 0.6, y + h * 0.12, w - r * 1.2, h * 0.22, WHITE, r=h * 0.11, stroke=None, opacity=0.4),
    ])


def round_button(size, fill, dark, icon, inset=None):
    """The frame's round buttons: a coin with a lip and a white icon in the middle."""
    m = LINE / 2 + 1 if inset is None else inset
    r = size / 2 - m
    c = size / 2
    return svg(size, size,
               circle(c, c + r * 0.08, r * 0.98, dark),
               circle(c, c - r * 0.03, r * 0.92, fill),
               shine(c - r * 0.35, c - r * 0.5, r * 0.38, r * 0.18, 0.5),
               icon)

