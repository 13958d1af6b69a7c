"""Level 7's sounds (the customer's shopping and the till): the popup of her first
request, goods dropping into the wire basket, the paper rustle of a packet or a tag
(the game asks for it by a blanket's file name), the checker's beep, the scale
settling, and the voice lines, the customer's and hers (lines.tsv). The shelf sounds it shares with level 6
("arranging-items/...") are made there. Made by tools/sounds.py on tools/soundkit.py.
"""
import voicekit
from soundkit import Recipe, hz


def popup_bell():
    # A bright doorbell-like ding-dong as her first bubble pops up.
    r = Recipe()
    pop = r.tone(0.1, "sine", "300:900", "q", 0.6)
    bells = [r.later(r.bell(0.6, hz(n), 0.35), 0.08 + 0.2 * i) for i, n in enumerate((16, 9))]
    r.finish(r.mix([pop] + bells), -6)
    return r


def into_basket():
    # Goods landing in the wire basket: a soft thump and a little metal rattle.
    r = Recipe()
    thump = r.tone(0.16, "sine", "220:90", "q", 0.8)
    rattle = [r.later(r.tone(0.08, "triangle", f_, "q", 0.18), d) for f_, d in ((2100, 0.03), (2650, 0.08),
                                                                                (1900, 0.13))]
    r.finish(r.mix([thump] + rattle), -6)
    return r


def rustle():
    # Paper: a packet lifted, a tag peeled off.
    r = Recipe()
    crinkle = r.noise(0.3, "whitenoise", ["highpass", 2200, "tremolo", 45, 85, "fade", "q", 0.02, 0.3, 0.15], 0.6)
    r.finish(crinkle, -8)
    return r


def checker_beep():
    # The price checker reading the code: beep-beep.
    r = Recipe()
    beeps = [r.later(r.tone(0.11, "square", 1760, "q", 0.25, extra=["lowpass", 4000]), d) for d in (0.0, 0.18)]
    r.finish(r.mix(beeps), -8)
    return r


def scale_settle():
    # The scale's plate dips with a boing, its needle ticks and it settles with a ding.
    r = Recipe()
    boing = r.tone(0.4, "sine", "180:120", "l", 0.6, extra=["tremolo", 12, 50])
    ticks = [r.later(r.tone(0.03, "square", 2400, "q", 0.12), d) for d in (0.25, 0.34, 0.43, 0.52)]
    ding = r.later(r.bell(0.5, hz(12), 0.35), 0.62)
    r.finish(r.mix([boing] + ticks + [ding]), -6)
    return r


def recipes():
    out = {
        "popUp/popups (2).mp3": popup_bell(),
        "customer-purchasing/item-dragged-in-basket.mp3": into_basket(),
        "sleeping-scene/blanket-drag.mp3": rustle(),
        "customer-purchasing/while-check.mp3": checker_beep(),
        "customer-purchasing/whule-weight.mp3": scale_settle(),
    }
    out.update(voicekit.recipes(__file__))  # the spoken lines of lines.tsv
    return out


# What the level plays: every sound it makes (tools/placeholder_sounds.py writes silent
# stand-ins), with the shelf sounds level 6 makes.
SOUNDS = sorted(recipes()) + ["arranging-items/customer-pick-item.mp3"] + [
    "arranging-items/speaking/%d.mp3" % n for n in (0, 1, 2, 4, 5, 6, 7)]
