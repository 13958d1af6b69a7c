#!/usr/bin/env python3
"""The --check of tools/art.py and tools/sounds.py on a copy of the pack: fresh it
passes; each way a picture or a sound goes stale makes it fail and name the file.
And tools/coverage.py: a scene listed as drawn fails for a picture or a sound that
has gone back to a placeholder, and names it; the voice fails for a folder whose
files are not their words and for a line out of step with the others' loudness.
The voice's tables: every voice file has its line, and the synthesiser or the
recogniser missing is said with the package to install."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("PV_SOURCE_DIR", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def python_only(folder, names):
    # The Python and the tables of lines beside it.
    return [n for n in names if not n.endswith((".py", ".tsv")) and not os.path.isdir(os.path.join(folder, n))]


def append(path, data=b"x"):
    with open(path, "ab") as fh:
        fh.write(data)


class GeneratorChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.pristine = os.path.join(cls.tmp, "pristine")
        for d in ("tools", "art", "assets"):
            shutil.copytree(os.path.join(SOURCE, d), os.path.join(cls.pristine, d))
        # The level folders keep their drawings, sound recipes and lines beside their code: those come along.
        for d in ("levels", "beauty"):
            shutil.copytree(os.path.join(SOURCE, d), os.path.join(cls.pristine, d), ignore=python_only)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def setUp(self):
        self.root = os.path.join(self.tmp, self.id().rsplit(".", 1)[-1])
        shutil.copytree(self.pristine, self.root)

    def check(self, tool):
        r = subprocess.run([sys.executable, os.path.join(self.root, "tools", tool), "--check", "--root", self.root],
                           capture_output=True, text=True)
        return r.returncode, r.stdout

    def test_a_fresh_pack_passes(self):
        self.assertEqual(self.check("art.py"), (0, ""))
        self.assertEqual(self.check("sounds.py"), (0, ""))

    def test_stale_pictures_are_named(self):
        cases = [
            ("a PNG replaced by hand", lambda: append(self.path("assets/menu/play.png")), "menu/play.png"),
            ("a PNG not rendered", lambda: os.remove(self.path("assets/home.png")), "home.png"),
            ("a 2x PNG replaced by hand", lambda: append(self.path("assets/menu/play@2x.png")), "menu/play.png at 2x"),
            ("a 2x PNG not rendered", lambda: os.remove(self.path("assets/home@2x.png")), "home.png at 2x"),
            ("a 1x PNG where its 2x should be", lambda: shutil.copy(self.path("assets/next.png"),
                                                                    self.path("assets/next@2x.png")), "next.png at 2x"),
            ("an SVG edited by hand", lambda: append(self.path("art/levelUp/star.svg"), b"<!-- -->"),
             "levelUp/star.png"),
            ("a level's SVG edited by hand", lambda: append(self.path("art/level1/clock.svg"), b"<!-- -->"),
             "level1/clock.png"),
            ("a picture nobody draws any more", lambda: self.add_manifest_entry("old/gone.png"), "old/gone.png"),
            ("a placeholder resized under its drawing", lambda: self.resize_placeholder("next.png"), "next.png"),
        ]
        for what, spoil, name in cases:
            with self.subTest(what):
                shutil.rmtree(self.root)
                shutil.copytree(self.pristine, self.root)
                spoil()
                status, out = self.check("art.py")
                self.assertEqual(status, 1)
                self.assertIn(name, out)

    def test_stale_sounds_are_named(self):
        # A shared sound, and one a level folder's sounds.py makes.
        for name in ("selection.mp3", "girl-awake-up/alarm-clock.mp3"):
            with self.subTest(name):
                shutil.rmtree(self.root)
                shutil.copytree(self.pristine, self.root)
                append(self.path("assets/sounds/" + name))
                status, out = self.check("sounds.py")
                self.assertEqual(status, 1)
                self.assertIn(name, out)
                self.assertEqual(out.count("stale:"), 1)

    def test_placeholders_left_in_a_drawn_scene_are_named(self):
        self.assertEqual(self.coverage()[0], 0)
        cases = [
            ("a picture with no drawing", "beauty/spa/drawings.py", 'del DRAWINGS["spa/soap.png"]', "box:     spa/soap.png"),
            ("a sound with no recipe", "beauty/photo/sounds.py",
             "_made = recipes\nrecipes = lambda: {k: v for k, v in _made().items() if k != 'camera.mp3'}",
             "silence: sounds/camera.mp3"),
        ]
        for what, module, edit, named in cases:
            with self.subTest(what):
                path = self.path(module)
                with open(path) as fh:
                    before = fh.read()
                append(path, ("\n" + edit + "\n").encode())
                code, out = self.coverage()
                with open(path, "w") as fh:
                    fh.write(before)
                self.assertEqual(code, 1, out)
                self.assertIn(named, out)

    def coverage(self, *args, env=None):
        r = subprocess.run([sys.executable, os.path.join(self.root, "tools", "coverage.py"), "--check"] + list(args),
                           capture_output=True, text=True, env=env)
        return r.returncode, r.stdout

    def sounds(self, *args, env=None):
        return subprocess.run([sys.executable, os.path.join(self.root, "tools", "sounds.py")] + list(args),
                              capture_output=True, text=True, env=env)

    def edit_line(self, table, path, words=None, speaker=None, drop=False):
        """Changes (or drops) the row of one voice file in a table of lines."""
        p = self.path(table)
        with open(p) as fh:
            rows = fh.read().splitlines()
        out = []
        for row in rows:
            cells = row.split("\t")
            if cells[0] == path:
                if drop:
                    continue
                cells[1] = speaker or cells[1]
                cells[2] = words or cells[2]
            out.append("\t".join(cells))
        with open(p, "w") as fh:
            fh.write("\n".join(out) + "\n")

    def test_every_voice_file_has_its_line(self):
        r = self.sounds("--lines")
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = [row.split("\t") for row in r.stdout.splitlines()]
        self.assertIn(["sounds/closing-shop/speaking/switch-off-lights.mp3", "girl", "4", "Lights off!"], rows)
        paths = [row[0] for row in rows]
        self.assertIn("sounds/expressions/12.mp3", paths)
        self.assertTrue(all(len(row) == 4 and row[0].startswith("sounds/") for row in rows))
        self.assertEqual(len(paths), len(set(paths)))
        cases = [
            ("a voice file whose row is gone", dict(drop=True), "customer-purchasing/speaking/price-tag.mp3"),
            ("a speaker nobody voices", dict(speaker="parrot"), "unknown speaker 'parrot'"),
        ]
        for what, change, said in cases:
            with self.subTest(what):
                shutil.rmtree(self.root)
                shutil.copytree(self.pristine, self.root)
                self.edit_line("levels/cashier/lines.tsv", "sounds/customer-purchasing/speaking/price-tag.mp3",
                               **change)
                r = self.sounds("--lines")
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(said, r.stderr)

    def test_new_words_make_the_line_stale(self):
        self.edit_line("levels/closing/lines.tsv", "sounds/closing-shop/speaking/switch-off-lights.mp3",
                       words="Lights out!")
        status, out = self.check("sounds.py")
        self.assertEqual(status, 1)
        self.assertEqual(out, "stale: closing-shop/speaking/switch-off-lights.mp3: not made from its current recipe\n")

    def test_a_line_made_again_is_the_same_file(self):
        name = "assets/sounds/closing-shop/speaking/switch-off-lights.mp3"
        with open(self.path(name), "rb") as fh:
            before = fh.read()
        os.remove(self.path(name))
        r = self.sounds("--root", self.root)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(self.path(name), "rb") as fh:
            self.assertEqual(fh.read(), before)

    def test_missing_synthesiser_or_recogniser_is_named(self):
        os.remove(self.path("assets/sounds/closing-shop/speaking/switch-off-lights.mp3"))
        bare = dict(os.environ, PATH=self.tmp)  # nothing to run on it
        r = self.sounds("--root", self.root, env=bare)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("text2wave (Debian package festival)", r.stderr)
        self.assertIn("rubberband (Debian package rubberband-cli)", r.stderr)
        code, out = self.coverage("--voice", env=bare)
        self.assertEqual(code, 1)
        self.assertIn("pocketsphinx_continuous (Debian package pocketsphinx)", out)

    def test_voice_that_is_not_its_words_or_too_loud_fails(self):
        # One folder's only line swapped for another line's words, and one line 6 dB up.
        shutil.copy(self.path("assets/sounds/expressions/0.mp3"), self.path("assets/sounds/hair-style/speaking/start.mp3"))
        loud = self.path("assets/sounds/arranging-items/speaking/7.mp3")
        subprocess.run(["lame", "--decode", "--quiet", loud, loud + ".wav"], check=True)
        subprocess.run(["sox", "-R", loud + ".wav", loud + ".up.wav", "gain", "6"], check=True)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "48", loud + ".up.wav", loud], check=True)
        code, out = self.coverage("--voice")
        self.assertEqual(code, 1, out)
        self.assertIn("voice sounds/hair-style/speaking", out)
        self.assertIn("under 60 %", out)
        self.assertIn("loudness: sounds/arranging-items/speaking/7.mp3", out)
        self.assertNotIn("loudness: sounds/arranging-items/speaking/6.mp3", out)

    def path(self, rel):
        return os.path.join(self.root, rel)

    def add_manifest_entry(self, name):
        p = self.path("art/rendered.json")
        with open(p) as fh:
            m = json.load(fh)
        m[name] = {"svg": "0", "png": "0"}
        with open(p, "w") as fh:
            json.dump(m, fh)

    def resize_placeholder(self, name):
        p = self.path("assets/pictures.json")
        with open(p) as fh:
            m = json.load(fh)
        m[name][0] += 10
        with open(p, "w") as fh:
            json.dump(m, fh)


if __name__ == "__main__":
    unittest.main()
