"""The voice of tools/sounds.py: every spoken line of the pack, made from the table of
lines beside each sounds.py (lines.tsv: path, speaker, then the words in one column
per language) by Festival's HTS voice, put in its speaker's register and evened out.

A second language is one more column in the tables and one more entry in LANGUAGES.
"""
import csv
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Per language: the Festival voice that speaks it and the Debian package that has it.
LANGUAGES = {
    "en": {"voice": "cmu_us_slt_arctic_hts", "package": "festvox-us-slt-hts",
           "dir": "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts"},
}
LANGUAGE = "en"


class Register:
    """How a speaker sounds: the synthesiser's own speed (above 1 is faster) and a
    shift in semitones after synthesis that keeps the formants, so a higher voice
    stays a voice and not a sped-up tape."""

    def __init__(self, semitones, speed):
        self.semitones, self.speed = semitones, speed


SPEAKERS = {
    "girl": Register(4, 0.95),          # the girl of the day: young and bright, unhurried
    "customer": Register(-2, 0.95),     # the grown-up customers of the shop: lower and calm
    "snack-girl": Register(7, 1.05),    # the little girl eating at the snack counter
    "snack-boy": Register(1, 0.9),      # her brother: lower than both girls, slower
}

# Loudness every line is brought to (RMS over the spoken part, dBFS) and the ceiling
# its peaks keep below, so that no line is louder than another nor clips.
TARGET_RMS_DB = -19.0
PEAK_CEILING_DB = -1.0

RATE = "32000"  # the voice's own rate: no resampling on the way
# lame's options: a voice's bitrate, kept at that rate (left alone, lame would take 40 kbit/s
# down to 24 kHz, in frames too small for the tag that says its delay and padding).
LAME = ["-b", "40", "--resample", "32"]

# What each tool of the voice comes in, to name in the error when it is missing.
TOOLS = {"text2wave": "festival", "rubberband": "rubberband-cli", "sox": "sox", "lame": "lame"}

# A line that is to be heard after another that the game starts at the same moment:
# it waits, silent, for as long as the other one speaks.
FOLLOWS = {
    "hair-style/speaking/start.mp3": "closing-shop/speaking/start.mp3",
}
FOLLOW_GAP = 0.25


class Line:
    def __init__(self, path, speaker, words, folder):
        self.path, self.speaker, self.words, self.folder = path, speaker, words, folder

    @property
    def name(self):
        """The name relative to assets/sounds/, as the recipes know it."""
        return self.path[len("sounds/"):]

    @property
    def register(self):
        return SPEAKERS[self.speaker]


def read_table(path, language=LANGUAGE):
    """The lines of one table; a row with an unknown speaker or no words stops the run."""
    folder = os.path.relpath(os.path.dirname(path), ROOT)
    out = []
    with open(path, newline="") as fh:
        rows = list(csv.DictReader(fh, delimiter="\t"))
    for n, row in enumerate(rows, 2):
        where = "%s:%d" % (os.path.relpath(path, ROOT), n)
        if not row.get("path", "").startswith("sounds/"):
            raise SystemExit("voice: %s: the path must be the pack's, sounds/..." % where)
        if row.get("speaker") not in SPEAKERS:
            raise SystemExit("voice: %s: unknown speaker %r (known: %s)" % (where, row.get("speaker"),
                                                                           ", ".join(sorted(SPEAKERS))))
        words = (row.get(language) or "").strip()
        if not words:
            raise SystemExit("voice: %s: no words in %s" % (where, language))
        out.append(Line(row["path"], row["speaker"], words, folder))
    return out


def table_paths():
    """tools/lines.tsv (the lines every level shares) and each level folder's."""
    import level_folders
    paths = [os.path.join(ROOT, "tools", "lines.tsv")]
    for sub in level_folders.SUBSYSTEMS:
        base = os.path.join(ROOT, sub)
        for d in sorted(os.listdir(base)):
            p = os.path.join(base, d, "lines.tsv")
            if os.path.exists(p):
                paths.append(p)
    return paths


def all_lines():
    lines = [line for p in table_paths() for line in read_table(p)]
    seen = {}
    for line in lines:
        if line.path in seen:
            raise SystemExit("voice: %s is in both %s/lines.tsv and %s/lines.tsv"
                             % (line.path, seen[line.path].folder, line.folder))
        seen[line.path] = line
    return lines


def is_voice_file(name):
    """A voice file of the pack, by its name relative to assets/sounds/."""
    return "/speaking/" in "/" + name or re.fullmatch(r"expressions/\d+\.mp3", name) is not None


def _speak(steps, line, tag):
    """Steps that speak the line into <tag>.wav: synthesis at the speaker's speed, the
    register's formant-keeping shift, the silence trimmed, a gentle compressor, then
    cut from its silence and evened to the target loudness, with short fades at both ends."""
    voice = LANGUAGES[LANGUAGE]["voice"]
    reg = line.register
    steps.append(["write", tag + ".txt", (line.words + "\n").encode().hex()])
    steps.append(["text2wave", "-eval", "(voice_%s)" % voice,
                  "-eval", '(set! hts_engine_params (append hts_engine_params (list (list "-r" %s))))' % reg.speed,
                  tag + ".txt", "-o", tag + "-said.wav"])
    said = tag + "-said.wav"
    if reg.semitones:
        steps.append(["rubberband", "-q", "-3", "-F", "-p", str(reg.semitones), said, tag + "-shifted.wav"])
        said = tag + "-shifted.wav"
    steps.append(["sox", "-R", said, "-r", RATE, "-c", "1", "-b", "16", tag + "-shaped.wav",
                  "highpass", "70", "compand", "0.005,0.12", "6:-40,-40,-20,-14,0,-8", "-3", "-60", "0.005"])
    steps.append(["even", tag + "-shaped.wav", tag + "-even.wav", TARGET_RMS_DB, PEAK_CEILING_DB])
    steps.append(["sox", "-R", tag + "-even.wav", tag + ".wav", "fade", "t", "0.01", "-0", "0.02",
                  "pad", "0.02", "0.04"])


def recipe(line, by_path):
    from soundkit import Recipe
    r = Recipe()
    r.needs = TOOLS
    follows = FOLLOWS.get(line.name)
    _speak(r.steps, line, "line")
    if follows:
        # Silence as long as the line it follows, then this one.
        if "sounds/" + follows not in by_path:
            raise SystemExit("voice: %s follows %s, which no lines.tsv lists" % (line.path, follows))
        _speak(r.steps, by_path["sounds/" + follows], "first")
        r.steps.append(["after", "first.wav", "line.wav", "out.wav", FOLLOW_GAP])
        r.steps.append(["final", "out.wav"] + LAME)
    else:
        r.steps.append(["final", "line.wav"] + LAME)
    return r


def recipes(sounds_py):
    """name -> recipe of every line in the table beside a sounds.py (its folder's)."""
    folder = os.path.dirname(os.path.abspath(sounds_py))
    mine = read_table(os.path.join(folder, "lines.tsv"))
    by_path = {line.path: line for line in all_lines()}
    return {line.name: recipe(line, by_path) for line in mine}
