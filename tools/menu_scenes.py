#!/usr/bin/env python3
"""Writes the scenes of the screens around play: the maker's logo, the main
menu (its artwork, the girl, the title and its two buttons), the level map and the
start-up promotion popup.

    tools/menu_scenes.py            # rewrites the files below and merges pictures.json
    tools/menu_scenes.py --check    # exits 1 when the files on disk are stale

Every scene root spans the 960 x 640 design space and is placed at its centre, so a
position written here is where it shows, and a node's box is in screen space when its
parent is the root. Timelines run at 60 frames a second.
"""
import sys

from drawings.menus import selection_hand_tip
from scenegen import anim, group, key, run, sprite, track

PICTURES = {
    # The frame's hint over every level (frame/hint.cpp).
    "handHint.png": [48, 72, "#ffdcc6"],
    # The grown-up check (bridge/grown_up_check.cpp) stands over any scene.
    "grownUp/card.png": [620, 420, "#fff6e6"],
    "grownUp/title.png": [480, 64, "#ffd45c"],
    "grownUp/notOpened.png": [480, 64, "#ff7169"],
    "grownUp/prompt.png": [560, 34, "#fff6e6"],
    "grownUp/sorry.png": [560, 34, "#fff6e6"],
    "grownUp/toPrivacy.png": [560, 40, "#fff6e6"],
    "grownUp/toMoreGames.png": [560, 40, "#fff6e6"],
    "grownUp/toStoreGame.png": [560, 40, "#fff6e6"],
    "grownUp/toWebPage.png": [560, 40, "#fff6e6"],
    "grownUp/checkCard.png": [720, 600, "#fff6e6"],
    **{"grownUp/en/word%d.png" % d: [180, 72, "#ffffff"] for d in range(10)},
    "grownUp/comma.png": [24, 60, "#fff6e6"],
    "grownUp/tick.png": [36, 36, "#5ccfa2"],
    **{"grownUp/key%d.png" % d: [80, 80, "#72c4f0"] for d in range(10)},
    "grownUp/back.png": [200, 70, "#ff7169"],
    "grownUp/ok.png": [200, 70, "#5ccfa2"],
    "splash/bg.png": [960, 640, "#fdfcdc"],
    "splash/logo.png": [420, 220, "#2f6fb5"],
    "splash/name.png": [360, 60, "#1d3557"],
    "menu/bg.png": [960, 640, "#fde2e4"],
    "menu/floor.png": [960, 80, "#e0c3a0"],
    "menu/counter.png": [330, 30, "#b08968"],
    "menu/cashMachine.png": [170, 140, "#6d6875"],
    "menu/bag0.png": [56, 80, "#ef476f"],
    "menu/bag1.png": [56, 80, "#ffd166"],
    "menu/bag2.png": [56, 80, "#06d6a0"],
    "menu/bag3.png": [56, 80, "#118ab2"],
    "menu/bag4.png": [56, 80, "#9b5de5"],
    "menu/title.png": [460, 110, "#ff6f91"],
    "menu/play.png": [230, 100, "#52b788"],
    "menu/moreGames.png": [200, 80, "#f4a261"],
    "menu/girlBody.png": [150, 220, "#f7aef8"],
    "menu/girlFace.png": [140, 140, "#ffddd2"],
    "menu/hair.png": [170, 60, "#6f4518"],
    "menu/eyes.png": [84, 26, "#ffffff"],
    "menu/lenz.png": [64, 14, "#3a0ca3"],
    "menu/mouth.png": [40, 10, "#d62828"],
    "selection/bg.png": [960, 640, "#caf0f8"],
    "selection/cloud.png": [200, 90, "#ffffff"],
    "selection/levelButton.png": [120, 90, "#0096c7"],
    **{"selection/level%d.png" % n: [120, 90, "#0096c7"] for n in range(1, 11)},
    "selection/hand.png": [50, 60, "#ffb703"],
    "selection/text.png": [420, 70, "#ffafcc"],
    "mainAd/ad.png": [560, 380, "#90e0ef"],
    "mainAd/cross.png": [56, 56, "#e63946"],
    "mainAd/newApps.png": [150, 150, "#cdb4db"],
    "mainAd/newFrame.png": [172, 186, "#ffc8dd"],
    "mainAd/privacy.png": [120, 44, "#adb5bd"],
    "mainAd/modal.png": [520, 340, "#ffffff"],
    "mainAd/link.png": [300, 44, "#4361ee"],
    "mainAd/ok.png": [140, 56, "#80ed99"],
}

# Where the menu's pieces sit; tests and the autoplay tour tap them at their centres.
PLAY_AT = [250, 90]
MORE_AT = [720, 90]
CASH_AT = [130, 300]
BAGS_X = [650, 710, 770, 830, 890]
BAGS_Y = 265
TITLE_AT = [480, 560]
GIRL_AT = [480, 60]  # the girl's main bone; her eyes end up near the screen's centre

# The level map: a path of ten buttons, left to right, then back right to left.
LEVEL_AT = [[130, 420], [305, 420], [480, 420], [655, 420], [830, 420],
            [830, 220], [655, 220], [480, 220], [305, 220], [130, 220]]


# ------------------------------------------------------------------ splash

def splash_file():
    root = {"name": "splashLandHarbingale", "size": [960, 640], "children": [
        sprite("splashBg", [480, 320], picture="splash/bg.png", z=-1),
        sprite("logo", [480, 370], picture="splash/logo.png", scale=0),
        sprite("makerName", [480, 200], picture="splash/name.png", opacity=0),
    ]}
    timeline = {"duration": 100, "animations": [anim("timeLineSN", 0, 100)], "tracks": [
        track("logo", "scale", key(0, 0, "backOut"), key(30, 1.1, "sineInOut"), key(40, 1)),
        track("logo", "rotation", key(40, 0, "sineInOut"), key(55, -4, "sineInOut"), key(70, 4, "sineInOut"),
              key(85, 0)),
        track("makerName", "opacity", key(0, 0), key(40, 0, "quadOut"), key(70, 255)),
    ]}
    return {"root": root, "timeline": timeline}


# ------------------------------------------------------------------ main menu

def girl_file():
    head = group("headBone", [0, 290], z=1, children=[
        sprite("hair", [0, 62], picture="menu/hair.png", z=-1),
        sprite("girlFace", [0, 0], picture="menu/girlFace.png"),
        sprite("eyeWhites", [0, 28], picture="menu/eyes.png", z=1),
        group("lenzBone", [0, 28], z=2, children=[sprite("lenz", [0, 0], picture="menu/lenz.png")]),
        sprite("mouth", [0, -40], picture="menu/mouth.png", z=1),
    ])
    main_bone = group("mainBone", GIRL_AT, children=[sprite("girlBody", [0, 110], picture="menu/girlBody.png"), head])
    root = group("girl", [0, 0], [main_bone])
    timeline = {"duration": 120, "animations": [anim("anim1", 0, 120)], "tracks": [
        track("headBone", "rotation", key(0, 0, "sineInOut"), key(30, 4, "sineInOut"), key(60, 0, "sineInOut"),
              key(90, -4, "sineInOut"), key(120, 0)),
        track("girlBody", "scale", key(0, 1, "sineInOut"), key(60, [1.03, 0.98], "sineInOut"), key(120, 1)),
    ]}
    return {"root": root, "timeline": timeline}


def title_file():
    root = sprite("title", [0, 0], picture="menu/title.png")
    timeline = {"duration": 110, "animations": [anim("anim1", 0, 60), anim("anim2", 70, 110)], "tracks": [
        track("title", "scale", key(0, 1, "sineInOut"), key(30, 1.04, "sineInOut"), key(60, 1, "constant"),
              key(70, 1, "quadOut"), key(80, 1.15, "sineInOut"), key(110, 1)),
        track("title", "rotation", key(70, 0, "sineInOut"), key(80, -6, "sineInOut"), key(95, 6, "sineInOut"),
              key(110, 0)),
    ]}
    return {"root": root, "timeline": timeline}


def button_file(name, picture, anim_tracks):
    root = sprite(name, [0, 0], picture=picture)
    timeline = {"duration": 60, "animations": [anim("anim", 0, 60)], "tracks": anim_tracks}
    return {"root": root, "timeline": timeline}


def play_file():
    return button_file("playBtn", "menu/play.png", [
        track("playBtn", "scale", key(0, 1, "sineInOut"), key(30, 1.08, "sineInOut"), key(60, 1))])


def more_games_file():
    return button_file("moreGames", "menu/moreGames.png", [
        track("moreGames", "rotation", key(0, 0, "sineInOut"), key(15, 3, "sineInOut"), key(45, -3, "sineInOut"),
              key(60, 0))])


def menu_file():
    bags = [sprite("bag%d" % i, [x, BAGS_Y], picture="menu/bag%d.png" % i, scale=0) for i, x in enumerate(BAGS_X)]
    root = {"name": "main", "size": [960, 640], "children": [
        sprite("menuBg", [480, 320], picture="menu/bg.png", z=-2),
        sprite("menuFloor", [480, 40], picture="menu/floor.png", z=-1),
        sprite("counter", [770, 215], picture="menu/counter.png"),
        sprite("cashMachine", CASH_AT, picture="menu/cashMachine.png", scale=0),
    ] + bags + [
        {"kind": "file", "name": "girl", "file": "girlSkeleton.csb", "position": [0, 0], "z": 1},
        {"kind": "file", "name": "title", "file": "title.csb", "position": TITLE_AT, "z": 2},
        {"kind": "file", "name": "playBtn", "file": "playBtn.csb", "position": PLAY_AT, "z": 2},
        {"kind": "file", "name": "moreGames", "file": "moreGames.csb", "position": MORE_AT, "z": 2},
    ]}
    tracks = []
    # itemCome: the bags and the cash machine pop in one after the other.
    for i in range(5):
        s = 6 + 6 * i
        tracks.append(track("bag%d" % i, "scale", key(0, 0), key(s, 0, "backOut"), key(s + 12, 1)))
    tracks.append(track("cashMachine", "scale", key(0, 0, "backOut"), key(20, 1), key(100, 1, "sineInOut"),
                        key(112, 1.15, "sineInOut"), key(126, 0.95, "sineInOut"), key(140, 1)))
    # bagAnim: the bags rock.
    for i in range(5):
        tracks.append(track("bag%d" % i, "rotation", key(50, 0, "sineInOut"), key(60, -10, "sineInOut"),
                            key(70, 10, "sineInOut"), key(80, -5, "sineInOut"), key(90, 0)))
    timeline = {"duration": 140, "animations": [anim("itemCome", 0, 40), anim("bagAnim", 50, 90),
                                                 anim("cashMachineAnim", 100, 140)], "tracks": tracks}
    return {"root": root, "timeline": timeline}


# ------------------------------------------------------------------ level selection

# Where the map's hand (anchored at its fingertip) points: on the button, up and to
# the right of its middle, over the level's picture.
HAND_ON_BUTTON = [22, 26]


def selection_file():
    buttons, hands = [], []
    for i, (x, y) in enumerate(LEVEL_AT):
        buttons.append({"kind": "button", "name": "Button_%d" % i, "position": [x, y],
                        "normal": "selection/level%d.png" % (i + 1), "pressed": "selection/level%d.png" % (i + 1)})
        hands.append(sprite("handP%d" % (i + 1), [x + HAND_ON_BUTTON[0], y + HAND_ON_BUTTON[1]],
                            picture="selection/hand.png", anchor=selection_hand_tip(*PICTURES["selection/hand.png"][:2]),
                            visible=False, z=2))
    root = {"name": "selection", "size": [960, 640], "children": [
        sprite("selectionBg", [480, 320], picture="selection/bg.png", z=-3),
        sprite("cloud1", [160, 175], picture="selection/cloud.png", z=-2),
        sprite("clou2", [800, 345.72], picture="selection/cloud.png", z=-2),
        group("bg", [0, 0], buttons + hands, size=[960, 640]),
        sprite("selectText", [480, 585], picture="selection/text.png", z=1),
    ]}
    tracks = [track("selection", "scale", key(0, 1.3, "quadOut"), key(40, 1)),
              track("selectText", "scale", key(50, 1, "sineInOut"), key(80, 1.1, "sineInOut"), key(110, 1))]
    for i, (x, y) in enumerate(LEVEL_AT):
        hx, hy = x + HAND_ON_BUTTON[0], y + HAND_ON_BUTTON[1]
        tracks.append(track("handP%d" % (i + 1), "position", key(50, [hx, hy], "sineInOut"),
                            key(80, [hx - 8, hy - 12], "sineInOut"), key(110, [hx, hy])))
    timeline = {"duration": 110, "animations": [anim("zoomOut", 0, 40), anim("textAnim", 50, 110)],
                "tracks": tracks}
    return {"root": root, "timeline": timeline}


# ------------------------------------------------------------------ start-up popup

def main_ad_file():
    ad = sprite("ad", [480, 330], picture="mainAd/ad.png", opacity=0, scale=0.5, children=[
        sprite("cross", [535, 355], picture="mainAd/cross.png", z=2),
    ])
    new_img = sprite("newImg", [880, 540], picture="mainAd/newApps.png", visible=False, opacity=0, children=[
        sprite("newAppImages", [75, 85], picture="mainAd/newFrame.png", z=-1),
    ])
    privacy = sprite("privacyBtn", [70, 30], picture="mainAd/privacy.png")
    modal = sprite("modal", [480, 340], picture="mainAd/modal.png", scale=0, children=[
        sprite("link", [260, 140], picture="mainAd/link.png", visible=False),
        sprite("btnOk", [260, 52], picture="mainAd/ok.png"),
        sprite("cross", [495, 315], picture="mainAd/cross.png", z=2),
    ])
    root = {"name": "mainAd", "size": [960, 640], "children": [ad, new_img, privacy, modal]}
    timeline = {"duration": 110, "animations": [
        anim("adIncoming", 0, 20), anim("adOutGoing", 30, 50),
        anim("policyInComing", 60, 80), anim("policyOutGoing", 90, 110)], "tracks": [
        track("ad", "opacity", key(0, 0, "quadOut"), key(20, 255, "constant"), key(30, 255, "quadIn"), key(50, 0)),
        track("ad", "scale", key(0, 0.5, "backOut"), key(20, 1, "constant"), key(30, 1, "quadIn"), key(50, 0.5)),
        track("modal", "scale", key(60, 0, "backOut"), key(80, 1, "constant"), key(90, 1, "quadIn"), key(110, 0)),
    ]}
    return {"root": root, "timeline": timeline}


# ------------------------------------------------------------------ output

def main():
    outputs = {
        "splashLandHarbingale.csb": splash_file(),
        "main.csb": menu_file(),
        "girlSkeleton.csb": girl_file(),
        "title.csb": title_file(),
        "playBtn.csb": play_file(),
        "moreGames.csb": more_games_file(),
        "selection.csb": selection_file(),
        "mainAd.csb": main_ad_file(),
    }
    return run(outputs, PICTURES)


if __name__ == "__main__":
    sys.exit(main())
