#!/usr/bin/env python3
"""The release archive as an operator meets it: unpacked with the system's own tar or unzip into
a fresh game directory of each game (with and without a metaplugins.ini of his), then a simulated
server started on it loads Crimzor from what the archive put there.

  archive_test.py contents|loads|reproducible --archive FILE --simds FILE --images DIR
                  [--emulator WRAPPER] [--binary FILE --strip TOOL]
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
VERSION = "3.2.4"
GAMES = {"cstrike": "de_dust", "dod": "dod_avalanche", "hl2mp": "dm_lockdown"}
# The file Metamod:Source ships, as an operator who never listed a plug-in in it has it.
STOCK_METAPLUGINS_INI = (";List one plugin per line.\n"
                         ";Paths are relative to the game directory.\n"
                         "; addons/myplugin/bin/myplugin_mm\n")
ARGS = None


def windows():
    return ARGS.archive.endswith(".zip")


def names_in_archive(path):
    if windows():
        with zipfile.ZipFile(path) as archive:
            return sorted(archive.namelist())
    with tarfile.open(path) as archive:
        return sorted(m.name + ("/" if m.isdir() else "") for m in archive.getmembers())


def unpack(archive, game_dir):
    # The operator's own tools, not Python's readers: what they refuse, he cannot install.
    if windows():
        subprocess.run(["unzip", "-q", "-o", archive, "-d", game_dir], check=True)
    else:
        subprocess.run(["tar", "-xzf", archive, "-C", game_dir], check=True)


def host_path(path):
    return "Z:" + path if ARGS.emulator else path


class Contents(unittest.TestCase):
    def test_holds_the_install_and_nothing_else(self):
        binary = "crimzor_mm.dll" if windows() else "crimzor_mm_i486.so"
        self.assertEqual(names_in_archive(ARGS.archive), sorted([
            "addons/", "addons/crimzor/", "addons/crimzor/bin/", "addons/metamod/",
            "addons/crimzor/bin/" + binary, "addons/crimzor/LICENSE.txt", "addons/crimzor/README.txt",
            "addons/crimzor/VERSION", "addons/metamod/crimzor.vdf"]))
        self.assertTrue(os.path.basename(ARGS.archive).startswith("crimzor-%s-" % VERSION))

    def test_files_are_the_guide_licence_and_version(self):
        with tempfile.TemporaryDirectory() as scratch:
            unpack(ARGS.archive, scratch)
            read = lambda p: open(os.path.join(scratch, p), "rb").read().replace(b"\r\n", b"\n")
            self.assertEqual(read("addons/crimzor/README.txt"),
                             open(os.path.join(SOURCE, "docs", "operators-guide.md"), "rb").read())
            self.assertIn(b"MIT License", read("addons/crimzor/LICENSE.txt"))
            self.assertEqual(read("addons/crimzor/VERSION"), (VERSION + "\n").encode())
            self.assertEqual(read("addons/metamod/crimzor.vdf"),
                             open(os.path.join(SOURCE, "package", "addons", "metamod", "crimzor.vdf"), "rb").read())


class Loads(unittest.TestCase):
    def run_server(self, game, with_ini):
        root = tempfile.mkdtemp(prefix="crimzor-archive-")
        self.addCleanup(shutil.rmtree, root, True)
        game_dir = os.path.join(root, game)
        image = "server.dll" if windows() else "server_i486.so"
        os.makedirs(os.path.join(game_dir, "bin"))
        os.makedirs(os.path.join(game_dir, "cfg"))
        shutil.copy(os.path.join(ARGS.images, game, "full", image), os.path.join(game_dir, "bin", image))
        if with_ini:
            os.makedirs(os.path.join(game_dir, "addons", "metamod"))
            with open(os.path.join(game_dir, "addons", "metamod", "metaplugins.ini"), "w") as ini:
                ini.write(STOCK_METAPLUGINS_INI)
        unpack(ARGS.archive, game_dir)
        command = ([ARGS.emulator] if ARGS.emulator else []) + [
            ARGS.simds, "-game", game, "-root", host_path(root), "+map", GAMES[game]]
        done = subprocess.run(command, input="meta list\nquit\n", capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def test_each_game_loads_it_with_and_without_metaplugins_ini(self):
        for game in GAMES:
            for with_ini in (False, True):
                with self.subTest(game=game, metaplugins_ini=with_ini):
                    out = self.run_server(game, with_ini)
                    self.assertIn("Everything is in order, Crimzor v%s Successfully Loaded." % VERSION, out)
                    listed = [l for l in out.splitlines() if "Crimzor" in l and VERSION in l and "[VRAX]" not in l]
                    self.assertTrue(listed, "meta list shows no Crimzor:\n" + out)
                    self.assertNotIn("failed", out.lower())


class Reproducible(unittest.TestCase):
    def test_same_inputs_give_the_same_bytes(self):
        # Two runs from copies of the binary with different times on disk, as two checkouts have.
        with tempfile.TemporaryDirectory() as scratch:
            outputs = []
            for run, when in enumerate((1000000000, 1700000000)):
                copy = os.path.join(scratch, "in%d" % run, os.path.basename(ARGS.binary))
                os.makedirs(os.path.dirname(copy))
                shutil.copy(ARGS.binary, copy)
                os.utime(copy, (when, when))
                out = os.path.join(scratch, "out%d" % run)
                platform = "windows" if windows() else "linux"
                subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "package.py"), "--platform",
                                platform, "--binary", copy, "--out", out, "--strip", ARGS.strip],
                               check=True, capture_output=True, umask=0o077 if run else 0o022)
                outputs.append(os.path.join(out, os.path.basename(ARGS.archive)))
            self.assertTrue(filecmp.cmp(outputs[0], outputs[1], shallow=False))
            self.assertTrue(filecmp.cmp(outputs[0], ARGS.archive, shallow=False),
                            "the build's archive differs from one written again from its binary")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("suite", choices=["contents", "loads", "reproducible"])
    parser.add_argument("--archive", required=True)
    parser.add_argument("--simds", default="")
    parser.add_argument("--images", default="")
    parser.add_argument("--emulator", default="")
    parser.add_argument("--binary", default="")
    parser.add_argument("--strip", default="")
    ARGS, rest = parser.parse_known_args()
    suite = {"contents": Contents, "loads": Loads, "reproducible": Reproducible}[ARGS.suite]
    result = unittest.TextTestRunner(verbosity=2).run(unittest.defaultTestLoader.loadTestsFromTestCase(suite))
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
