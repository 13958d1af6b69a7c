"""The background music of tools/sounds.py: a gentle piece in F major, written here as
notes, played by fluidsynth on Debian's TimGM6mb soundfont and looped without a seam.

Forty bars at 90 beats a minute (106.7 s before it repeats), in six sections that
change the tune and the instruments, so that a whole day of play (13 minutes, about
seven times round) does not wear it thin:

    intro  2 bars  harp and strings
    A      8 bars  music box over strings and bass
    B      8 bars  flute over harp
    A'     8 bars  vibraphone, a flute answering
    C      8 bars  the quiet middle, in D minor: celesta and harp
    A''    6 bars  music box, then the harp leads back to the start
"""
import struct

SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
# The package that brings it, for the message when it is missing.
SOUNDFONT_PACKAGE = "timgm6mb-soundfont"

BPM = 90
BEAT = 60.0 / BPM
TICKS = 480  # a beat

CHORDS = {"F": (65, 69, 72), "Dm": (62, 65, 69), "Bb": (58, 62, 65), "C": (60, 64, 67), "Am": (57, 60, 64),
          "Gm": (55, 58, 62)}

# Each section: its chords (one a bar, or two), then its tune as (note, beats); None rests.
A_CHORDS = ["F", "Dm", "Bb", "C", "F", "Am", ("Bb", "C"), "F"]
A_TUNE = [(72, 1.5), (74, 0.5), (72, 1), (69, 1), (70, 1), (69, 1), (65, 2),
          (67, 1), (70, 1), (74, 1.5), (72, 0.5), (70, 1), (69, 1), (67, 2),
          (72, 1.5), (74, 0.5), (72, 1), (77, 1), (76, 1), (72, 1), (69, 2),
          (70, 1), (74, 1), (72, 1), (67, 1), (65, 3), (None, 1)]
B_CHORDS = ["Bb", "C", "Am", "Dm", "Gm", "C", "F", "C"]
B_TUNE = [(74, 2), (72, 1), (70, 1), (72, 3), (67, 1), (69, 1), (72, 1), (76, 2), (74, 3), (None, 1),
          (70, 1), (74, 1), (79, 2), (77, 1), (76, 1), (72, 2), (76, 1), (77, 1), (81, 1), (77, 1),
          (76, 2), (74, 1), (72, 1)]
# A' answers each phrase of A with a held note of the flute.
A2_ANSWER = [(None, 2), (77, 2), (None, 2), (74, 2), (None, 2), (76, 2), (None, 2), (72, 2),
             (None, 2), (81, 2), (None, 2), (76, 2), (None, 2), (79, 2), (None, 2), (77, 2)]
C_CHORDS = ["Dm", "Am", "Bb", "F", "Gm", "Dm", "Bb", "C"]
C_TUNE = [(74, 2), (77, 2), (76, 4), (74, 2), (70, 2), (72, 4), (70, 2), (74, 2), (77, 2), (74, 2),
          (74, 1), (72, 1), (70, 1), (69, 1), (67, 3), (None, 1)]
END_CHORDS = ["F", "Am", ("Bb", "C"), "F", "Bb", "C"]
END_TUNE = A_TUNE[14:] + [(None, 8)]
INTRO_CHORDS = ["F", "Bb"]

# General MIDI programs.
MUSIC_BOX, CELESTA, VIBES, FLUTE, HARP, STRINGS, BASS = 10, 8, 11, 73, 46, 49, 32

# (name, chords, lead program or None, its tune, second voice or None, harp, bass)
SECTIONS = [
    ("intro", INTRO_CHORDS, None, [], None, True, False),
    ("A", A_CHORDS, MUSIC_BOX, A_TUNE, None, False, True),
    ("B", B_CHORDS, FLUTE, B_TUNE, None, True, True),
    ("A'", A_CHORDS, VIBES, A_TUNE, (FLUTE, A2_ANSWER), True, True),
    ("C", C_CHORDS, CELESTA, C_TUNE, None, True, False),
    ("A''", END_CHORDS, MUSIC_BOX, END_TUNE, None, True, True),
]
BARS = sum(len(s[1]) for s in SECTIONS)
SECONDS = BARS * 4 * BEAT

# The sustained voices sound louder than the plucked ones at the same velocity.
SOFTER = {FLUTE: 10, VIBES: 14}

LEAD, SECOND, ARP, PAD, LOW = 0, 1, 2, 3, 4
# Channel volume and reverb: the lead clear, the rest behind it.
MIX = {LEAD: (100, 70), SECOND: (70, 80), ARP: (72, 70), PAD: (58, 90), LOW: (80, 40)}


def _bar_chords(chords):
    """Each bar's chords as (chord, first beat, beats)."""
    out = []
    for c in chords:
        out.append([(c, 0, 4)] if isinstance(c, str) else [(c[0], 0, 2), (c[1], 2, 2)])
    return out


def notes():
    """Every note of the piece: (start beat, beats, channel, key, velocity), and each
    channel's program at each section's start as (beat, channel, program)."""
    out, programs = [], []
    bar0 = 0
    for name, chords, lead, tune, second, harp, bass in SECTIONS:
        at = bar0 * 4
        if lead is not None:
            programs.append((at, LEAD, lead))
            t = at
            for i, (key, beats) in enumerate(tune):
                if key is not None:
                    # A gentle lift on the first note of each bar, softer between.
                    accent = 8 if (t - at) % 4 == 0 else 0
                    out.append((t, beats * 0.95, LEAD, key + (12 if lead in (MUSIC_BOX, CELESTA) else 0),
                                52 + accent - (i % 3) * 2 - SOFTER.get(lead, 0)))
                t += beats
        if second:
            programs.append((at, SECOND, second[0]))
            t = at
            for key, beats in second[1]:
                if key is not None:
                    out.append((t, beats, SECOND, key, 44 - SOFTER.get(second[0], 0)))
                t += beats
        for b, bar in enumerate(_bar_chords(chords)):
            for chord, first, beats in bar:
                start = at + b * 4 + first
                root, third, fifth = CHORDS[chord]
                # Strings hold the chord, low and soft.
                for k in (root - 12, third - 12, fifth - 12):
                    out.append((start, beats, PAD, k, 36))
                if bass:
                    out.append((start, beats / 2, LOW, root - 24, 56))
                    out.append((start + beats / 2, beats / 2, LOW, fifth - 24, 46))
                else:
                    out.append((start, beats, LOW, root - 24, 40))
                if harp:
                    # Up and down the chord in eighths.
                    for j, k in enumerate((root - 12, fifth - 12, root, third, fifth, third, root, fifth - 12)):
                        if j < beats * 2:
                            out.append((start + j * 0.5, 1.5, ARP, k, 40 + (6 if j == 0 else 0)))
        bar0 += len(chords)
    programs += [(0, ARP, HARP), (0, PAD, STRINGS), (0, LOW, BASS)]
    return out, programs


def _vlq(n):
    out = [n & 0x7f]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7f))
        n >>= 7
    return bytes(reversed(out))


def midi(tail_seconds=4.0):
    """The piece as a standard MIDI file (format 0), with a last silent event
    `tail_seconds` after its end so the synthesiser lets the notes ring out."""
    ns, programs = notes()
    ev = []  # (tick, order, bytes): note-offs before note-ons at the same tick
    for ch, (volume, reverb) in MIX.items():
        ev += [(0, 0, bytes([0xb0 | ch, 7, volume])), (0, 0, bytes([0xb0 | ch, 91, reverb])),
               (0, 0, bytes([0xb0 | ch, 93, 0]))]
    for beat, ch, program in programs:
        ev.append((round(beat * TICKS), 1, bytes([0xc0 | ch, program])))
    for start, beats, ch, key, vel in ns:
        on, off = round(start * TICKS), round((start + beats) * TICKS)
        ev.append((on, 3, bytes([0x90 | ch, key, vel])))
        ev.append((off, 2, bytes([0x80 | ch, key, 0])))
    end = round((SECONDS + tail_seconds) / BEAT * TICKS)
    ev.append((end, 4, bytes([0xb0, 7, MIX[LEAD][0]])))
    ev.sort(key=lambda e: (e[0], e[1], e[2]))
    track = b"\x00\xff\x51\x03" + struct.pack(">I", round(BEAT * 1e6))[1:]
    last = 0
    for tick, _, data in ev:
        track += _vlq(tick - last) + data
        last = tick
    track += b"\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + b"MTrk" + struct.pack(">I", len(track)) + track


def background(recipe, level=-16, rate=()):
    """The steps that make the loop: render, fold the ringing tail back over the
    start (so the end flows into the beginning), mono, a dip where speech is
    understood (1-4 kHz) so the voice stands out, peak at `level` dB: its
    loudness some 11 dB under the voice lines'."""
    r = recipe
    r.steps.append(["write", "piece.mid", midi().hex()])
    r.steps.append(["fluidsynth", "-n", "-i", "-q", "-r", "44100", "-g", "0.5", "-o", "synth.cpu-cores=1",
                    "-F", "piece.wav", SOUNDFONT, "piece.mid"])
    body = r.sox(["piece.wav"], ["trim", 0, "%.6f" % SECONDS])
    tail = r.sox(["piece.wav"], ["trim", "%.6f" % SECONDS])
    looped = r.sox(["-m", "-v", "1", body, "-v", "1", tail], ["equalizer", 2200, "1.2q", -5])
    r.finish(looped, level, rate)
    return r
