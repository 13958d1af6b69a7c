#!/usr/bin/env python3
"""Writes silent placeholder sounds, so that a run of the placeholder pack finds every
sound it plays.

    tools/placeholder_sounds.py          # writes the files that do not exist yet
    tools/placeholder_sounds.py --check  # exits 1 when one is missing

Each .mp3 is a real MPEG-1 Layer III stream (a few silent mono frames, 44.1 kHz,
128 kbit/s), so any MP3 decoder accepts it; each .wav is a short silent PCM file. Real sounds dropped in place are never
overwritten. Names are relative to assets/sounds/, which the game finds both as
"sounds/..." (from the asset root) and through the "sounds" search path.
"""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUNDS = os.path.join(ROOT, "assets", "sounds")

# Played by every level and popup.
SHARED = [
    "completion.mp3",
    "congratulation.mp3",
    "congratulation2.mp3",
    "popup-come.mp3",
    "selection.mp3",
] + ["expressions/%d.mp3" % n for n in range(13)]

# Level 1: waking up and breakfast.
LEVEL1 = ["girl-awake-up/" + f for f in [
    "alarm-clock.mp3",
    "dryer.mp3",
    "drink.mp3",
    "expressions0.mp3",
    "food-dragged.mp3",
    "girl-eating.mp3",
    "plates-dragged.mp3",
    "water-through-on-face.mp3",
    "speaking/dryer.mp3",
    "speaking/juice-taste.mp3",
    "speaking/start.mp3",
    "speaking/when-dragged-juice.mp3",
    "speaking/when-drop-water-on-girl.mp3",
    "speaking/when-girl-wake-up.mp3",
    "speaking/when-plates-dragged.mp3",
    "speaking/while-eating-food1.mp3",
    "speaking/while-eating-food2.mp3",
]]

# Level 2: the spa.
LEVEL2 = ["spa-scene/" + f for f in [
    "design-apply.mp3",
    "hand-shower.wav",
    "scissor-loop.mp3",
    "shower.mp3",
    "soap.mp3",
    "towel.mp3",
    "speaking/needle-use.mp3",
    "speaking/soap.mp3",
    "speaking/start.mp3",
    "speaking/when-strip-colour-change.mp3",
    "speaking/while-having-new-hairstyle.mp3",
]]

# Level 6: stocking the shelves.
LEVEL6 = [
    "arranging-items/customer-pick-item.mp3",
    "arranging-items/speaking/start.mp3",
    "items-picking/items-dragged.mp3",
    "popUp/popups (3).mp3",
] + ["arranging-items/speaking/%d.mp3" % n for n in range(8)]
# Level 5: cleaning the shop.
LEVEL5 = ["Cleaning-scene/" + f for f in [
    "cleaning-brush.mp3",
    "cleaning-with-sponge.mp3",
    "hand-shower.wav",
    "item-put-in-bin.mp3",
    "new-item-come.mp3",
    "vaccume-cleaning.mp3",
    "when-girl-smell-item.mp3",
    "speaking/start.mp3",
    "speaking/water-clean.mp3",
    "speaking/when-cleaning-floor.mp3",
    "speaking/when-dirty-items-droped-in-basket (1).mp3",
    "speaking/when-dirty-items-droped-in-basket (2).mp3",
    "speaking/when-dirty-items-droped-in-basket (3).mp3",
]]

# Level 7: the customer's shopping and the till.
LEVEL7 = [
    "popUp/popups (2).mp3",
    "arranging-items/customer-pick-item.mp3",
    "sleeping-scene/blanket-drag.mp3",
] + ["arranging-items/speaking/%d.mp3" % n for n in (0, 1, 2, 4, 5, 6, 7)] + ["customer-purchasing/" + f for f in [
    "item-dragged-in-basket.mp3",
    "while-check.mp3",
    "whule-weight.mp3",
    "speaking/payment-now.mp3",
    "speaking/price-tag.mp3",
    "speaking/scanning-time.mp3",
    "speaking/start.mp3",
] + ["speaking/pick-items-which-is-purchsed (%d).mp3" % n for n in range(1, 5)]]

# Level 8: arranging goods on the shelf.
LEVEL8 = ["arranging-items/customer-pick-item.mp3", "arranging-items/speaking/start.mp3"] + \
    ["arranging-items/speaking/%d.mp3" % n for n in range(8)]

# Level 9: the snack counter. Its till's cash sound is ours; the others are named by the level's tasks.
LEVEL9 = ["spa-scene/speaking/water-add.mp3"] + ["restaurant-scene/" + f for f in [
    "cash-to-owner.mp3",
    "cheese-rub.mp3",
    "drag-pieces-of-veg.mp3",
    "eat2.mp3",
    "knife-cut.mp3",
    "oil-drop.mp3",
    "when-cutted-piece-show.mp3",
    "speaking/boy-eating-expression.mp3",
    "speaking/cheese-apply.mp3",
    "speaking/cut-bread-pieces.mp3",
    "speaking/girl-eating-expression.mp3",
    "speaking/oil-drop.mp3",
    "speaking/start.mp3",
    "speaking/when-burger-done.mp3",
] + ["speaking/payment-cins-dragged (%d).mp3" % n for n in (1, 2, 4)]]

# The splash and the main menu.
MENUS = [
    "allPubSounds/harbingale.mp3",
    "bg.mp3",
    "welcome.mp3",
]

# The photo, make-up (level 3) and dress-up (level 4).
BEAUTY = [
    "camera.mp3",
    "makeup/selection.mp3",
    "makeup/speaking/start.mp3",
    "dress-up/selection.mp3",
    "dress-up/speaking/start.mp3",
] + ["makeup/speaking/%d.mp3" % n for n in range(4)] + ["dress-up/speaking/%d.mp3" % n for n in range(7)]

# Level 10: closing the shop.
LEVEL10 = [
    "when-finalized.mp3",
    "popUp/popups (1).mp3",
    "hair-style/speaking/start.mp3",
] + ["closing-shop/" + f for f in [
    "board-colour-change.mp3",
    "button-turn-off.mp3",
    "cleaning-with-sponge.mp3",
    "correct key-finding.mp3",
    "gas-pump.mp3",
    "horn-colour-n-apply.mp3",
    "speaking/air-pump-used.mp3",
    "speaking/cleaning-with-sponge.mp3",
    "speaking/cycle-horn-changed (1).mp3",
    "speaking/start.mp3",
    "speaking/switch-off-lights.mp3",
    "speaking/when-find-right-key.mp3",
]]

ALL = SHARED + LEVEL1 + LEVEL2 + LEVEL5 + LEVEL6 + LEVEL7 + LEVEL8 + LEVEL9 + MENUS + BEAUTY + LEVEL10


def silent_mp3(frames=8):
    # Header: sync, MPEG-1, Layer III, no CRC | 128 kbit/s, 44.1 kHz, no padding | mono.
    # A zero side info and no main data decode to silence; 144 * 128000 / 44100 = 417 bytes a frame.
    frame = bytes([0xFF, 0xFB, 0x90, 0xC0]) + bytes(417 - 4)
    return frame * frames


def silent_wav(seconds=0.1, rate=22050):
    # RIFF/WAVE, PCM, mono, 16 bit; the samples are zero.
    data = bytes(2 * int(rate * seconds))
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, rate, rate * 2, 2, 16)
    return struct.pack("<4sI4s", b"RIFF", 4 + len(fmt) + 8 + len(data), b"WAVE") + fmt + \
        struct.pack("<4sI", b"data", len(data)) + data


def main():
    check = "--check" in sys.argv[1:]
    missing = [n for n in ALL if not os.path.exists(os.path.join(SOUNDS, n))]
    if check:
        if missing:
            print("missing sounds: " + ", ".join(missing))
            return 1
        return 0
    for name in missing:
        path = os.path.join(SOUNDS, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(silent_wav() if name.endswith(".wav") else silent_mp3())
    return 0


if __name__ == "__main__":
    sys.exit(main())
