#!/usr/bin/env python3
"""tools/voice_gaps.py on small traces over a pack of WAV lines of known lengths:
what cuts a line in (the next voice line, stop-all-effects) and what does not (the
idle loop's lines, other effects), and that an MP3's length is what lame decodes."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

SOURCE = os.environ.get("PV_SOURCE_DIR", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import voice_gaps  # noqa: E402

# WAVs, whatever their names say.
TOGETHER = ("sounds/closing-shop/speaking/start.mp3", "sounds/hair-style/speaking/start.mp3")
LINES = {"sounds/lvl/speaking/a.wav": 1.0, "sounds/lvl/speaking/b.wav": 1.0, "sounds/expressions/3.mp3": 2.0,
         "sounds/click.wav": 2.0, TOGETHER[0]: 1.0, TOGETHER[1]: 1.0}


def effect(t, name):
    return {"t": t, "f": 0, "ev": "effect", "file": name, "loop": False, "id": 1}


def stop(t):
    return {"t": t, "f": 0, "ev": "effects_stop_all"}


A, B, IDLE, CLICK = "sounds/lvl/speaking/a.wav", "lvl/speaking/b.wav", "expressions/3.mp3", "click.wav"


class VoiceGaps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pack = tempfile.mkdtemp()
        for name, seconds in LINES.items():
            path = os.path.join(cls.pack, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with wave.open(path, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(8000)
                w.writeframes(b"\0\0" * int(8000 * seconds))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.pack)

    def run_tool(self, events, *flags):
        with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as fh:
            fh.write("\n".join(json.dumps(e) for e in events) + "\n")
        try:
            r = subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "voice_gaps.py"), "--trace", fh.name,
                                "--assets", self.pack] + list(flags), capture_output=True, text=True)
        finally:
            os.unlink(fh.name)
        return r.returncode, r.stdout

    def test_what_cuts_a_line_in(self):
        cases = [
            ("the next voice line too soon", [effect(1, A), effect(1.5, B)], [A]),
            ("the next voice line after it ends", [effect(1, A), effect(2.5, B)], []),
            ("stop-all too soon", [effect(1, A), stop(1.9)], [A]),
            ("stop-all just before the line", [stop(1), effect(1, A), effect(2.1, B)], []),
            ("an idle line neither cuts nor is cut", [effect(1, A), effect(1.2, IDLE), effect(1.3, "sounds/" + IDLE),
                                                      effect(2.2, B)], []),
            ("another effect does not cut", [effect(1, A), effect(1.1, CLICK), effect(3, B)], []),
            ("a line's own file played again", [effect(1, B), effect(1.6, B)], [B]),
            ("nothing after the last line", [effect(1, A)], []),
        ]
        for name, events, overlapping in cases:
            with self.subTest(name):
                code, out = self.run_tool(events, "--check")
                self.assertEqual(code, 1 if overlapping else 0, out)
                said = [l.split()[4] for l in out.splitlines() if l.startswith("overlap:")]
                self.assertEqual(said, overlapping, out)

    def test_a_line_without_a_length_fails_the_check(self):
        code, out = self.run_tool([effect(1, "lvl/speaking/gone.mp3"), effect(5, A)], "--check")
        self.assertEqual((code, out), (1, "no length: lvl/speaking/gone.mp3 (missing or not a sound)\n"))

    def test_two_lines_the_design_starts_together_are_listed_not_failed(self):
        events = [effect(1, TOGETHER[0]), effect(1, TOGETHER[1]), effect(3, A)]
        self.assertEqual(self.run_tool(events, "--check"), (0, ""))
        self.assertIn("TOGETHER", self.run_tool(events)[1])
        # Not together: the first is talked over.
        events[1]["t"] = 1.5
        self.assertEqual(self.run_tool(events, "--check")[0], 1)

    def test_the_table_gives_each_lines_tightest_moment(self):
        code, out = self.run_tool([effect(1, A), effect(4, B), effect(10, A), effect(11.5, B)])
        self.assertEqual(code, 0)
        rows = [l.split() for l in out.splitlines()[1:-1]]
        self.assertEqual([(r[0], r[1], r[2], r[3]) for r in rows],
                         [("10.000", "1.50", "1.00", A), ("4.000", "6.00", "1.00", B)])
        code, out = self.run_tool([effect(1, A), effect(4, B), effect(10, A), effect(11.5, B)], "--all")
        self.assertEqual(len(out.splitlines()), 1 + 4 + 1)

    @unittest.skipUnless(shutil.which("lame"), "lame decodes the reference length")
    def test_an_mp3s_length_is_what_lame_decodes(self):
        for name in ("selection.mp3", "girl-awake-up/speaking/start.mp3", "bg.mp3"):
            with self.subTest(name):
                path = os.path.join(SOURCE, "assets", "sounds", name)
                with tempfile.TemporaryDirectory() as tmp:
                    out = os.path.join(tmp, "x.wav")
                    subprocess.run(["lame", "--quiet", "--decode", path, out], check=True)
                    with wave.open(out) as w:
                        decoded = w.getnframes() / w.getframerate()
                self.assertAlmostEqual(voice_gaps.sound_seconds(path), decoded, delta=0.002)


if __name__ == "__main__":
    unittest.main()
