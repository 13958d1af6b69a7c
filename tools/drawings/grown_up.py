"""The grown-up check's drawings: a card like the other popups, the words for the
parent (where the link goes, never the raw link), the button to hold with the track
its bar fills, Back, and the card that says a link could not be opened, with OK.
"""
from drawings.kit import *  # noqa: F401,F403 - the palette and the builders are the vocabulary here
from drawings.menus import card, icon_arrow, icon_check, icon_lock, word_button

DRAWINGS, drawing = drawings()

# Where the link goes, in the words the check shows (GrownUpCheck::wordsFor).
WHERE = {
    "grownUp/toPrivacy.png": "the privacy policy page",
    "grownUp/toMoreGames.png": "more games from Harbingale",
    "grownUp/toStoreGame.png": "this game in the app store",
    "grownUp/toWebPage.png": "a web page outside the game",
}


@drawing("grownUp/card.png")
def check_card(w, h):
    return svg(w, h, card(w, h, CREAM, SUN_LIGHT, r=40))


def badge(w, h, fill, dark, words, icon):
    return svg(w, h, rect(4, 8, w - 8, h - 10, dark, r=(h - 10) / 2, sw=LINE),
               rect(4, 4, w - 8, h - 14, fill, r=(h - 14) / 2, sw=LINE),
               icon, text(w / 2 + 22, h / 2 + 8, words, 30, WHITE, sw=6))


@drawing("grownUp/title.png")
def title(w, h):
    return badge(w, h, SUN, SUN_DARK, "Ask a grown-up", icon_lock(74, h / 2 - 4, 16, WHITE))


@drawing("grownUp/notOpened.png")
def not_opened(w, h):
    cross = "M%s %s L%s %s M%s %s L%s %s" % (f(62), f(h / 2 - 16), f(90), f(h / 2 + 8), f(90), f(h / 2 - 16), f(62),
                                              f(h / 2 + 8))
    return badge(w, h, CORAL, CORAL_DARK, "Could not open",
                 "\n".join([path(cross, None, stroke=INK, sw=12), path(cross, None, stroke=WHITE, sw=6)]))


def words(w, h, s, size, fill=INK_SOFT):
    return svg(w, h, text(w / 2, h / 2 + size * 0.36, s, size, fill, stroke=None))


@drawing("grownUp/prompt.png")
def prompt(w, h):
    return words(w, h, "Grown-ups: hold the button for 3 seconds to open", 19)


@drawing("grownUp/sorry.png")
def sorry(w, h):
    return words(w, h, "This computer could not open", 21)


def where(s):
    return lambda w, h: words(w, h, s, 27, PURPLE_DARK)


for _name, _words in WHERE.items():
    DRAWINGS[_name] = where(_words)


@drawing("grownUp/hold.png")
def hold(w, h):
    # A finger pressing, the word, and the track the bar fills from the left (the bar
    # sits 24 px above the button's bottom, from x 32).
    finger = "\n".join([rect(44, 18, 16, 34, WHITE, r=8, sw=LINE_SMALL),
                        rect(36, 36, 34, 26, WHITE, r=10, sw=LINE_SMALL),
                        circle(52, 14, 6, SUN_LIGHT, stroke=None, opacity=0.9)])
    return svg(w, h, pill(4, 4, w - 8, h - 8, MINT, MINT_DARK), finger,
               text(w / 2 + 26, 50, "Hold", 34, WHITE, sw=6),
               rect(26, h - 34, w - 52, 20, MINT_DARK, r=10, sw=LINE_SMALL),
               *[circle(32 + (w - 64) * i / 3, h - 24, 2.5, MINT_LIGHT, stroke=None) for i in (1, 2)])


@drawing("grownUp/holdBar.png")
def hold_bar(w, h):
    return svg(w, h, rect(1, 1, w - 2, h - 2, SUN, r=(h - 2) / 2, stroke=None),
               rect(6, 3, w - 12, 3, WHITE, r=1.5, stroke=None, opacity=0.6))


@drawing("grownUp/back.png")
def back(w, h):
    return word_button(w, h, CORAL, CORAL_DARK, g(icon_arrow(0, 0, 13), transform="translate(44 %s) rotate(180)"
                                                  % f(h / 2 - 3)), "Back", 28, 118)


@drawing("grownUp/ok.png")
def ok(w, h):
    return word_button(w, h, MINT, MINT_DARK, icon_check(48, h / 2 - 3, 16), "OK", 30, 118)
