"""The grown-up check's drawings: a card like the other popups, the words for the
parent (where the link goes, never the raw link), the challenge's digits written as
words (one picture a digit and a language), the keypad's ten keys, Back, and the card
that says a link could not be opened, with OK.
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

# The digits in words, a column a language; GrownUpCheck::kLanguage picks the
# column the game shows ("grownUp/en/word7.png").
LANGUAGES = ("en",)
DIGIT_WORDS = [
    ("zero",),
    ("one",),
    ("two",),
    ("three",),
    ("four",),
    ("five",),
    ("six",),
    ("seven",),
    ("eight",),
    ("nine",),
]


@drawing("grownUp/card.png")
def not_opened_card(w, h):
    return svg(w, h, card(w, h, CREAM, SUN_LIGHT, r=40))


@drawing("grownUp/checkCard.png")
def check_card(w, h):
    return svg(w, h, card(w, h, CREAM, SUN_LIGHT, r=44))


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
    return words(w, h, "Grown-ups: tap these numbers to open", 22)


@drawing("grownUp/sorry.png")
def sorry(w, h):
    return words(w, h, "This computer could not open", 21)


def where(s):
    return lambda w, h: words(w, h, s, 27, PURPLE_DARK)


for _name, _words in WHERE.items():
    DRAWINGS[_name] = where(_words)


def word(s):
    # Large and plain for a grown-up reading at arm's length: ink on a white slip.
    return lambda w, h: svg(w, h, rect(3, 5, w - 6, h - 8, CREAM_DARK, r=18, sw=LINE_SMALL),
                            rect(3, 3, w - 6, h - 10, WHITE, r=18, sw=LINE_SMALL),
                            text(w / 2, h / 2 + 13, s, 40, INK, stroke=None))


for _lang_at, _lang in enumerate(LANGUAGES):
    for _digit, _words in enumerate(DIGIT_WORDS):
        DRAWINGS["grownUp/%s/word%d.png" % (_lang, _digit)] = word(_words[_lang_at])


@drawing("grownUp/comma.png")
def comma(w, h):
    return svg(w, h, text(w / 2, h - 8, ",", 56, INK, stroke=None))


@drawing("grownUp/tick.png")
def tick(w, h):
    c = w / 2
    return svg(w, h, circle(c, c, c - 3, MINT, sw=LINE_SMALL), icon_check(c, c - 1, w * 0.32))


def key(digit):
    # A sky-blue key with a lip and a shine, its numeral in white.
    def draw(w, h):
        return svg(w, h, rect(4, 8, w - 8, h - 12, SKY_DARK, r=18, sw=LINE_SMALL),
                   rect(4, 4, w - 8, h - 14, SKY, r=18, sw=LINE_SMALL),
                   rect(16, 10, w - 32, 8, WHITE, r=4, stroke=None, opacity=0.45),
                   text(w / 2, h / 2 + 14, str(digit), 42, WHITE, sw=8))
    return draw


for _digit in range(10):
    DRAWINGS["grownUp/key%d.png" % _digit] = key(_digit)


@drawing("grownUp/back.png")
def back(w, h):
    return word_button(w, h, CORAL, CORAL_DARK, g(icon_arrow(0, 0, 13), transform="translate(44 %s) rotate(180)"
                                                  % f(h / 2 - 3)), "Back", 28, 118)


@drawing("grownUp/ok.png")
def ok(w, h):
    return word_button(w, h, MINT, MINT_DARK, icon_check(48, h / 2 - 3, 16), "OK", 30, 118)
