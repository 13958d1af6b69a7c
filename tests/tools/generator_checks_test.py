#!/usr/bin/env python3
"""The --check of tools/art.py and tools/sounds.py on a copy of the pack: fresh it
passes; each way a picture or a sound goes stale makes it fail and name the file.
And tools/coverage.py: a scene listed as drawn fails for a picture or a sound that
has gone back to a placeholder, and names it."""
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

    def coverage(self):
        r = subprocess.run([sys.executable, os.path.join(self.root, "tools", "coverage.py"), "--check"],
                           capture_output=True, text=True)
        return r.returncode, r.stdout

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
